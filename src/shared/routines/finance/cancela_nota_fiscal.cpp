/*
 * Cancels a sale or purchase document and reverses its effects in one transaction.
 * PreparaDocumento runs before that transaction is opened, and the steps then work on the same
 * DocumentoCancelamento, starting with the status and ending with the audit row. Exceptions end in
 * one of two handlers, which roll back only a transaction opened here and answer false. Warnings
 * that need not stop the cancellation are collected and shown after the steps. The observer and
 * the location routine are process-wide and share one mutex.
 */
#include "shared/routines/finance/cancela_nota_fiscal.h"

#include <mutex>
#include <optional>

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/desfaz_documentos_cancelamento.h"
#include "shared/routines/finance/devolucao_fornecedor_contas.h"
#include "shared/routines/finance/documento_cancelamento.h"
#include "shared/routines/finance/estorna_contas_cancelamento.h"
#include "shared/routines/finance/estorna_estoque_cancelamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using namespace cancelamento;

namespace {

const QString kProdutosVendidos = QStringLiteral(
    "Os produtos registrados para essa nota fiscal já possuem lançamentos de venda. \rNão será "
    "permitido o cancelamento.");

// Guards both function objects below; they are copied or swapped under it but called without it.
std::mutex g_mutex;
ObservadorCancelamento g_observador;
DesfazLocaisDocumento g_locais;

// Works on a copy so that the lock is free during the call: an observer that installs another one
// would otherwise block on a mutex its own thread holds. In CancelaNotaFiscal the calls sit inside
// the try block, so a std::exception thrown by the observer cancels like a failed step.
void avisa(EtapaCancelamento etapa)
{
    ObservadorCancelamento observador;
    {
        std::lock_guard trava(g_mutex);
        observador = g_observador;
    }
    if (observador)
        observador(etapa);
}

} // namespace

ObservadorCancelamento InstalaObservadorCancelamento(ObservadorCancelamento observador)
{
    std::lock_guard trava(g_mutex);
    // After the swap the parameter holds the previous observer, which is what gets returned, so a
    // caller can put it back later.
    std::swap(g_observador, observador);
    return observador;
}

DesfazLocaisDocumento InstalaLocaisCancelamento(DesfazLocaisDocumento funcao)
{
    std::lock_guard trava(g_mutex);
    std::swap(g_locais, funcao);
    return funcao;
}

