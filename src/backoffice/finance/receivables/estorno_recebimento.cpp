/*
 * Reverses the receipt of a receivable within a single transaction and answers the questions asked
 * around it: which receivables of a document were received, whether a later complement blocks the
 * reversal, and what difference was posted. ExecutaEstorno hands the transaction to TEstorno,
 * which locks the receivable, reads its settlements, returns the cheques, undoes the receipt
 * according to the chosen destination and writes the audit row. Every refusal leaves through
 * Falha, so a step may rely on the ones before it. The complement check is a separate function
 * that the reversal does not repeat, so it has to be asked beforehand.
 */
#include "backoffice/finance/receivables/estorno_recebimento.h"

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/desfaz_recebimento.h"
#include "shared/routines/finance/extras_recebimento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using shared::estorno::Falha;
using shared::estorno::TDestino;

namespace {

// The trailing blank matters: the document is appended directly, and the result serves as the
// history of both the daily and the bank rows.
const QString kEstorno = QStringLiteral("Estorno recebimento ");
using shared::estorno::kSemBaixa;

// The receivables of the document and customer (R), with the amount each received.
const QString kDoDocumento = QStringLiteral(
    "from V_CONTAS_RECEBER R where R.DOCUMENTO = :DOC and R.ID_CLIENTE = :CLIENTE and R.ID_CTAREC <> :ID ");

// Fills the parameters of kDoDocumento, so it fits only queries built on that text. The id is the
// receivable left out of the search.
void bindDocumento(Query &q, const QString &documento, int idCliente, int id)
{
    q.param(QStringLiteral("DOC")).setString(documento);
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    q.param(QStringLiteral("ID")).setInteger(id);
}

// Gives exactly `tamanho` characters: "D0057" at 17 gains twelve blanks on the right, and a
// 20-character reference is cut to its first 17.
QString preenche(const QString &referencia, int tamanho)
{
    return referencia.leftJustified(tamanho, QLatin1Char(' '), true);
}

// One run of the reversal, on the caller's connection and transaction. The steps pass their
// results through the members, so an object serves one receivable only.
class TEstorno
{
public:
    TEstorno(Connection &c, Transaction &t, const TDadosEstornoRecebimento &d)
        : m_c(c), m_t(t), m_d(d), m_lanca(c, t)
    {
    }

    // The order is binding: the amount and the customer must be loaded before the cheques, the
    // undo and the audit use them.
    void executa()
    {
        trava();
        leBaixas();
        // the receipt of the customer's advance is undone with the advance: its credit leaves with the money
        if (const int adiantamento = shared::AdiantamentoDaConta(m_t, m_d.idContaReceber); adiantamento > 0) {
            // The answer is the reason for a refusal; an empty text means the advance was undone.
            const QString recusa = shared::DesfazAdiantamentoCliente(m_t, adiantamento);
            if (!recusa.isEmpty())
                Falha(recusa);
            // This path ends after its audit row: the destination, the cheques and the difference
            // play no part when an advance is undone.
            audita();
            return;
        }
        // the cheques the receipt took go back to the customer; a deposited one refuses the reversal
        shared::DevolveChequesDaConta(m_t, m_d.idContaReceber, shared::TPassoCheque::DevolucaoCliente,
                                      shared::financeiro::DataServidor(m_t));
        // Tests the stored total, not a figure from the window. Exactly 999.999.999,00 still
        // passes; one cent more is refused.
        if (m_valor > Currency(999999999))
            Falha(QStringLiteral("Valor inválido."));
        // The subselect finds these rows through the settlements, so they have to go before the
        // receipt's undo removes the settlements.
        m_lanca.apaga(
            QStringLiteral("delete from TB_PDV_CTAREC_BAIXA where ID_BAIXA in (select ID_BAIXA from "
                           "TB_CTAREC_BAIXA where ID_CTAREC = :ID)"),
            m_d.idContaReceber, QString());
        // The text chosen as destination becomes one of the cases tested below. Whatever is
        // neither bank nor advance is handled as cash.
        const TDestino destino = shared::estorno::DestinoDoTexto(m_d.destino);
        // The difference takes part only when it was asked for, is above zero and has its daily
        // row. A request with amount 0 or movement 0 goes on as a reversal without difference.
        const bool diferenca =
            m_d.estornaDiferenca && m_d.diferenca.valor > Currency() && m_d.diferenca.idMovimento > 0;
        if (destino == TDestino::Banco)
            bancario(diferenca);
        else
            dinheiro(destino == TDestino::Adiantamento, diferenca);
        if (!m_desfeito)
            estornaSaque();
        audita();
        if (!m_desfeito)
            extras();
    }

private:
    // Needs trava and leBaixas to have run, as the text carries the customer and the amount they
    // load. The transaction is passed along so that the audit row belongs to the reversal.
    void audita()
    {
        shared::GravaAuditoria(m_c,
                               QStringLiteral("Conta receber estornada: ") + m_d.documento +
                                   QStringLiteral(" - R$ ") +
                                   platform::FormatFloat(QStringLiteral("#,##0.00"), m_valor) +
                                   QStringLiteral(" - Cliente ") + QString::number(m_idCliente),
                               shared::VersaoBuildAtual(), 11, qint16(m_d.idFuncionario), &m_t);
    }

