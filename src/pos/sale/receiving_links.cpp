/*
 * Ties the accounts received at the register to its movement, all or none, and reads the copy
 * count and logo for their receipt.
 */
#include "pos/sale/receiving_links.h"

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

void VinculaRecebimentos(platform::db::Connection &conexao, int movimento,
                         const std::vector<TContaRecebidaCaixa> &recebidas)
{
    if (recebidas.empty())
        return;
    platform::db::Transaction transacao(conexao);
    platform::db::Query ultima(
        conexao, QStringLiteral("select max(ID_BAIXA) from TB_CTAREC_BAIXA where ID_CTAREC = :ID_CTAREC"),
        &transacao);
    platform::db::Query insere(
        conexao,
        QStringLiteral(" insert into TB_PDV_CTAREC_BAIXA (ID_PDV_MOV, ID_BAIXA) values (:ID_PDV_MOV, :ID_BAIXA) "),
        &transacao);
    for (const TContaRecebidaCaixa &r : recebidas) {
        int baixa = r.idBaixa;
        // Id 0 means the window brought no write-off; max() over no rows still returns one row,
        // holding null, which becomes 0 here.
        if (baixa == 0) {
            ultima.param(QStringLiteral("ID_CTAREC")).setInteger(r.idContaReceber);
            ultima.open();
            baixa = ultima.field(0).isNull() ? 0 : ultima.field(0).asInteger();
            ultima.close();
        }
        // Leaves before the commit, so links already inserted for earlier accounts do not stay
        // either.
        if (baixa == 0)
            throw std::runtime_error(
                QStringLiteral("A conta %1 não tem baixa para vincular ao caixa.").arg(r.documento).toStdString());
        insere.param(QStringLiteral("ID_PDV_MOV")).setInteger(movimento);
        insere.param(QStringLiteral("ID_BAIXA")).setInteger(baixa);
        insere.execute();
    }
    transacao.commit();
}

int ViasRecibo(platform::db::Connection &conexao)
{
    bool ok = false;
    const int vias = shared::LeParametro(conexao, QStringLiteral("VIAS_RECIBO")).trimmed().toInt(&ok);
    // " 2 " gives 2, an empty or non-numeric text gives 1; a stored 0 is a number and is returned
    // as 0.
    return ok ? vias : 1;
}

std::optional<QByteArray> LogoEmitenteRecibo(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select EMI.LOGO from V_EMITENTE EMI"));
    q.open();
    // A null logo gives nullopt, while an empty but non-null one is returned as an empty array.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asBytes();
}

} // namespace tavil::pos
