/*
 * Takes back the money of a cancelled sale or purchase inside the caller's transaction. Accounts
 * and cheques go through the shared reversal routines, while daily movements are not touched: each
 * is answered by a new posting of the opposite type (D against C) for the same amount. The
 * functions share nothing but the transaction and the document read beforehand, whose amounts and
 * flags decide which of them have work to do. Refusals leave as exceptions, from Para,
 * ParaComAviso or a DbError, so the caller must roll back everything rather than go on with what
 * was already posted.
 */
#include "shared/routines/finance/estorna_contas_cancelamento.h"

#include <vector>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/documento_cancelamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"

namespace tavil::shared::cancelamento {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Whether some receivable's reference starts with the document code.
bool temRecebiveis(Transaction &t, const QString &referencia)
{
    // One constant from one row is enough to answer the question. The query runs in `t`, so it
    // also sees what this transaction has already changed.
    Query q(t.connection(),
            QStringLiteral("select first 1 1 from TB_CONTA_RECEBER where INV_REFERENCIA starting with :REF"),
            &t);
    q.param(QStringLiteral("REF")).setString(referencia);
    q.open();
    return !q.eof();
}

// The receipts of the document's receivables of one kind are reversed; a document without any has
// nothing to reverse.
bool estornaRecebiveis(Transaction &t, const QString &referencia, int idCliente)
{
    // The check comes first so that false is left to mean one thing, a reversal that failed;
    // EstornaContasCancelamento stops the cancellation on it.
    if (!temRecebiveis(t, referencia))
        return true;
    return EstornaRecebimentosDaNota(t, referencia, false, true, idCliente);
}

// Whether the change the sale kept as store credit was posted: with the sale by a direct-posting till, or
// by the closing of the register movement the sale belongs to (closings of earlier versions posted none).
bool trocoCreditoLancado(Transaction &t, const DocumentoCancelamento &d)
{
    // The one-row table rdb$database turns the two `exists` into a single row or none. The first
    // follows the direct sale to its movements and wants the history to start with the sale's
    // text; the second follows the register movement, where other text may come before the
    // closing's, hence the % put in front of the pattern.
    Query q(
        t.connection(),
        QStringLiteral(
            "select first 1 1 from rdb$database where exists (select 1 from TB_PDV_VENDA_DIRETA V join "
            "TB_PDV_VENDA_DIRETA_MOVDIARIO L on L.ID_PDV_VENDA_DIRETA = V.ID_PDV_VENDA_DIRETA join "
            "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where V.ID_NFVENDA = :ID and M.HISTORICO starting "
            "with :VENDA) or exists (select 1 from TB_PDV_VENDA P join TB_PDV_MOV_MOVDIARIO L on "
            "L.ID_PDV_MOV = P.ID_PDV_MOV join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where P.ID_NFVENDA "
            "= :ID and M.HISTORICO like :FECHAMENTO)"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.param(QStringLiteral("VENDA")).setString(QString::fromUtf8(kHistoricoTrocoCreditoVenda));
    q.param(QStringLiteral("FECHAMENTO"))
        .setString(QLatin1Char('%') + QString::fromUtf8(kHistoricoTrocoCreditoFechamento));
    q.open();
    return !q.eof();
}

} // namespace

// The customer's credit account is debited whenever the sale left change as credit, but the two
// daily postings follow only if the change had been posted in the first place. Reversing a posting
// that was never made would unbalance the drawer and the receivables account.
void EstornaTrocoCancelamento(Transaction &t, const DocumentoCancelamento &d)
{
    // Only the row with the lowest ID_CRED_CLI counts; later rows tied to the same sale are not
    // looked at.
    Query q(
        t.connection(),
        QStringLiteral("select first 1 VLR_CREDITO from TB_CRED_CLI where ID_NFVENDA_TROCO = :ID order by "
                       "ID_CRED_CLI"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.open();
    // No row, or a credit of zero or less, means there is no change to take back, and nothing is
    // written.
    if (q.eof() || q.field(0).asCurrency() <= Currency())
        return;
    TCredCliGravacao debito;
    debito.transacao = &t;
    debito.id_cliente = d.idCliente;
    // The amount is kept in the record because the query is closed before the write, and both
    // daily postings below need it again.
    debito.vlr_debito = q.field(0).asCurrency();
    debito.id_nfvenda_troco = d.id;
    // A document still without a number is named by its id. Number 123, series "1" and model "65"
    // give "000000123/001/65"; a series that is not a number gives 000.
    const int numero = d.numero == 0 ? d.id : d.numero;
    debito.obs = QStringLiteral("Estorno do Troco ref. cancelamento, doc. %1/%2/%3")
                     .arg(numero, 9, 10, QLatin1Char('0'))
                     .arg(InteiroOuZero(d.serie), 3, 10, QLatin1Char('0'))
                     .arg(DigitosOuTexto(d.modelo));
    q.close();
    debito.GravaDadosCredCli();
    // the change came into the drawer and was owed to the customer: both go back when they were posted
    if (!trocoCreditoLancado(t, d))
        return;
    Connection &c = t.connection();
    // The label comes first, so when the text passes 60 characters it is the end of the document's
    // text that is lost.
    const QString historico =
        (QStringLiteral("Estorno do troco como crédito, doc. ") + d.textoDocumento).left(60);
    const QString hora = financeiro::HoraServidor(c);
    const platform::TDateTime data = platform::TDateTime::fromDate(financeiro::DataServidor(c));
    // Two legs of the same amount: D on the receivables account, C on the cash account. A movement
    // id of 0 means the posting failed; `||` then skips the second leg and Para throws, so a
    // single leg can only disappear with the rollback.
    if (LancaMovimentoDiario(c, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER")), data,
                             hora, historico, QStringLiteral("D"), debito.vlr_debito, -1, QString(),
                             QString(), QString(), &t) == 0 ||
        LancaMovimentoDiario(c, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA")), data, hora,
                             historico, QStringLiteral("C"), debito.vlr_debito, -1, QString(), QString(),
                             QString(), &t) == 0)
        Para(QStringLiteral("Não foi possível gravar no movimento diário."));
}

void EstornaContasCancelamento(Transaction &t, const DocumentoCancelamento &d)
{
    bool ok = true;
    // A purchase has payments instead of receipts, and they are found by the document's id, not by
    // a reference code.
    if (!d.venda) {
        ok = EstornaPagamentosContaPagar(t, d.id, 0);
    } else if (!d.pontoDeVenda) {
        ok = estornaRecebiveis(t, CodigoDocumento(d, QStringLiteral("NFVENDA")), d.idCliente);
    } else {
        // Sight and term amounts share the NFVENDA code, so one call covers both; a call for each
        // would go over the same receivables twice. Sight money counts only when it was recorded
        // through receivables. With vista 50 (pagamentoReceber false), prazo 0 and credito 30,
        // only NFCECREDITO is reversed.
        if ((d.vista > Currency() && d.pagamentoReceber) || d.prazo > Currency())
            ok = estornaRecebiveis(t, CodigoDocumento(d, QStringLiteral("NFVENDA")), d.idCliente);
        // `ok &&` keeps the first failure: a later kind neither runs after it nor overwrites it.
        if (ok && d.credito > Currency())
            ok = estornaRecebiveis(t, CodigoDocumento(d, QStringLiteral("NFCECREDITO")), d.idCliente);
        if (ok && d.debito > Currency())
            ok = estornaRecebiveis(t, CodigoDocumento(d, QStringLiteral("NFCEDEBITO")), d.idCliente);
    }
    if (!ok)
        Para(kFalhaContas);
    // the cheques the sale took and the store still holds are cancelled with it; one deposited, cleared,
    // passed on or in collection stays where it is (the receipt's reversal gave the money back)
    if (!d.venda)
        return;
    // The three origins are gone through whatever the payment split says, and also for a sale
    // outside the point of sale.
    try {
        const QDate hoje = financeiro::DataServidor(t);
        for (const char *origem : {"NFVENDA", "NFCECREDITO", "NFCEDEBITO"})
            DevolveChequesDaReferencia(t, CodigoDocumento(d, QLatin1String(origem)),
                                       TPassoCheque::Cancelamento, hoje);
    } catch (const ERecusaCheque &e) {
        // The cheque's refusal is turned into the cancellation's own, so its message is shown
        // after the rollback like the others.
        Para(e.mensagem);
    }
}

void EstornaCarteiraCancelamento(Transaction &t, const DocumentoCancelamento &d)
{
    struct Movimento
    {
        int conta;
        bool debito;
        Currency valor;
    };
    // The movements are read to the end and the query goes out of scope before posting starts,
    // because the postings go into TB_MOVDIARIO, the table being read.
    std::vector<Movimento> movimentos;
    {
        Query q(t.connection(),
                QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_NFVENDA_TROCO_SIMPLES T "
                               "join TB_NFVENDA_TROCO_SIMPLES_MOVTO L on L.ID_TROCO = T.ID_TROCO join "
                               "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where T.ID_NFVENDA = :ID order by "
                               "M.ID_MOVTO"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        // Amounts of zero or less are passed over, and a movement without an account is kept with
        // account 0.
        for (q.open(); !q.eof(); q.next())
            if (q.field(2).asCurrency() > Currency())
                movimentos.push_back({q.field(0).isNull() ? 0 : q.field(0).asInteger(),
                                      q.field(1).asString() == QLatin1String("D"), q.field(2).asCurrency()});
    }
    if (movimentos.empty())
        return;
    Connection &c = t.connection();
    const int contaCancelamento = financeiro::ContaDoParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"));
    const QString historico = (QStringLiteral("Cancelamento Troco Simples CFe ") + d.textoDocumento).left(60);
    const QString hora = financeiro::HoraServidor(c);
    const platform::TDateTime data = platform::TDateTime::fromDate(financeiro::DataServidor(c));
    // The opposite type is posted for each movement. D 10 on account 7 becomes C 10 on account 7;
    // C 10 on a revenue account becomes D 10 on the cancellation account, not on the revenue
    // account itself.
    for (const Movimento &m : movimentos)
        if (LancaMovimentoDiario(c, m.debito ? m.conta : contaCancelamento, data, hora, historico,
                                 m.debito ? QStringLiteral("C") : QStringLiteral("D"), m.valor, -1, QString(),
                                 QString(), QString(), &t) == 0)
            Para(QStringLiteral("Não foi possível gravar no movimento diário."));
}

void EstornaCaixaCancelamento(Transaction &t, const DocumentoCancelamento &d)
{
    // Nothing to give back without cash in the sale, and nothing is posted when `caixa` is 'N',
    // whatever the amount.
    if (d.dinheiro <= Currency() || d.caixa == QLatin1Char('N'))
        return;
    Connection &c = t.connection();
    const int contaCaixa = financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA"));
    const int contaCancelamento = financeiro::ContaDoParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"));
    const QString historico = QStringLiteral("Cancelamento valor a vista CFe ") + d.textoDocumento;
    const QString hora = financeiro::HoraServidor(c);
    const QDate hoje = financeiro::DataServidor(c);
    const platform::TDateTime data = platform::TDateTime::fromDate(hoje);
    // The cash account is credited and the cancellation account debited with the same amount; if
    // either posting returns 0 the cancellation stops.
    if (LancaMovimentoDiario(c, contaCaixa, data, hora, historico, QStringLiteral("C"), d.dinheiro, -1,
                             QString(), QString(), QString(), &t) == 0 ||
        LancaMovimentoDiario(c, contaCancelamento, data, hora, historico, QStringLiteral("D"), d.dinheiro, -1,
                             QString(), QString(), QString(), &t) == 0)
        Para(QStringLiteral("Não foi possível gravar no movimento diário."));
}

void EstornaCreditosDaDevolucao(Transaction &t, const DocumentoCancelamento &d, qint16 funcionario)
{
    Connection &c = t.connection();
    for (const int idVenda : d.vendasDevolvidas) {
        // The credits are reached through the sale's receivables (TB_NFV_CTAREC). The filter on
        // VLR_CREDITO leaves out rows that only debit, and the left join keeps a credit even when
        // its sale's row is not found.
        Query q(c,
                QStringLiteral("select TBN.NF_NUMERO, TCC.ID_CLIENTE, TCC.VLR_CREDITO, TCC.ID_CTAREC, "
                               "TCC.ID_NFVENDA_DEVOL from TB_CRED_CLI TCC join TB_NFV_CTAREC TNC on "
                               "TNC.ID_CTAREC = TCC.ID_CTAREC left join TB_NFVENDA TBN on TBN.ID_NFVENDA = "
                               "TNC.ID_NFVENDA where TNC.ID_NFVENDA = :ID and TCC.VLR_CREDITO > 0 order by "
                               "TCC.ID_CRED_CLI"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idVenda);
        struct Credito
        {
            int cliente, conta, venda;
            Currency valor;
            QString numero;
        };
        // The list is completed and the query closed before any debit is written, since the debits
        // belong to the same credit accounts.
        std::vector<Credito> creditos;
        for (q.open(); !q.eof(); q.next())
            creditos.push_back({int(q.field(1).asInteger()),
                                q.field(3).isNull() ? 0 : int(q.field(3).asInteger()),
                                q.field(4).isNull() ? 0 : int(q.field(4).asInteger()),
                                q.field(2).asCurrency(), q.field(0).asString()});
        q.close();
        // the credit taken back by the spend's writer: the balance read under the lock of the customer's row,
        // and a credit the customer spent meanwhile refuses the cancellation, so it never goes below zero
        for (const Credito &credito : creditos) {
            if (LancaCreditoClienteGasto(
                    t, credito.cliente, credito.conta, credito.valor,
                    QStringLiteral("Estorno ref. ao cancelamento da Devolução de NF, doc. ") + credito.numero,
                    credito.venda) != kRecusaCreditoCliente)
                continue;
            // The message names the credit and what is left of it: a credit of 100 with a balance
            // of 40 is refused and both amounts are shown. ParaComAviso throws, so credits already
            // debited in this loop are undone by the rollback.
            ParaComAviso(QStringLiteral("O crédito que a devolução deu ao cliente (") +
                         platform::FormatFloat(QStringLiteral("#,##0.00"), credito.valor) +
                         QStringLiteral(") já foi usado: o saldo disponível é ") +
                         platform::FormatFloat(QStringLiteral("#,##0.00"),
                                               TCredCliGravacao::SaldoClienteTravado(credito.cliente, t)) +
                         QStringLiteral(".\rEstorne antes o recebimento feito com esse crédito."));
        }
    }
    // One audit row for the whole document, written after the last credit and also when there was
    // no credit to take back. A failure here leaves as a DbError, not through Para.
    if (!GravaAuditoria(
            c, QStringLiteral("Cancelamento de nota fiscal de devolução (Compra) ") + d.textoDocumento,
            QString(), kAuditoriaCancelamento, funcionario, &t))
        throw DbError(kNaoGravou);
}

} // namespace tavil::shared::cancelamento