    // The receivable locked first, so a second station reversing it waits and then finds no settlement.
    void trava()
    {
        Query q(m_c,
                QStringLiteral("select ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = :ID with lock"),
                &m_t);
        q.param(QStringLiteral("ID")).setInteger(m_d.idContaReceber);
        q.open();
        // An unknown id gets the same answer as a receivable without settlements: kSemBaixa with
        // no text.
        if (q.eof())
            Falha(QString(), kSemBaixa);
        m_idCliente = int(q.field(0).asInteger());
    }

    // The stored amount received and the extras of the settlements, read inside the lock.
    void leBaixas()
    {
        m_extras = shared::LeExtrasRecebimento(m_t, m_d.idContaReceber);
        // Stops before anything is written. This is also where a second reversal ends once the
        // first has released the lock.
        if (m_extras.baixas == 0)
            Falha(QString(), kSemBaixa);
        m_valor = m_extras.valor;
        m_creditoLancado = m_extras.creditoLancado;
    }

    void estornaSaque()
    {
        if (!shared::EstornaSaqueRecebimento(m_t, m_d.idContaReceber, m_extras.saque))
            Falha(shared::UltimoErroFinanceiro());
    }

    // The receipt's undo with the money leaving `contaPlano` (and the bank account, when given), the cash
    // rows the settlement linked to itself already taken out by it: the money leaves once whichever
    // program settled. Answers what the daily row took out.
    Currency desfaz(int contaPlano, int contaBancaria, bool diferenca, int contaDiferenca = 0)
    {
        // Without a difference its fields keep their defaults. `contaBancaria` is 0 when no bank
        // account is involved, and `contaDiferenca` is given only when the money becomes store
        // credit.
        shared::TSaidaEstornoRecebimento saida;
        saida.idContaPlano = contaPlano;
        saida.idContaBancaria = contaBancaria;
        if (diferenca) {
            saida.diferenca = m_d.diferenca;
            saida.idContaPlanoDiferenca = contaDiferenca;
        }
        // The linked cash rows are looked for on the CTA_CAIXA account whatever the destination,
        // even when the money leaves a bank.
        saida.idContaLigada = shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA"));
        saida.historico = kEstorno + m_d.documento;
        saida.historicoBanco = saida.historico;
        Currency saiu;
        // Falha does not return. That is why the SemBaixa case needs no break and the function has
        // no return after its last line.
        switch (shared::DesfazRecebimento(m_t, m_d.idContaReceber, m_d.documento, &saida, &saiu)) {
        case shared::TEstornoRecebimento::Estornado:
            m_desfeito = true;
            return saiu;
        case shared::TEstornoRecebimento::SemBaixa:
            Falha(QString(), kSemBaixa);
        case shared::TEstornoRecebimento::Recusado:
            break;
        }
        Falha(shared::UltimoErroFinanceiro());
    }