int LocalizaNotaVendaDaCompra(int idNFCompra, Connection *conexao)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    // A read-only transaction of its own, so it can't see what a caller has written but not yet
    // committed elsewhere.
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(c,
            QStringLiteral(
                "select first 1 V.ID_NFVENDA from TB_NFCOMPRA C join TB_FORNECEDOR F on F.ID_FORNEC = "
                "C.ID_FORNEC join TB_NFVENDA V on V.NF_NUMERO = C.NF_NUMERO and V.NF_SERIE = C.NF_SERIE "
                "and V.NF_MODELO = C.NF_MODELO and V.DT_EMISSAO = C.DT_EMISSAO join V_CLIENTES CL on "
                "CL.ID_CLIENTE = V.ID_CLIENTE and CL.CPF_CNPJ = F.CNPJ where C.ID_NFCOMPRA = :ID and not "
                "exists (select 1 from TB_NFE N where N.ID_NFVENDA = V.ID_NFVENDA and N.TIPO = '1') "
                "order by V.ID_NFVENDA"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    // When several sales match, the order by makes "first 1" pick the lowest ID_NFVENDA.
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool CancelaNotaFiscal(int idDocumento, const QString &tabela, int idFuncionario, bool mensagens,
                       bool cancelaContas, Connection *conexao, Transaction *transacao)
{
    // Table and key names come only from this fixed pair.
    const bool venda = tabela == QLatin1String("NFVENDA");
    if (!venda && tabela != QLatin1String("NFCOMPRA"))
        return false;
    Connection &c = ConexaoOuPrincipal(conexao);

    DocumentoCancelamento d;
    d.venda = venda;
    d.id = idDocumento;
    try {
        // Runs before the transaction and the wait cursor exist, so a refusal here has nothing to
        // roll back.
        if (!PreparaDocumento(c, d, mensagens))
            return false;
    } catch (const DbError &erro) {
        RelataErroBanco(QStringLiteral("CancelaNotaFiscal"), erro, &c);
        MostraMensagem(kNaoGravou, MessageKind::Information);
        return false;
    }

    const qint16 funcionario = idFuncionario < 0 ? CodigoFuncionarioLogado : qint16(idFuncionario);
    QStringList avisos;
    // Holds a transaction only when the caller gave none. Each commit or rollback below tests it
    // first, which is what leaves a caller's transaction untouched.
    std::optional<Transaction> t;
    // True only until the status is set; it tells the error handler whether a deadlock struck at
    // the status row or in a later step.
    bool etapaSituacao = true;
    // The hourglass while the transaction runs; messages after it are shown without it.
    std::optional<Ampulheta> cursor;
    cursor.emplace();
    try {
        // the caller's transaction, left open for the caller to end, or one of its own
        Transaction *tx = transacao ? transacao : &t.emplace(c);
        // Comes first because the changed row stays locked until the transaction ends, which keeps
        // a second cancellation from reversing the same stock and accounts. False means there was
        // no row to mark.
        if (!MarcaCancelada(*tx, d)) {
            if (t)
                t->rollback();
            cursor.reset();
            if (mensagens)
                MostraMensagem(kNaoEncontrada, MessageKind::Information);
            return false;
        }
        etapaSituacao = false;
        if (!d.vendasDevolvidas.empty())
            EstornaCreditosDaDevolucao(*tx, d, funcionario);
        avisa(EtapaCancelamento::Situacao);

        if (MoveEstoqueDosItens(d) && !EstornaEstoqueCancelamento(*tx, d))
            Para(kProdutosVendidos);
        avisa(EtapaCancelamento::Estoque);

        // A document that returns sales skips the account, change, wallet and cash reversals
        // whatever cancelaContas says; the message at the end asks the user to make those postings
        // by hand.
        const bool contas = cancelaContas && d.vendasDevolvidas.empty();
        if (contas && d.formaPagamento != 1)
            EstornaContasCancelamento(*tx, d);
        if (contas && d.venda) {
            EstornaTrocoCancelamento(*tx, d);
            EstornaCarteiraCancelamento(*tx, d);
            // a return to the supplier gives the purchases it returned the payables it cancelled
            if (!DevolveContasCanceladasPelaDevolucao(*tx, d.id)) {
                // Takes the reason left by the failed posting, with a general text when there is
                // none.
                const QString motivo = UltimoErroFinanceiro();
                ParaComAviso(motivo.isEmpty() ? kFalhaContas : motivo);
            }
        }
        avisa(EtapaCancelamento::Contas);

        if (contas && d.formaPagamento != 1 && d.venda && d.pontoDeVenda)
            EstornaCaixaCancelamento(*tx, d);
        avisa(EtapaCancelamento::Caixa);

        DesfazDocumentosCancelamento(*tx, d, avisos);
        avisa(EtapaCancelamento::Documentos);

        if (d.venda && d.idCliente > 0) {
            TDados_NF nota;
            nota.id_NFVenda = d.id;
            nota.NF_Numero = QString::number(d.numero);
            nota.NF_Serie = d.serie;
            nota.NF_Modelo = d.modelo;
            // A document the authority cancelled is cancelled in the books whatever its cash-back does: the
            // take-back's own rows are undone (its savepoint) and its failure is reported after the commit.
            const bool autorizada = d.modelo == QLatin1String("55") || d.modelo == QLatin1String("65") ||
                                    d.modelo == QLatin1String("59");
            try {
                TCashbackCliGravacao::Anula_CashbackCli_Venda(nota, QStringLiteral("Cancelamento"), tx);
            } catch (const ECashback &erro) {
                if (!autorizada)
                    Para(erro.message());
                avisos << erro.message();
            } catch (const DbError &erro) {
                // A deadlock or a lost connection spoils the whole transaction and not just the
                // cash-back, so even an authorised document goes to the outer handler. Other
                // database errors become a warning for models 55, 65 and 59.
                if (!autorizada || erro.isDeadlock() || erro.isLostConnection())
                    throw;
                avisos << QStringLiteral("Não foi possível estornar o Cashback gerado pela venda.");
            }
        }
        avisa(EtapaCancelamento::Cashback);

        DesfazLocaisDocumento locais;
        {
            std::lock_guard trava(g_mutex);
            locais = g_locais;
        }
        // An empty function passes the step over; false becomes an exception, so the steps before
        // it are undone too.
        if (locais && !locais(*tx, d.id, d.venda))
            throw DbError(kNaoGravou);
        avisa(EtapaCancelamento::Locais);

        // Written in the same transaction as the last step, so a cancellation can't be committed
        // without its audit row, nor an audit row stay behind after a rollback.
        if (!GravaAuditoria(c, QStringLiteral("Cancelamento ") + tabela + QLatin1Char(' ') + d.textoDocumento,
                            QString(), kAuditoriaCancelamento, funcionario, tx))
            throw DbError(kNaoGravou);
        avisa(EtapaCancelamento::Auditoria);
        if (t)
            t->commit();
    } catch (const std::exception &erro) {
        cursor.reset();
        // Null for an exception that isn't a database error; such a failure shows the general
        // message but is not passed to RelataErroBanco.
        const auto *erroBanco = dynamic_cast<const DbError *>(&erro);
        try {
            // Rolled back before JaCancelada looks at the document and before a message opens, so
            // no lock is held while the user reads.
            if (t && t->isActive())
                t->rollback();
        } catch (const DbError &) {
            // The server already dropped the transaction (a lost connection): nothing stays.
        }
        // Another station cancelled the document first: its row was locked and changed.
        if (etapaSituacao && erroBanco && erroBanco->isDeadlock() && JaCancelada(c, d)) {
            if (mensagens)
                MostraMensagem(kNaoEncontrada, MessageKind::Information);
            return false;
        }
        if (erroBanco)
            RelataErroBanco(QStringLiteral("CancelaNotaFiscal"), *erroBanco, &c);
        MostraMensagem(kNaoGravou, MessageKind::Information);
        return false;
    } catch (const FalhaCancelamento &falha) {
        cursor.reset();
        try {
            if (t && t->isActive())
                t->rollback();
        } catch (const DbError &) {
        }
        // A failure without text ends silently, with only the false answer.
        if (!falha.mensagem.isEmpty())
            MostraMensagem(falha.mensagem, falha.tipo);
        return false;
    }

    cursor.reset();
    // Shown once no step can fail any more. With a caller's transaction this is still before the
    // caller's commit.
    for (const QString &aviso : avisos)
        MostraMensagem(aviso, MessageKind::Information);
    if (!d.vendasDevolvidas.empty())
        MostraMensagem(
            QStringLiteral("Exclusão de nota fiscal de devolução.\r\rApós a exclusão, efetue manualmente o "
                           "lançamento no movimento diário e no contas a receber."),
            MessageKind::Information);
    if (mensagens)
        MostraMensagem(QStringLiteral("Nota Fiscal cancelada com sucesso."), MessageKind::Information);
    return true;
}

} // namespace tavil::shared
