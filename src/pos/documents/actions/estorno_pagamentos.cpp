// Undoing the outside payments of a cancelled or voided sale.
#include "pos/documents/actions/estorno_pagamentos.h"

#include <set>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/payments/pix/itau_refund.h"
#include "pos/payments/wallets/shipay_api.h"
#include "pos/payments/wallets/shipay_store.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Signs the register in afresh; false (the message shown) when no token came back.
bool conectaShipay(platform::db::Connection &conexao, int idCaixa)
{
    // Clearing comes first so that the test below reflects this sign-in and not a token kept from
    // an earlier one. The token is read from shared Shipay state, not from a return value.
    shipay::LimpaEstadoShiPay();
    shipay::TShiPay::create(conexao, idCaixa);
    if (!shipay::EstadoShiPay().accessToken.isEmpty())
        return true;
    shared::MostraMensagem(QStringLiteral("Não foi possível estabelecer conexão com a Shipay.\rTente novamente."),
                           MessageKind::Information);
    return false;
}

} // namespace

// The pre-sales the sale's items came from are cancelled with it.
void cancelaBrask(Transaction &t, int idNFVenda)
{
    // A set, because several items can come from one pre-sale: items pointing to pre-sales 7, 7
    // and 9 give two updates, not three.
    std::set<int> preVendas;
    // A sale that cannot be read falls back to an empty one, so the loops have nothing to visit
    // and no pre-sale is touched.
    for (const TItemVendaPdv &item : LeVenda(t, idNFVenda).value_or(TDadosVendaPdv()).itens)
        for (const int itemPreVenda : item.itensPreVenda) {
            Query q(t.connection(),
                    QStringLiteral("select ID_PREVENDA from TB_PREVENDA_ITEM where ID_ITEMPREV = :ID"), &t);
            q.param(QStringLiteral("ID")).setInteger(itemPreVenda);
            for (q.open(); !q.eof(); q.next())
                if (!q.field(0).isNull() && q.field(0).asInteger() > 0)
                    preVendas.insert(int(q.field(0).asInteger()));
        }
    // There is no commit here. If one update raises, the earlier ones are still pending in `t`,
    // and the caller decides whether they stay.
    for (const int id : preVendas) {
        Query u(t.connection(), QStringLiteral("update TB_PREVENDA set STATUS = 'C' where ID_PREVENDA = :ID"), &t);
        u.param(QStringLiteral("ID")).setInteger(id);
        u.execute();
    }
}

void AtualizaStatusShipay(platform::db::Connection &conexao, int idCaixa, int idNumPag, const QString &orderId)
{
    // This signs in even when cancelaShipay has just done so: a sale with three accepted orders
    // signs in four times. When it fails, the message is already shown and the stored state stays
    // as it was.
    if (!conectaShipay(conexao, idCaixa))
        return;
    shipay::TItensProduto pedido;
    const QString resposta = pedido.statusOrder(orderId);
    if (resposta.isEmpty())
        return;
    // The texts are compared exactly. Any state other than the three below leaves without a
    // message and without a write.
    const QString status = shipay::StatusDaOrdemShiPay(resposta);
    QString texto;
    if (status == QLatin1String("reject"))
        texto = QStringLiteral("O Pagamento foi rejeitado.\rVerifique com sua carteira digital.");
    else if (status == QLatin1String("cancelled"))
        texto = QStringLiteral("O Pagamento foi cancelado.");
    else if (status == QLatin1String("refunded"))
        texto = QStringLiteral("O Pagamento foi devolvido.\rConfira em sua carteira digital.");
    else
        return;
    // The state is shown before it is stored, so the user learns of it even when the write fails
    // and the second message follows.
    shared::MostraMensagem(texto, MessageKind::Information);
    if (!shipay::GravaStatusPagamentoShiPay(conexao, idNumPag, status))
        shared::MostraMensagem(QStringLiteral("Erro ao atualizar status do pagamento."), MessageKind::Information);
}

bool cancelaShipay(platform::db::Connection &conexao, int idNFVenda, int idCaixa)
{
    struct Ordem
    {
        int idNumPag;
        QString orderId;
    };
    // The orders are copied out so that the query is finished before the service calls and the
    // status writes that follow on the same connection.
    std::vector<Ordem> ordens;
    {
        Query q(conexao, QStringLiteral("select ID_NUMPAG, ORDER_ID from TB_PAG_SHIPAY where ID_NFVENDA = :ID "
                                        "order by ID_NUMPAG"));
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        for (; !q.eof(); q.next())
            ordens.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    }
    // Tested before the sign-in, so a sale with no Shipay order never contacts the service and
    // still counts as done.
    if (ordens.empty())
        return true;
    if (!conectaShipay(conexao, idCaixa))
        return false;
    bool todos = true;
    // One refusal does not stop the others. With a first order refused and a second accepted, the
    // first is named, the second is cancelled and refreshed, and the result is false.
    for (const Ordem &o : ordens) {
        shipay::TItensProduto pedido;
        // Only an answer of 200 counts as cancelled. An exception, unlike a refusal, leaves the
        // loop with the later orders untried, and EstornaPagamentosShipay reports it.
        if (pedido.CancelOrder(o.orderId) == 200) {
            AtualizaStatusShipay(conexao, idCaixa, o.idNumPag, o.orderId);
        } else {
            todos = false;
            shared::MostraMensagem(QStringLiteral("O pagamento Shipay %1 não foi cancelado.\rO documento continua "
                                                  "cancelado; devolva o pagamento pela carteira digital.")
                                       .arg(o.orderId),
                                   MessageKind::Warning);
        }
    }
    return todos;
}