    // The money leaves both the bank account and the chart account registered for it, so a bank
    // account without a row refuses the reversal before the undo starts.
    void bancario(bool diferenca)
    {
        int contaPlano = 0;
        {
            Query q(m_c, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID"), &m_t);
            q.param(QStringLiteral("ID")).setInteger(m_d.idContaBancaria);
            q.open();
            if (q.eof())
                Falha(QStringLiteral("Conta não cadastrada."));
            contaPlano = int(q.field(0).asInteger());
        }
        desfaz(contaPlano, m_d.idContaBancaria, diferenca);
    }

    // Cash takes the money out of CTA_CAIXA. An advance depends on how the receipt was paid: if
    // store credit was spent, the undo gives it back; if not, 100,00 taken out on the receivables
    // account becomes 100,00 of store credit.
    void dinheiro(bool adiantamento, bool diferenca)
    {
        const int caixa = shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA"));
        if (!adiantamento) {
            desfaz(caixa, 0, diferenca);
            return;
        }
        // A receipt that spent the customer's store credit gives it back through the receipt's undo, the
        // money side where the receipt took it.
        if (m_creditoLancado || shared::CreditoGastoNaConta(m_t, m_d.idContaReceber) > Currency()) {
            shared::TSaidaEstornoRecebimento saida;
            // No account is set here, unlike in desfaz: the flag makes the undo return the credit.
            // creditaCliente is not called on this path, otherwise the customer would be credited
            // a second time.
            saida.devolveCredito = true;
            saida.historico = kEstorno + m_d.documento;
            if (diferenca)
                saida.diferenca = m_d.diferenca;
            switch (shared::DesfazRecebimento(m_t, m_d.idContaReceber, m_d.documento, &saida)) {
            case shared::TEstornoRecebimento::Estornado:
                m_desfeito = true;
                return;
            case shared::TEstornoRecebimento::SemBaixa:
                Falha(QString(), kSemBaixa);
            case shared::TEstornoRecebimento::Recusado:
                break;
            }
            Falha(shared::UltimoErroFinanceiro());
        }
        // One that spent none keeps the money it took in as the customer's store credit, which the
        // receivables account holds; the difference's money side on the cash.
        creditaCliente(desfaz(shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CTAS_RECEBER")),
                              0, diferenca, caixa));
    }

    // What the receipt took in becomes the customer's store credit: its credit row (the undo credited the
    // amount on the receivables account), as the store-credit window's advance books it. The row is not
    // linked to the receivable: what a later receipt of it spends of the credit is told by the links alone.
    void creditaCliente(Currency valor)
    {
        // With nothing taken out there is no credit to book, and a receivable without customer is
        // then accepted.
        if (valor <= Currency())
            return;
        // The undo has already run by now, so this failure has to end the whole reversal and not
        // just the credit.
        if (m_idCliente <= 0)
            Falha(QStringLiteral("A conta não tem cliente para receber o crédito. Escolha outro destino."));
        shared::TCredCliGravacao credito;
        // Ties the credit row to the reversal's transaction, so that it stands or falls with the
        // undo.
        credito.transacao = &m_t;
        credito.id_cliente = m_idCliente;
        credito.vlr_credito = valor;
        credito.obs = QStringLiteral("Estorno de recebimento em crédito do cliente doc: ") + m_d.documento;
        credito.GravaDadosCredCli();
    }

    void extras()
    {
        if (!shared::EstornaAcrescimosRecebimento(m_t, m_extras, m_d.documento))
            Falha(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    }

    Connection &m_c;
    Transaction &m_t;
    // Held by reference: the caller's data must outlive the run.
    const TDadosEstornoRecebimento &m_d;
    shared::estorno::TLancamentos m_lanca;
    shared::TExtrasRecebimento m_extras;
    // Total received as stored, read under the lock; used by the limit check and the audit text.
    Currency m_valor;
    bool m_creditoLancado = false; // the receipt took the store credit it spent off the receivables account
    bool m_desfeito = false;       // the receipt's undo ran (with the fee, extras and withdrawal)
    int m_idCliente = 0;
};

} // namespace

// A blank or null receipt type stays in the list; only "C" and "B" are left out. The difference
// comes from the newest settlement that has one: if settlement 10 has movement 501 and settlement
// 12 has none, the answer is 501.
std::vector<TRecebimentoFeito> ContasRecebidasDoDocumento(Connection &conexao, const QString &documento)
{
    Query q(
        conexao,
        QStringLiteral(
            "select V.ID_CTAREC, V.DOCUMENTO, V.HISTORICO, V.DT_VENCTO, V.NOME, V.ID_CLIENTE, V.VLR_CTAREC, "
            "V.VLR_RECEBIDO, V.TIP_RECBTO, V.ID_NFVENDA, V.INV_REFERENCIA, V.ID_CTAPLA, "
            "(select first 1 B.ID_MOVDIARIO_DIF from TB_CTAREC_BAIXA B where B.ID_CTAREC = V.ID_CTAREC "
            "and B.ID_MOVDIARIO_DIF is not null order by B.ID_BAIXA desc) "
            "from V_CONTAS_RECEBER V where V.DOCUMENTO = :DOC and V.VLR_RECEBIDO > 0 and "
            "coalesce(V.TIP_RECBTO, '') not in ('C', 'B') order by V.ID_CTAREC"));
    q.param(QStringLiteral("DOC")).setString(documento);
    std::vector<TRecebimentoFeito> contas;
    for (q.open(); !q.eof(); q.next()) {
        TRecebimentoFeito c;
        c.idContaReceber = int(q.field(0).asInteger());
        c.documento = q.field(1).asString().trimmed();
        c.historico = q.field(2).asString().trimmed();
        c.vencimento = q.field(3).asDate();
        c.nome = q.field(4).asString().trimmed();
        c.idCliente = int(q.field(5).asInteger());
        c.valor = q.field(6).asCurrency();
        c.valorRecebido = q.field(7).asCurrency();
        c.tipoRecebimento = q.field(8).asString().trimmed();
        // Null becomes 0, which LancamentoAVista reads as no invoice.
        c.idNFVenda = q.field(9).isNull() ? 0 : int(q.field(9).asInteger());
        c.referencia = q.field(10).asString().trimmed();
        c.idContaPlano = q.field(11).isNull() ? 0 : int(q.field(11).asInteger());
        c.idMovimentoDiferenca = q.field(12).isNull() ? 0 : int(q.field(12).asInteger());
        contas.push_back(c);
    }
    return contas;
}

// True only for a document ending in "01" whose invoice has a payment row with ID_FMANFCE up to 2.
// "123402" is answered without a query.
bool LancamentoAVista(Connection &conexao, const TRecebimentoFeito &conta)
{
    if (conta.idNFVenda <= 0 || !conta.documento.endsWith(QLatin1String("01")))
        return false;
    Query q(conexao,
            QStringLiteral("select first 1 1 from TB_NFVENDA_FMAPAGTO_NFCE F join TB_PARCELAMENTO P on "
                           "P.ID_PARCELA = F.ID_PARCELA where F.ID_NFVENDA = :ID and F.ID_FMANFCE <= 2"));
    q.param(QStringLiteral("ID")).setInteger(conta.idNFVenda);
    q.open();
    return !q.eof();
}

// An empty text allows the reversal; otherwise it is the message to show. The length of the
// reference decides how complements are recognised, and only those already received count.
QString RecusaEstornoRecebimento(Connection &conexao, const TRecebimentoFeito &conta)
{
    const QString &ref = conta.referencia;
    const QString recebidos =
        QStringLiteral("Existem complementos recebidos desta conta. Os mesmos devem ser "
                       "estornados anteriormente.");
    // a receivable without reference names its complements by its key in 16 digits and a letter
    if (ref.isEmpty()) {
        Query q(conexao,
                QStringLiteral("select first 1 1 ") + kDoDocumento +
                    QStringLiteral("and R.VLR_RECEBIDO > 0 and char_length(trim(R.INV_REFERENCIA)) >= 17 "
                                   "and substring(R.INV_REFERENCIA from 1 for 16) = :REF16"));
        // The receivable's own id is excluded, so it cannot block itself.
        bindDocumento(q, conta.documento, conta.idCliente, conta.idContaReceber);
        q.param(QStringLiteral("REF16"))
            .setString(QString::number(conta.idContaReceber).rightJustified(16, QLatin1Char('0')));
        q.open();
        return q.eof() ? QString() : recebidos;
    }
    // a 16-character reference: its complements keep the first 15 and follow on in the 16th
    if (ref.size() == 16) {
        // With a reference ending in "B", a received one with the same first 15 characters ending
        // in "C" blocks, while one ending in "A" does not.
        Query q(conexao,
                QStringLiteral("select first 1 1 ") + kDoDocumento +
                    QStringLiteral("and R.VLR_RECEBIDO > 0 and char_length(trim(R.INV_REFERENCIA)) = 16 "
                                   "and substring(R.INV_REFERENCIA from 1 for 15) = :REF15 and "
                                   "R.INV_REFERENCIA > :REF"));
        bindDocumento(q, conta.documento, conta.idCliente, conta.idContaReceber);
        q.param(QStringLiteral("REF15")).setString(ref.left(15));
        q.param(QStringLiteral("REF")).setString(ref);
        q.open();
        return q.eof() ? QString() : recebidos;
    }
    // Length 16 was settled above, so this takes 1 to 15 and 17. Short references are padded
    // because the prefix compared has 17 characters: "D0057000000000123" is blocked by a received
    // "D0057000000000123A".
    if (ref.size() <= 17) {
        Query q(conexao,
                QStringLiteral("select first 1 1 ") + kDoDocumento +
                    QStringLiteral("and R.VLR_RECEBIDO > 0 and char_length(trim(R.INV_REFERENCIA)) > 17 "
                                   "and substring(R.INV_REFERENCIA from 1 for 17) = :REF17"));
        bindDocumento(q, conta.documento, conta.idCliente, conta.idContaReceber);
        q.param(QStringLiteral("REF17")).setString(preenche(ref, 17));
        q.open();
        return q.eof() ? QString() : recebidos;
    }
    // A reference longer than 17 is itself a complement, and complements are reversed from the
    // last to the first: with "A" and "B" received after the same 17 characters, "A" is refused
    // and "B" passes.
    Query q(conexao,
            QStringLiteral("select max(R.INV_REFERENCIA) ") + kDoDocumento +
                QStringLiteral("and R.VLR_RECEBIDO > 0 and substring(R.INV_REFERENCIA from 1 for 17) = "
                               ":REF17"));
    // Id 0 keeps the receivable itself in the search, so the maximum is its own reference when
    // nothing later was received.
    bindDocumento(q, conta.documento, conta.idCliente, 0);
    q.param(QStringLiteral("REF17")).setString(preenche(ref, 17));
    q.open();
    // max gives one null row when nothing matches, hence the null test. Only the first 18
    // characters are compared, both sides padded alike.
    if (!q.eof() && !q.field(0).isNull() && preenche(q.field(0).asString(), 18) != preenche(ref, 18))
        return QStringLiteral("Existem complementos posteriores recebidos desta conta.\rOs mesmos devem ser "
                              "estornados anteriormente.");
    return QString();
}

// Looks up the daily row found by ContasRecebidasDoDocumento; movement 0 stands for a receipt
// without difference.
TDiferencaRecebimento DiferencaDoRecebimento(Connection &conexao, const TRecebimentoFeito &conta)
{
    return shared::estorno::DiferencaDaBaixa(conexao, conta.idMovimentoDiferenca,
                                             shared::estorno::TBaixas::Recebimento);
}

// TEstorno is created inside the callback, so its members start fresh with the transaction it is
// given.
bool EstornaRecebimento(Connection &conexao, const TDadosEstornoRecebimento &dados)
{
    return shared::estorno::ExecutaEstorno(conexao,
                                           [&](Transaction &t) { TEstorno(conexao, t, dados).executa(); });
}

} // namespace tavil::backoffice::contas
