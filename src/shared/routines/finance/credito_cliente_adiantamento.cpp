/*
 * Records a customer's advance payment as store credit and reverses it. Recording writes the
 * receivable, its settlement, the cash or bank posting and the credit in one transaction, so they
 * exist together or not at all. The credit row points to the receivable through ID_CTAREC, and the
 * reversal follows that link back to undo the receipts and then spend the credit. A reversal is
 * checked twice by the same rules, once before the user is asked and again under row locks,
 * because the balance may change in between. Messages raised while a transaction is open are held
 * back until it has ended.
 */
#include "shared/routines/finance/credito_cliente_adiantamento.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/document_number_texts.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The document of the advance's receivable: "C", the credit's key in 6 digits or more, "-01".
QString documentoAdiantamento(int chave)
{
    // Key 123 gives "C000123-01" and key 1234567 gives "C1234567-01". AdiantamentoDaConta rebuilds
    // this text to recognise stored advances, so another format would no longer match the rows
    // already written.
    return QStringLiteral("C") + QString::number(chave).rightJustified(6, QLatin1Char('0')) +
           QStringLiteral("-01");
}

void informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// With `t` null the row is read outside any transaction of the caller. When the id is not found
// the line is returned as constructed, and recusaEstorno refuses an id of 0.
CreditoClienteLinha leLinha(Connection &conexao, Transaction *t, int id)
{
    Query q(
        conexao,
        QStringLiteral("select ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, OBS, ID_CTAREC, ID_NFVENDA_DEVOL from "
                       "TB_CRED_CLI where ID_CRED_CLI = :ID"),
        t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    CreditoClienteLinha linha;
    if (q.eof())
        return linha;
    linha.id = id;
    linha.idCliente = q.field(0).asInteger();
    linha.credito = q.field(1).isNull() ? Currency() : q.field(1).asCurrency();
    linha.debito = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
    linha.obs = q.field(3).asString();
    linha.idContaReceber = q.field(4).isNull() ? 0 : q.field(4).asInteger();
    linha.idNotaDevolucao = q.field(5).isNull() ? 0 : q.field(5).asInteger();
    return linha;
}

struct ContaDoCredito
{
    QString referencia;
    bool cancelada = false; // a settlement of kind "C"
};

// The left join gives one row per settlement and still one row when there is none, so the
// reference is found either way. A single "C" settlement among several marks the receivable as
// cancelled.
ContaDoCredito leConta(Connection &conexao, Transaction *t, int idContaReceber)
{
    Query q(conexao,
            QStringLiteral("select TCR.INV_REFERENCIA, TCB.TIP_RECBTO from TB_CONTA_RECEBER TCR left join "
                           "TB_CTAREC_BAIXA TCB on TCR.ID_CTAREC = TCB.ID_CTAREC where TCR.ID_CTAREC = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    ContaDoCredito conta;
    for (q.open(); !q.eof(); q.next()) {
        conta.referencia = q.field(0).asString();
        if (q.field(1).asString().trimmed() == QLatin1String("C"))
            conta.cancelada = true;
    }
    return conta;
}

// Answers the text of the refusal, or an empty text when the credit may be reversed. `t` decides
// how the balance is read: null for the check before the question, which locks nothing, and set
// for the one that counts.
QString recusaEstorno(Connection &conexao, Transaction *t, const CreditoClienteLinha &linha)
{
    // Debits, credits from a return note and credits without a receivable stop here, since the
    // reversal has no advance to undo for them.
    if (linha.id == 0 || linha.credito.isZero() || linha.idNotaDevolucao > 0 || linha.idContaReceber == 0)
        return QStringLiteral("É permitido estornar apenas Créditos cadastrados manualmente!");
    if (leConta(conexao, t, linha.idContaReceber).cancelada)
        return QStringLiteral("Crédito já estornado!");
    // inside the reversal's transaction the balance is read under the lock of the customer's row
    const Currency disponivel =
        t ? TCredCliGravacao::SaldoClienteTravado(linha.idCliente, *t)
          : SaldoLivroCredito(kLivroCreditoCliente, linha.idCliente, conexao, nullptr);
    // The whole credit must still be unspent: a credit of 100 with 60 available gives -40 and is
    // refused, while exactly 100 available gives 0 and passes.
    if (disponivel - linha.credito < Currency())
        return QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!");
    return QString();
}

// Answers the credit's key, or 0 after telling the user why. Each return before the commit leaves
// the transaction uncommitted, so the steps already done are dropped with it.
int gravaAdiantamento(Connection &conexao, const AdiantamentoCliente &a)
{
    Transaction t(conexao);
    // The key is drawn before anything is written because the receivable's document and the
    // posting texts carry it, although the credit row itself comes last.
    const int chave = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CRED_CLI_ID"), 1);
    // The receivable, its settlement and the cash or bank posting use `valorPre` when it is not
    // zero, while the credit takes `valor`. With valor 100 and valorPre 90, 90 is received and 100
    // is credited.
    const Currency valor = a.valorPre.isZero() ? a.valor : a.valorPre;
    const QString numero =
        FormataNumeroSerieDocumento(chave, QStringLiteral("0"), true, QStringLiteral("AC"));
    const QDate hoje = financeiro::DataServidor(conexao);
    const QString hora = financeiro::HoraServidor(conexao);
    const int contaAdiantamento = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_ADIANT_CLIENTE"));
    const int contaCaixa = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CAIXA"));

    const int idContaReceber = GravaContaReceber(
        t, 0, a.idCliente, 1, contaAdiantamento, CodigoFuncionarioLogado, documentoAdiantamento(chave),
        QStringLiteral("Ref. Crédito adiantamento ") + numero, QStringLiteral("N"),
        MontaDocumentoTitulo(chave, QStringLiteral("AC"), QStringLiteral("0"), QStringLiteral("CLIENTES")) +
            QStringLiteral("01"),
        hoje, hoje, valor, 0, QString(), QString(), a.idConta > 0 ? a.idConta : 0);
    if (idContaReceber <= 0) {
        informa(QStringLiteral("Erro na gravação da tabela de contas a receber.") + UltimoErroFinanceiro());
        return 0;
    }

    // An account id of 0 means the cash drawer, here and in the posting further down; a positive
    // one is a bank account.
    const int contaPlano = ContaPlanoDaContaBancaria(t, QString::number(a.idConta > 0 ? a.idConta : 0));
    // The receivable is settled at once for its full value, so the advance does not remain as an
    // open debt of the customer.
    if (LancaBaixaContaReceber(t, idContaReceber, hoje, hora, valor, Currency(), Currency(), Currency(),
                               contaPlano, Currency(), QStringLiteral("T"), QString(), 0,
                               a.idConta > 0 ? a.idConta : 0) != kBaixaTituloFeita) {
        informa(QStringLiteral("Não foi possível registrar o recebimento do adiantamento.\r") +
                UltimoErroFinanceiro());
        return 0;
    }
    const QString historico =
        QStringLiteral("Rec. Adiantamento de crédito ") + numero + QLatin1Char('-') + a.cliente;
    // Just one side is posted: the cash movement, with its text cut to 60 characters, or the bank
    // movement with the full text. The cash call reports failure as 0, the bank call as false.
    if (a.idConta <= 0) {
        if (LancaMovimentoDiario(conexao, contaCaixa, TDateTime(), hora, historico.left(60),
                                 QStringLiteral("D"), valor, -1, QString(), QString(), QString(), &t) == 0) {
            informa(QStringLiteral("Não foi possível lançar o recebimento do adiantamento no caixa."));
            return 0;
        }
    } else if (!LancaMovimentoBancario(t, a.idConta, contaPlano, contaAdiantamento, historico,
                                       QStringLiteral("C"), QStringLiteral("R"), valor, hoje)) {
        return 0; // the bank posting showed why
    }

    TCredCliGravacao credito;
    credito.transacao = &t;
    // With the key already set no second one is drawn, so the row matches the document written
    // above. NovaTransacao stays false, which leaves the commit to this function.
    credito.id_cred_cli = chave;
    credito.id_cliente = a.idCliente;
    credito.vlr_credito = a.valor;
    credito.obs = a.obs;
    // This link is what a later reversal depends on; recusaEstorno refuses a credit without it.
    credito.id_ctarec = idContaReceber;
    credito.GravaDadosCredCli();
    t.commit();
    return chave;
}

} // namespace

// Answers the first problem found, or an empty text. The recording does not repeat these checks,
// so they belong before it.
QString ValidaAdiantamentoCliente(const AdiantamentoCliente &adiantamento)
{
    if (adiantamento.valor <= Currency())
        return QStringLiteral("Informe um valor de crédito.");
    // 0 is accepted because it stands for the cash drawer; only a negative id means that no
    // account was chosen.
    if (adiantamento.idConta < 0)
        return QStringLiteral("Informe a conta para o lançamento do crédito.");
    if (adiantamento.obs.trimmed().isEmpty())
        return QStringLiteral("Informe uma observação para o lançamento do crédito.");
    return QString();
}

// The key is still 0 when the recording throws, so 0 covers both a reported failure and a database
// error.
int GravaAdiantamentoCliente(Connection &conexao, const AdiantamentoCliente &adiantamento)
{
    // What the recording finds is shown once its transaction ended.
    TMensagensAdiadas adiadas;
    int chave = 0;
    QString falha;
    try {
        chave = gravaAdiantamento(conexao, adiantamento);
    } catch (const DbError &erro) {
        falha = QStringLiteral("Não foi possível gravar o crédito do cliente.\r") + erro.message();
    }
    // The messages kept during the recording come first, then the database error, which was caught
    // after the transaction had gone out of scope.
    adiadas.Mostra();
    if (!falha.isEmpty())
        informa(falha);
    return chave;
}

CreditoClienteLinha LeCreditoCliente(Connection &conexao, int idCredCli)
{
    return leLinha(conexao, nullptr, idCredCli);
}

namespace {

// The reversal under the receivable's row lock; false after its refusal (kept until the rollback).
bool estornaSobTrava(Connection &conexao, int idCredCli, const CreditoClienteLinha &lido)
{
    Transaction t(conexao);
    const int idContaReceber = lido.idContaReceber;
    // The receivable is locked first and the customer's row later, inside the checks of
    // DesfazAdiantamentoCliente. Code that took the two in the opposite order could deadlock with
    // this one.
    financeiro::TravaTitulo(t, QStringLiteral("TB_CONTA_RECEBER"), QStringLiteral("ID_CTAREC"),
                            idContaReceber, [&] { return leConta(conexao, &t, idContaReceber).cancelada; });
    // Another station may have reversed or spent the credit while the question was open, so the
    // checks are repeated here and not taken from `lido`.
    const QString recusa = DesfazAdiantamentoCliente(t, idCredCli);
    if (!recusa.isEmpty()) {
        informa(recusa);
        return false;
    }
    t.commit();
    return true;
}

bool estornaCredito(Connection &conexao, int idCredCli, const std::function<bool()> &senha)
{
    const CreditoClienteLinha lido = leLinha(conexao, nullptr, idCredCli);
    // This first check spares the user a question and a password for a credit that cannot be
    // reversed. It runs without a transaction, so no row stays locked while the dialogs are open.
    const QString recusa = recusaEstorno(conexao, nullptr, lido);
    if (!recusa.isEmpty()) {
        informa(recusa);
        return false;
    }
    // Declining is not an error: nothing has been written yet and no message is shown.
    if (!ConfirmaEstornoCredito(lido.obs, senha))
        return false;

    // The refusals found under the row lock are shown once it is released.
    TMensagensAdiadas adiadas;
    bool feito = false;
    QString falha;
    try {
        feito = estornaSobTrava(conexao, idCredCli, lido);
    } catch (const DbError &erro) {
        // Both handlers run after the transaction of estornaSobTrava has been destroyed, so the
        // row locks are gone before the user reads the text.
        falha = QStringLiteral("Não foi possível estornar o crédito do cliente.\r") + erro.message();
    } catch (const ECredito &erro) {
        falha = erro.mensagem();
    }
    adiadas.Mostra();
    if (!falha.isEmpty())
        informa(falha);
    return feito;
}

} // namespace

// Answers the key of the advance that created this receivable, or 0 when there is none. The query
// keeps pure credits that did not come from a return note.
int AdiantamentoDaConta(Transaction &t, int idContaReceber)
{
    Query q(t.connection(),
            QStringLiteral("select C.ID_CRED_CLI, R.DOCUMENTO from TB_CRED_CLI C join TB_CONTA_RECEBER R on "
                           "R.ID_CTAREC = C.ID_CTAREC where C.ID_CTAREC = :ID and C.VLR_CREDITO > 0 and "
                           "coalesce(C.VLR_DEBITO, 0) = 0 and coalesce(C.ID_NFVENDA_DEVOL, 0) = 0 order by "
                           "C.ID_CRED_CLI"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    // the advance's receivable carries the credit's key in its document
    for (q.open(); !q.eof(); q.next()) {
        const int chave = int(q.field(0).asInteger());
        // Being linked to the receivable is not enough. On document "C000045-01" credit 45
        // matches, while a credit 46 pointing to the same receivable is passed over.
        if (q.field(1).asString().trimmed() == documentoAdiantamento(chave))
            return chave;
    }
    return 0;
}

// Works in the caller's transaction and never commits. An empty answer means done; after any other
// the caller must roll back, because the receipts may already have been undone when the credit is
// refused.
QString DesfazAdiantamentoCliente(Transaction &t, int idCredCli)
{
    Connection &conexao = t.connection();
    const CreditoClienteLinha lido = leLinha(conexao, &t, idCredCli);
    const QString recusa = recusaEstorno(conexao, &t, lido);
    if (!recusa.isEmpty())
        return recusa;
    // The receipts are found by the receivable's reference and not by its id, so it is read before
    // they are undone.
    const QString referencia = leConta(conexao, &t, lido.idContaReceber).referencia;
    if (!EstornaRecebimentosDaNota(t, referencia, false, true, lido.idCliente, false))
        return QStringLiteral("Não foi possível cancelar a movimentação financeira");
    // the credit taken back by its one writer, which reads the balance under the lock of the customer's
    // row again
    if (LancaCreditoClienteGasto(
            t, lido.idCliente, 0, lido.credito,
            (QStringLiteral("Estorno de crédito \"") + lido.obs + QLatin1Char('"')).left(200)) ==
        kRecusaCreditoCliente)
        return QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!");
    return QString();
}

bool EstornaCreditoCliente(Connection &conexao, int idCredCli, const std::function<bool()> &senha)
{
    // Catches the ECredito of the first balance check, which runs before estornaCredito enters its
    // own try block.
    try {
        return estornaCredito(conexao, idCredCli, senha);
    } catch (const ECredito &erro) {
        informa(erro.mensagem());
        return false;
    }
}

} // namespace tavil::shared
