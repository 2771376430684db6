/*
 * Writes supplier-credit postings and builds the manual advance and its reversal on them. An
 * advance runs payable, settlement, money movement and credit posting in one transaction, and a
 * failed step returns before the commit, which drops the earlier ones. A reversal is checked twice
 * by the same recusaEstorno: without locks before the user is asked, then under locks just before
 * writing. Messages raised inside either transaction are held by TMensagensAdiadas and shown after
 * it ends, so no lock waits for the user to close a dialog.
 */
#include "shared/routines/finance/credito_fornecedor.h"

#include <optional>

#include <QDateTime>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kMascaraSaldo = QStringLiteral("###,##0.00");

void informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// A chart-of-accounts setting of the logged-in employee (CTA_ADIANT_FORNEC): 0 when empty or not a number.
int contaDoFuncionario(Connection &conexao, const QString &informacao)
{
    return platform::StrToIntDef(LeParametro(conexao, informacao, CodigoFuncionarioLogado).trimmed(), 0);
}

// What a reversal needs from one ledger row; a null ID_CTAPAG is read as 0, which recusaEstorno
// takes as "not a manual advance".
struct CreditoFornecedor
{
    int id = 0;
    int fornecedor = 0;
    Currency credito;
    int contaPagar = 0;
    QString obs;
};

