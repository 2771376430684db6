/*
 * Records which purchases' payables a goods return to the supplier closed, and undoes that when
 * the return itself is cancelled. The first function writes one row per return and purchase,
 * holding the payables total and the credit given. The second reads those rows back, checks the
 * credit against the supplier's balance, reopens the payables, posts the amounts back and deletes
 * the rows. Both work in the transaction they are handed and neither commits, so the caller
 * decides whether the result stands.
 */
#include "shared/routines/finance/devolucao_fornecedor_contas.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

void RegistraContasCanceladasPelaDevolucao(Transaction &t, int idNFVenda, int idNFCompra, Currency credito)
{
    // The link table is used through IN rather than a join, so a payable counts once however many
    // link rows name it: one payable of 100.00 linked twice still sums to 100.00. A purchase
    // without payables records 0, and the cancellation then posts nothing for it.
    Query soma(
        t.connection(),
        QStringLiteral("select coalesce(sum(P.VLR_CTAPAG), 0) from TB_CONTA_PAGAR P where P.ID_CTAPAG in "
                       "(select L.ID_CTAPAG from TB_NFC_CTAPAG L where L.ID_NFCOMPRA = :COMPRA)"),
        &t);
    soma.param(QStringLiteral("COMPRA")).setInteger(idNFCompra);
    soma.open();
    const Currency valor = soma.field(0).asCurrency();
    soma.close();
    // Matching on the pair keeps one row per return and purchase: recording the same pair again
    // replaces both amounts instead of adding to them.
    Query q(t.connection(),
            QStringLiteral("update or insert into TB_NFVENDA_DEVOL_NFCOMPRA (ID_NFVENDA, ID_NFCOMPRA, VALOR, "
                           "VLR_CREDITO) values (:VENDA, :COMPRA, :VALOR, :CREDITO) matching (ID_NFVENDA, "
                           "ID_NFCOMPRA)"),
            &t);
    q.param(QStringLiteral("VENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("COMPRA")).setInteger(idNFCompra);
    q.param(QStringLiteral("VALOR")).setCurrency(valor);
    q.param(QStringLiteral("CREDITO")).setCurrency(credito);
    q.execute();
}

// Works in three passes: load the recorded purchases, test the credits, then write. A refusal over
// the credit therefore happens before anything has changed. A refusal by a daily posting comes
// later, when settlements may already be deleted in the transaction, so the caller has to roll
// back on false.
bool DevolveContasCanceladasPelaDevolucao(Transaction &t, int idNFVenda)
{
    auto &c = t.connection();
    struct Compra
    {
        int id = 0;
        QString numero;
        Currency valor;
        bool cancelada = false;
        int fornecedor = 0;
        Currency credito; // the supplier's credit the return gave for what had been paid
    };
    std::vector<Compra> compras;
    {
        // The supplier is taken from one of the purchase's payables and from the purchase header
        // only when no payable gives one; 0 is the last resort.
        Query q(c,
                QStringLiteral(
                    "select D.ID_NFCOMPRA, C.NF_NUMERO, D.VALOR, coalesce(C.STATUS, ''), "
                    "coalesce((select first 1 P.ID_FORNEC from TB_NFC_CTAPAG L join TB_CONTA_PAGAR P on "
                    "P.ID_CTAPAG = L.ID_CTAPAG where L.ID_NFCOMPRA = D.ID_NFCOMPRA), C.ID_FORNEC, 0), "
                    "coalesce(D.VLR_CREDITO, 0) from "
                    "TB_NFVENDA_DEVOL_NFCOMPRA D left join TB_NFCOMPRA C on C.ID_NFCOMPRA = "
                    "D.ID_NFCOMPRA where D.ID_NFVENDA = :ID order by D.ID_NFCOMPRA"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        for (q.open(); !q.eof(); q.next())
            compras.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed(),
                               q.field(2).asCurrency(), q.field(3).asString().trimmed() == QLatin1String("C"),
                               int(q.field(4).asInteger()), q.field(5).asCurrency()});
    }
    // The credit a return gave is taken back only while the supplier still holds it: a credit already spent
    // on another payment would leave the supplier's credit below zero with that payment standing, so the
    // cancellation waits for that payment's reversal, which gives the credit back.
    std::map<int, Currency> devolver;
    // Credits are summed per supplier because several purchases of one return can draw on the same
    // balance. With credits of 60.00 and 50.00 and a balance of 100.00, each would fit alone, but
    // the 110.00 together is refused.
    for (const Compra &compra : compras)
        if (!compra.cancelada && compra.credito > Currency())
            devolver[compra.fornecedor] += compra.credito;
    for (const auto &[fornecedor, credito] : devolver) {
        const Currency saldo = TCredFornecGravacao::SaldoFornecTravado(fornecedor, t);
        // A balance equal to the credit passes, since taking it back leaves exactly zero.
        if (saldo < credito) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("O crédito que a devolução deu ao fornecedor (") +
                platform::FormatFloat(QStringLiteral("#,##0.00"), credito) +
                QStringLiteral(") já foi usado: o saldo disponível é ") +
                platform::FormatFloat(QStringLiteral("#,##0.00"), saldo) +
                QStringLiteral(".\rEstorne antes o pagamento feito com esse crédito."));
            return false;
        }
    }
    const auto executa = [&](const QString &sql, int id) {
        Query q(c, sql, &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    };
    const int contaPagar = financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_PAGAR"));
    // Read once, so every daily row of this undo carries the same time.
    const QString hora = financeiro::HoraServidor(c);
    for (const Compra &compra : compras) {
        if (compra.cancelada)
            continue;
        // the purchase's own payables, closed by the cancellation settlement the return's save wrote
        const QString cancelamentos = QStringLiteral(
            "select B.ID_BAIXA from TB_CTAPAG_BAIXA B where B.TIP_PAGTO = 'C' and B.ID_CTAPAG in (select "
            "L.ID_CTAPAG from TB_NFC_CTAPAG L where L.ID_NFCOMPRA = :ID)");
        // The movement links go before the settlements: both deletes find their rows through
        // TB_CTAPAG_BAIXA, so in the opposite order the links would no longer be found.
        executa(QStringLiteral("delete from TB_CTAPAG_BAIXA_MOVTO where ID_BAIXA in (") + cancelamentos +
                    QLatin1Char(')'),
                compra.id);
        executa(QStringLiteral("delete from TB_CTAPAG_BAIXA where ID_BAIXA in (") + cancelamentos +
                    QLatin1Char(')'),
                compra.id);
        if (compra.valor > Currency()) {
            // the purchase is posted again on the account it debited
            int primeira = 0;
            {
                // An aggregate over no rows still returns one row, holding null; the null test
                // leaves the payable key at 0 in that case.
                Query q(c, QStringLiteral("select min(ID_CTAPAG) from TB_NFC_CTAPAG where ID_NFCOMPRA = :ID"),
                        &t);
                q.param(QStringLiteral("ID")).setInteger(compra.id);
                q.open();
                if (!q.eof() && !q.field(0).isNull())
                    primeira = int(q.field(0).asInteger());
            }
            const int contaCompra = ContaDaCompraContaPagar(c, primeira, &t);
            // The fixed text takes 50 of the 60 characters, so up to ten characters of the
            // purchase number survive the cut.
            const QString historico =
                (QStringLiteral("Estorno ref. cancelamento da devolução, compra NF ") + compra.numero)
                    .left(60);
            // The two rows balance: a recorded 250.00 is debited to the purchase account and
            // credited to accounts payable. A result of 0 means the row was refused, and the
            // remaining purchases are not processed.
            for (const auto &[conta, tipo] : {std::pair{contaCompra, "D"}, std::pair{contaPagar, "C"}})
                if (InsereMovimentoDiario(c, conta, hora, platform::TDateTime(), historico,
                                          QString::fromLatin1(tipo), compra.valor, -1, QString(), &t) == 0) {
                    DefineUltimoErroFinanceiro(
                        QStringLiteral("Não foi possível gravar no movimento diário o estorno da compra ") +
                        compra.numero + QLatin1Char('.'));
                    return false;
                }
        }
        // the credit the return gave the supplier for what had been paid goes: the payment pays the
        // purchase's payables again (the account's debit stays, now against the payables owed)
        if (compra.credito > Currency()) {
            // Handing over the transaction ties this debit to the reopened payables, so both stand
            // or fall together.
            TCredFornecGravacao debito;
            debito.id_fornec = compra.fornecedor;
            debito.vlr_debito = compra.credito;
            debito.obs =
                (QStringLiteral("Estorno ref. cancelamento da devolução, compra NF ") + compra.numero)
                    .left(200);
            debito.transacao = &t;
            debito.GravaDadosCredFornec();
        }
    }
    // Removes the rows of purchases skipped as cancelled too. A repeated call then finds nothing
    // to give back, so it cannot post the amounts twice.
    executa(QStringLiteral("delete from TB_NFVENDA_DEVOL_NFCOMPRA where ID_NFVENDA = :ID"), idNFVenda);
    return true;
}

} // namespace tavil::shared
