/*
 * Works out what a sale invoice earns in cash-back and posts it inside the transaction of the
 * save. The totals come from the invoice's lines, the earning forms from its header or its payment
 * rows, and both go to the shared cash-back routine. For an invoice already posted to the same
 * customer, only the difference from the earlier totals and forms is posted, so the caller must
 * hand in the figures from before the change. A separate function tells the user what was
 * generated.
 */
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"

#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

// The cash-back a recorded sale invoice earns, and the message of a posting.
namespace tavil::backoffice::sale_save {

using platform::Currency;
using platform::db::Query;

namespace {

// A total scaled by the share of the payments that earns cash-back (100 all, 0 none).
Currency escala(Currency total, Currency percentual)
{
    if (percentual == Currency(100))
        return total;
    if (percentual == Currency())
        return Currency();
    return (total * percentual).rounded(2);
}

shared::TotaisNFVenda totaisDasLinhas(TDadosNFVenda &dados)
{
    // A filter on the grid would leave lines out of the totals, so it is lifted for the sum and
    // then put back as it was, on or off.
    auto &itens = dados.cdsNFV_Item;
    const bool filtrado = itens.filtered();
    itens.setFiltered(false);
    const bool subtrai = dados.estado.FNFe_Substrair_ICMS_Deson == QLatin1String("S");
    const shared::TotaisNFVenda totais = shared::CalculaTotaisNFVenda(itens, subtrai);
    itens.setFiltered(filtrado);
    return totais;
}

} // namespace

TTotaisCashback TotaisCashbackNota(TDadosNFVenda &dados)
{
    // These are the same two figures GeraCashbackNota computes for the current lines, so a pair
    // taken before a change can be subtracted from the pair after it.
    const shared::TotaisNFVenda t = totaisDasLinhas(dados);
    return {t.total, t.produtos - t.desoneracao};
}

shared::TGera_Cashback GeraCashbackNota(TDadosNFVenda &dados, platform::db::Transaction &transacao,
                                        const TContextoGravacaoNFVenda &contexto, int idNFVenda,
                                        const shared::TFormasPag_Cash &formasAnteriores,
                                        const TTotaisCashback &totaisAnteriores, int idParcelaAbertura)
{
    shared::TGera_Cashback nada;
    auto &cab = dados.CDSNFVENDA;
    const auto &e = dados.estado;
    const int idCliente = int(cab.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    if (idCliente <= 0)
        return nada;
    int idCashback = 0;
    {
        Query q(transacao.connection(),
                QStringLiteral("select ID_CASHBACK from TB_CLIENTE where ID_CLIENTE = :C"), &transacao);
        q.param(QStringLiteral("C")).setInteger(idCliente);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            idCashback = int(q.field(0).asInteger());
    }
    if (idCashback <= 0)
        return nada;
    const int idParcela = int(cab.fieldByName(QStringLiteral("ID_PARCELA")).asInteger());
    const bool alterada = e.Tag == 1;
    // Plan 1 means no instalments, and such an invoice earns nothing when it is new or when it
    // already had plan 1 on opening. An edited invoice that moved to plan 1 from another plan goes
    // on, because cash-back posted earlier may have to be corrected.
    if (idParcela == 1 && (!alterada || idParcelaAbertura == 1))
        return nada;

    shared::TCashbackCliGravacao cash(&transacao.connection());
    cash.Transacao = &transacao;
    cash.id_cliente = idCliente;
    cash.id_cashback = idCashback;
    cash.id_nfvenda = idNFVenda;

    const shared::TotaisNFVenda totais = totaisDasLinhas(dados);
    Currency totalDoc = totais.total;
    Currency totalItens = totais.produtos - totais.desoneracao;

    shared::TFormasPag_Cash formas;
    const auto &pg = dados.cdsPagamentos;
    // Each payment earns as its form says: a payment with cash-back earns none.
    if (contexto.utilizacaoFormaPagamento != QLatin1String("M")) {
        const QString forma = cab.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().trimmed();
        formas.push_back({forma.toInt(), contexto.descricaoFormaPagamento, totalDoc,
                          shared::FormaSistemaGeraCashback(transacao, forma)});
    } else {
        const int kId = pg.fieldByName(QStringLiteral("ID_FMANFCE")).index();
        const int kDesc = pg.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).index();
        const int kValor = pg.fieldByName(QStringLiteral("VLR_PAGTO")).index();
        // With several forms each row carries its own amount, while the single form above carries
        // the whole document total.
        for (int i = 0; pg.active() && i < pg.recordCount(); ++i) {
            const int id = pg.valueAt(i, kId).toInt();
            formas.push_back({id, pg.valueAt(i, kDesc).toString(), pg.valueAt(i, kValor).value<Currency>(),
                              shared::FormaPagamentoGeraCashback(transacao, id)});
        }
    }

    // A change of customer skips the difference: the new customer has no earlier posting to
    // compare with and gets the full amounts. The same happens when the customer's balance shows
    // no entry of this invoice.
    if (alterada && idCliente == contexto.idClienteCarregado) {
        cash.id_nfvenda_Ignorar = 0;
        if (cash.GetSaldoCliente().Registros_DaNF > 0) {
            const Currency novo = cash.Percentual_GeraCash(formas).Percentual_Gera;
            const Currency antigo = cash.Percentual_GeraCash(formasAnteriores).Percentual_Gera;
            // With both shares at 100, a document that went from 100.00 to 150.00 posts 50.00, and
            // one that fell to 80.00 posts -20.00. When both differences are zero nothing is
            // posted.
            totalDoc = escala(totalDoc, novo) - escala(totaisAnteriores.documento, antigo);
            totalItens = escala(totalItens, novo) - escala(totaisAnteriores.itens, antigo);
            cash.bDiferenca = true;
            if (totalDoc == Currency() && totalItens == Currency())
                return nada;
        }
    }

    const QString modelo = cab.fieldByName(QStringLiteral("NF_MODELO")).asString();
    // Number 123, series 1, model 55 gives "Venda NF-e 000000123/001/55", and a difference starts
    // with "Diferença venda". Each arg call fills the lowest markers left, so the calls must keep
    // this order.
    cash.obs =
        QStringLiteral("%1enda %2%3/%4/%5")
            .arg(cash.bDiferenca ? QStringLiteral("Diferença v") : QStringLiteral("V"),
                 modelo == QLatin1String("55") ? QStringLiteral("NF-e ") : QStringLiteral("NF "))
            .arg(cab.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 9, 10, QLatin1Char('0'))
            .arg(cab.fieldByName(QStringLiteral("NF_SERIE")).asString().rightJustified(3, QLatin1Char('0')),
                 modelo.rightJustified(2, QLatin1Char('0')));

    // What this invoice pays in cash-back was debited by the financial step of this same transaction, so the
    // balance the notice reads already holds it: nothing more is taken off its "Saldo Total".
    // The cash-back is part of the save: a failure rolls the invoice back.
    cash.bFalhaLevantada = true;
    // Only ECashback is turned into the failure type of the save, with its own text kept as the
    // detail; other exceptions pass through unchanged.
    try {
        return cash.Gera_CashbackCli_Venda(false, totalItens, totalDoc, formas, Currency());
    } catch (const shared::ECashback &e) {
        throw TFalhaGravacao{QStringLiteral("Não foi possível gerar o Cashback para essa venda."),
                             platform::MessageKind::Error, e.message()};
    }
}

void MostraCashbackGerado(const QString &tipo, shared::TOper_Cashback fator, const QString &referencia,
                          Currency valor)
{
    // The amount is shown without its sign, so the words in `tipo` have to tell a credit from a
    // reversal.
    shared::MostraMensagem(
        QStringLiteral("Gerado %1 de Cashback de %2 referente %3 do valor pago nessa forma.")
            .arg(tipo, shared::TCashbackCliGravacao::FmtFator(fator, valor.abs()), referencia),
        platform::MessageKind::Information);
}

} // namespace tavil::backoffice::sale_save