bool cancelaConexaoItau(platform::db::Connection &conexao, int idNFVenda)
{
    QString orderId;
    {
        Query q(conexao, QStringLiteral("select ORDER_ID from TB_PEDIDO_CONEXAO_ITAU where ID_NFCE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        if (q.eof())
            return true;
        orderId = q.field(0).asString().trimmed();
    }
    // Returns false so that a failing path can name its reason and leave in one statement. It
    // reads `orderId` by reference, already filled by the query above.
    const auto falha = [&](const QString &motivo) {
        shared::MostraMensagem(QStringLiteral("O PIX Itaú %1 da venda não foi estornado: %2\rO documento continua "
                                              "cancelado.")
                                   .arg(orderId, motivo),
                               MessageKind::Warning);
        return false;
    };
    // The refund at the service comes first: reversing the receipts before it is confirmed could
    // leave the books showing money returned that the customer never got. The transaction opens
    // only afterwards, so it is not held while the service answers.
    if (!pix::EstornaPedidoPixItau(conexao, orderId))
        return falha(QStringLiteral("o serviço não confirmou a devolução."));
    Transaction t(conexao);
    try {
        const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(t, idNFVenda);
        if (!cabecalho) {
            t.rollback();
            return true;
        }
        // The receivables are found by this text, built from the number, model and series in the
        // sale's header. Without a header there is nothing to search by, which is why that case
        // ends above.
        const QString documento =
            shared::MontaDocumentoConta(cabecalho->numero, cabecalho->modelo.trimmed(),
                                        cabecalho->serie.trimmed(), QStringLiteral("NFVENDA"));
        // A receivable closed by a cancellation settlement was reversed with the document (the cancellation
        // and the voiding undo the sale's receipts): reversing it again would take the money out twice.
        Query c(conexao,
                QStringLiteral("select count(*) from TB_CONTA_RECEBER R where R.INV_REFERENCIA starting with :REF "
                               "and (select B.TIP_RECBTO from TB_CTAREC_BAIXA B where B.ID_BAIXA = (select "
                               "max(BX.ID_BAIXA) from TB_CTAREC_BAIXA BX where BX.ID_CTAREC = R.ID_CTAREC)) = 'C'"),
                &t);
        // The reference is matched as a prefix, and each receivable is judged by its settlement
        // with the highest ID_BAIXA: with settlements 40 and 52, only the type of 52 matters.
        c.param(QStringLiteral("REF")).setString(documento);
        c.open();
        // One such receivable is enough to skip the reversal for the whole document.
        const bool jaEstornados = c.field(0).asInteger() > 0;
        c.close();
        if (jaEstornados) {
            t.rollback();
            return true;
        }
        // False for a sale without receivables, or a refused posting: nothing of it is kept.
        if (shared::EstornaRecebimentosDaNota(t, documento, false, true, 0))
            t.commit();
        else
            t.rollback();
    } catch (const std::exception &e) {
        // The exception may come after the transaction has ended, so it is rolled back only while
        // active. This takes back the database work alone; the service had already confirmed the
        // refund.
        if (t.isActive())
            t.rollback();
        return falha(QStringLiteral("os recebimentos não foram estornados (%1).").arg(QString::fromUtf8(e.what())));
    }
    return true;
}

void EstornaPagamentosShipay(platform::db::Connection &conexao, int idNFVenda, int idCaixa)
{
    try {
        // The result is not needed: refused orders and a failed sign-in have already shown their
        // messages, so only exceptions are left to report.
        cancelaShipay(conexao, idNFVenda, idCaixa);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Os pagamentos Shipay da venda não foram cancelados: ") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
    }
}

void EstornaPagamentosExternos(platform::db::Connection &conexao, int idNFVenda, int idCaixa)
{
    // Each payment kind has its own exception handling, so trouble with the Shipay orders does not
    // keep the Itaú order from being tried.
    EstornaPagamentosShipay(conexao, idNFVenda, idCaixa);
    try {
        cancelaConexaoItau(conexao, idNFVenda);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("O PIX Itaú da venda não foi estornado: ") + QString::fromUtf8(e.what()),
                               MessageKind::Warning);
    }
}

void EstornaVendaInutilizada(platform::db::Connection &conexao, int idNFVenda, int idCaixa)
{
    if (idNFVenda <= 0)
        return;
    // The pre-sales are committed before any service is called, so a failed refund cannot bring
    // them back. A failure here is only reported, and the payments below are still refunded.
    Transaction t(conexao);
    try {
        cancelaBrask(t, idNFVenda);
        t.commit();
    } catch (const std::exception &e) {
        if (t.isActive())
            t.rollback();
        shared::MostraMensagem(QStringLiteral("As pré-vendas da venda não foram canceladas: ") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
    }
    EstornaPagamentosExternos(conexao, idNFVenda, idCaixa);
}

} // namespace tavil::pos
