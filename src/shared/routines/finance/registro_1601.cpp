/*
 * Tells by exact, case-sensitive description whether a payment form is a bank one, looks up the
 * agent of a plan's account, and holds the refusal text.
 */
#include "shared/routines/finance/registro_1601.h"

#include "platform/db/query.h"

namespace tavil::shared {

bool PagamentoBancario1601(const QString &descricaoForma)
{
    return descricaoForma == QStringLiteral("Depósito Bancário") ||
           descricaoForma == QStringLiteral("Pagamento Instantâneo (PIX)") ||
           descricaoForma == QStringLiteral("Transf. bancária, Carteira Digital");
}

bool PlanoTemAgenteFinanceiro(platform::db::Connection &conexao, int idParcela)
{
    // The account's status is tested in the join, so a plan with no active account still gives a
    // row, read as 0; an inactive or unknown plan gives none. Both answer false.
    platform::db::Query q(conexao,
                          QStringLiteral("select coalesce(TBC.ID_AGENTE_FINANCEIRO, 0) from TB_PARCELAMENTO TBP left "
                                         "join TB_BANCO_CTA TBC on TBC.ID_CONTA = TBP.ID_CONTA and TBC.STATUS = 'A' "
                                         "where TBP.STATUS = 'A' and TBP.ID_PARCELA = :P"));
    q.param(QStringLiteral("P")).setInteger(idParcela);
    q.open();
    return !q.eof() && q.field(0).asInteger() != 0;
}

QString MensagemPlanoSemAgente1601()
{
    return QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. Parcelamento sem conta bancária "
                          "ou a mesma está sem agente financeiro, verifique.");
}

} // namespace tavil::shared