// A null `t` reads outside the caller's transaction, for the check before the question; with `t`
// the row is read inside it. A key that does not exist gives an empty optional, not a zeroed row.
std::optional<CreditoFornecedor> leCredito(Connection &conexao, Transaction *t, int id)
{
    Query q(conexao,
            QStringLiteral("select ID_FORNECEDOR, VLR_CREDITO, ID_CTAPAG, OBS from TB_CRED_FORNEC where "
                           "ID_CRED_FORNEC = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return std::nullopt;
    CreditoFornecedor c;
    c.id = id;
    c.fornecedor = q.field(0).asInteger();
    c.credito = q.field(1).asCurrency();
    c.contaPagar = q.field(2).isNull() ? 0 : q.field(2).asInteger();
    c.obs = q.field(3).asString();
    return c;
}

// Whether the payable's payments were already reversed (its settlement is a cancellation).
bool jaEstornado(Connection &conexao, Transaction *t, int idContaPagar)
{
    Query q(conexao,
            QStringLiteral("select TCB.TIP_PAGTO from TB_CONTA_PAGAR TCP left join TB_CTAPAG_BAIXA TCB on "
                           "TCP.ID_CTAPAG = TCB.ID_CTAPAG where TCP.ID_CTAPAG = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    // A payable can have several settlement rows, and one "C" among them is enough. Without a
    // settlement the left join still yields a row, whose null type reads as empty text and does
    // not count.
    for (q.open(); !q.eof(); q.next())
        if (q.field(0).asString().trimmed() == QLatin1String("C"))
            return true;
    return false;
}

// The refusal of a reversal, empty when it may go on.
QString recusaEstorno(Connection &conexao, Transaction *t, const std::optional<CreditoFornecedor> &credito)
{
    // The test for a missing row must come first, since the others dereference it. A debit row has
    // no credit amount, so the posting left by an earlier reversal is refused here too.
    if (!credito || credito->credito.isZero() || credito->contaPagar == 0)
        return QStringLiteral("É permitido estornar apenas Créditos cadastrados manualmente!");
    if (jaEstornado(conexao, t, credito->contaPagar))
        return QStringLiteral("Crédito já estornado!");
    // The transaction chooses the reading: without one the balance is only a preview that another
    // station may change, with one the supplier's row is locked and the figure holds until the
    // transaction ends.
    const Currency saldo = t ? TCredFornecGravacao::SaldoFornecTravado(credito->fornecedor, *t)
                             : TCredFornecGravacao::SaldoFornec(credito->fornecedor, conexao);
    // The credit must still be wholly unspent in the balance: reversing 100.00 with 80.00 left
    // gives -20.00 and is refused, with 100.00 left it gives zero and passes.
    if (saldo - credito->credito < Currency())
        return QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!");
    return QString();
}

} // namespace

int TCredFornecGravacao::GravaDadosCredFornec()
{
    if (!transacao)
        throw ECredito(QStringLiteral("O crédito com fornecedor só pode ser gravado numa transação."));
    Connection &conexao = transacao->connection();
    // The advance sets the key beforehand, because its payable's document already carries it; the
    // reversal leaves 0 and draws a new one here. A key that already has a row would update that
    // row instead of adding one.
    if (id_cred_fornec == 0)
        id_cred_fornec = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CRED_FORNEC_ID"), 1);
    Query q(
        conexao,
        QStringLiteral("update or insert into TB_CRED_FORNEC (ID_CRED_FORNEC, ID_FORNECEDOR, VLR_CREDITO, "
                       "VLR_DEBITO, DATA, OBS, ID_CTAPAG) values (:ID_CRED_FORNEC, :ID_FORNECEDOR, "
                       ":VLR_CREDITO, :VLR_DEBITO, :DATA, :OBS, :ID_CTAPAG) matching (ID_CRED_FORNEC)"),
        transacao);
    q.param(QStringLiteral("ID_CRED_FORNEC")).setInteger(id_cred_fornec);
    q.param(QStringLiteral("ID_FORNECEDOR")).setInteger(id_fornec);
    q.param(QStringLiteral("VLR_CREDITO")).setCurrency(vlr_credito);
    q.param(QStringLiteral("VLR_DEBITO")).setCurrency(vlr_debito);
    q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
    q.param(QStringLiteral("OBS")).setString(obs.left(200));
    if (id_ctapag != 0)
        q.param(QStringLiteral("ID_CTAPAG")).setInteger(id_ctapag);
    q.execute();
    return id_cred_fornec;
}

Currency TCredFornecGravacao::SaldoFornec(int idFornec, Connection &conexao, Transaction *transacao)
{
    return SaldoLivroCredito(kLivroCreditoFornecedor, idFornec, conexao, transacao);
}

Currency TCredFornecGravacao::SaldoFornecTravado(int idFornec, Transaction &transacao)
{
    return SaldoLivroCreditoTravado(kLivroCreditoFornecedor, idFornec, transacao);
}

// Reads without the lock, so the text is for display; a spend or reversal must decide on
// SaldoFornecTravado.
QString TCredFornecGravacao::GetSaldoFornec(int idFornec, Connection &conexao)
{
    return platform::FormatFloat(kMascaraSaldo, SaldoFornec(idFornec, conexao));
}

QString ValidaAdiantamentoFornecedor(const AdiantamentoFornecedor &adiantamento)
{
    if (adiantamento.valor <= Currency())
        return QStringLiteral("Informe um valor de crédito.");
    if (adiantamento.obs.trimmed().isEmpty())
        return QStringLiteral("Informe uma observação para o lançamento do crédito.");
    return QString();
}

namespace {

// Must run with message deferral active and its DbError caught, as GravaAdiantamentoFornecedor
// does: it reports refusals itself while the transaction is still open and answers 0.
int gravaAdiantamento(Connection &conexao, const AdiantamentoFornecedor &adiantamento)
{
    Transaction t(conexao);
    // Drawn before anything is written because the document and histories quote it: key 123 gives
    // "C000123-01". Padding never shortens, so key 1234567 gives "C1234567-01".
    const int chave = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CRED_FORNEC_ID"), 1);
    // The preset amount governs the payable, its settlement and the money, but not the credit
    // posting below. With 100.00 typed and 80.00 preset, 80.00 leaves the account and the
    // supplier's credit grows by 100.00.
    const Currency valor = adiantamento.valorPre.isZero() ? adiantamento.valor : adiantamento.valorPre;
    const QString numero = FormataNumeroSerieTexto(chave, QStringLiteral("0"), QStringLiteral("AC"), true);
    const QDate hoje = financeiro::DataServidor(conexao);
    const int contaAdiantamento = contaDoFuncionario(conexao, QStringLiteral("CTA_ADIANT_FORNEC"));

    const int idContaPagar =
        GravaContaPagar(t, adiantamento.idFornecedor, 1, contaAdiantamento,
                        QStringLiteral("C") + QString::number(chave).rightJustified(6, QLatin1Char('0')) +
                            QStringLiteral("-01"),
                        QStringLiteral("Ref. Crédito adiantamento ") + numero, QStringLiteral("N"), hoje,
                        hoje, valor, 0, QString(), adiantamento.idConta);
    if (idContaPagar <= 0) {
        informa(QStringLiteral("Erro na gravação da tabela de contas a pagar.\r") + UltimoErroFinanceiro());
        return 0;
    }

    const int contaPlano = ContaPlanoDaContaBancaria(t, QString::number(adiantamento.idConta));
    // The settlement covers the whole amount on the issue date, so the payable is never left open.
    // Any answer other than kBaixaTituloFeita abandons the advance, payable included.
    if (LancaBaixaContaPagar(t, idContaPagar, hoje, financeiro::HoraServidor(conexao), valor, Currency(),
                             Currency(), Currency(), contaPlano, QStringLiteral("T"),
                             true) != kBaixaTituloFeita) {
        informa(QStringLiteral("Não foi possível registrar o pagamento do adiantamento.\r") +
                UltimoErroFinanceiro());
        return 0;
    }
    const QString historico = QStringLiteral("Pagto Adiantamento de crédito ") + numero + QLatin1Char('-') +
                              adiantamento.fornecedor;
    // An account of 0 or below goes to the cash. The two roads differ in sign: the cash movement
    // takes the amount as it is with type "C", the bank movement takes it negated, -100.00 for
    // 100.00. Only the cash history is cut to 60 characters here.
    if (adiantamento.idConta <= 0) {
        if (LancaMovimentoDiario(conexao, financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CAIXA")),
                                 TDateTime(), financeiro::HoraServidor(conexao), historico.left(60),
                                 QStringLiteral("C"), valor, -1, QString(), QString(), QString(), &t) == 0) {
            informa(QStringLiteral("Não foi possível lançar o pagamento do adiantamento no caixa."));
            return 0;
        }
    } else if (!LancaMovimentoBancario(t, adiantamento.idConta, contaPlano, contaAdiantamento, historico,
                                       QStringLiteral("D"), QStringLiteral("P"), Currency() - valor, hoje)) {
        return 0; // the bank posting showed why
    }

    TCredFornecGravacao credito;
    credito.transacao = &t;
    credito.id_cred_fornec = chave;
    credito.id_fornec = adiantamento.idFornecedor;
    credito.vlr_credito = adiantamento.valor;
    credito.obs = adiantamento.obs;
    // This link is what makes the advance reversible later: recusaEstorno refuses a posting
    // without a payable.
    credito.id_ctapag = idContaPagar;
    credito.GravaDadosCredFornec();
    t.commit();
    return chave;
}

// The reversal under the payable's row lock; false after its refusal (kept until the rollback).
bool estornaSobTrava(Connection &conexao, int idCredFornec, const CreditoFornecedor &lido)
{
    Transaction t(conexao);
    const int idContaPagar = lido.contaPagar;
    // The payable is locked before the checks are repeated. A second station reversing the same
    // credit waits here and then finds the "C" settlement of the first. The supplier's row is
    // locked after it, inside recusaEstorno; keep that order.
    financeiro::TravaTitulo(t, QStringLiteral("TB_CONTA_PAGAR"), QStringLiteral("ID_CTAPAG"), idContaPagar,
                            [&] { return jaEstornado(conexao, &t, idContaPagar); });
    // The posting is read again in this transaction, because `lido` dates from before the question
    // and the password.
    const QString recusa = recusaEstorno(conexao, &t, leCredito(conexao, &t, idCredFornec));
    if (!recusa.isEmpty()) {
        informa(recusa);
        return false;
    }
    if (!EstornaPagamentosContaPagar(t, 0, idContaPagar, false)) {
        informa(QStringLiteral("Não foi possível cancelar a movimentação financeira."));
        return false;
    }
    // The original credit row stays and this debit offsets it: 100.00 in and 100.00 out leave the
    // balance where it was before the advance. It names no payable, so it cannot be reversed in
    // turn.
    TCredFornecGravacao debito;
    debito.transacao = &t;
    debito.id_fornec = lido.fornecedor;
    debito.vlr_debito = lido.credito;
    // The prefix takes 20 characters, so an observation above 179 loses its closing quote to the
    // cut.
    debito.obs = (QStringLiteral("Estorno de crédito \"") + lido.obs + QLatin1Char('"')).left(200);
    debito.GravaDadosCredFornec();
    t.commit();
    return true;
}

} // namespace

int GravaAdiantamentoFornecedor(Connection &conexao, const AdiantamentoFornecedor &adiantamento)
{
    // What the recording finds is shown once its transaction ended.
    TMensagensAdiadas adiadas;
    int chave = 0;
    QString falha;
    try {
        chave = gravaAdiantamento(conexao, adiantamento);
    } catch (const DbError &erro) {
        // The text is only stored here; by now unwinding has ended the transaction, and `chave` is
        // still 0.
        falha = QStringLiteral("Não foi possível gravar o crédito com o fornecedor.\r") + erro.message();
    }
    // Messages held from the steps come first, then the database error.
    adiadas.Mostra();
    if (!falha.isEmpty())
        informa(falha);
    return chave;
}

bool EstornaCreditoFornecedor(Connection &conexao, int idCredFornec, const SenhaSupervisorCredito &senha)
{
    // This first pass spares the user the question and the password when the reversal would be
    // refused anyway. It decides nothing for good, as no lock is held.
    const std::optional<CreditoFornecedor> lido = leCredito(conexao, nullptr, idCredFornec);
    const QString recusa = recusaEstorno(conexao, nullptr, lido);
    if (!recusa.isEmpty()) {
        informa(recusa);
        return false;
    }
    // `lido` holds a row from here on, because recusaEstorno refuses an empty one.
    if (!ConfirmaEstornoCredito(lido->obs, senha))
        return false;
    // The refusals found under the row lock are shown once it is released.
    TMensagensAdiadas adiadas;
    const bool feito = estornaSobTrava(conexao, idCredFornec, *lido);
    adiadas.Mostra();
    return feito;
}

} // namespace tavil::shared
