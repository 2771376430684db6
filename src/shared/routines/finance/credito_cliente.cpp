/*
 * Writes store-credit postings and reads the balances of the customers' and the suppliers'
 * ledgers. A LivroCredito names the view and the person's table, so one set of read functions
 * serves both ledgers and the customer's methods only pass kLivroCreditoCliente. The reads build
 * on each other: the view's raw balance, then the same with negatives cut to 0, then that one
 * under a row lock. Code about to spend credit needs the locked read and its posting in one
 * transaction.
 */
#include "shared/routines/finance/credito_cliente.h"

#include <memory>

#include <QDateTime>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// The text is held twice: as UTF-8 for what(), and as a QString for showing it without converting
// back.
ECredito::ECredito(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

namespace {

// An explicit connection wins over the transaction's, so a caller that sets both must give a pair
// that belongs together.
Connection &conexaoDe(Connection *conexao, Transaction *transacao)
{
    if (conexao)
        return *conexao;
    if (transacao)
        return transacao->connection();
    return ConexaoOuPrincipal(nullptr);
}

// At 0 the parameter is left without a value, which stores null: no link, rather than a link to
// key 0.
void setInteiroOuNulo(Query &q, const QString &nome, int valor)
{
    if (valor != 0)
        q.param(nome).setInteger(valor);
}

} // namespace

int TCredCliGravacao::GravaDadosCredCli()
{
    if (!NovaTransacao && !transacao)
        throw ECredito(QStringLiteral("O crédito do cliente só pode ser gravado numa transação."));
    // With NovaTransacao the caller's transaction is ignored even when set; without it,
    // `conection` is.
    Connection &conexao = NovaTransacao ? conexaoDe(conection, nullptr) : transacao->connection();

    std::unique_ptr<Transaction> propria;
    Transaction *t = transacao;
    if (NovaTransacao) {
        propria = std::make_unique<Transaction>(conexao);
        t = propria.get();
    }
    // The key stays in the object even when the statement below fails. A key set by the caller
    // rewrites that posting as a whole, its date included.
    if (id_cred_cli == 0)
        id_cred_cli = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CRED_CLI_ID"), 1);

    Query q(
        conexao,
        QStringLiteral("update or insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, "
                       "DATA, OBS, ID_CTAREC, ID_NFVENDA_DEVOL, ID_NFVENDA_TROCO) values (:ID_CRED_CLI, "
                       ":ID_CLIENTE, :VLR_CREDITO, :VLR_DEBITO, :DATA, :OBS, :ID_CTAREC, :ID_NFVENDA_DEVOL, "
                       ":ID_NFVENDA_TROCO) matching (ID_CRED_CLI)"),
        t);
    q.param(QStringLiteral("ID_CRED_CLI")).setInteger(id_cred_cli);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(id_cliente);
    q.param(QStringLiteral("VLR_CREDITO")).setCurrency(vlr_credito);
    q.param(QStringLiteral("VLR_DEBITO")).setCurrency(vlr_debito);
    q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
    q.param(QStringLiteral("OBS")).setString(obs.left(200));
    setInteiroOuNulo(q, QStringLiteral("ID_CTAREC"), id_ctarec);
    q.param(QStringLiteral("ID_NFVENDA_DEVOL")).setInteger(id_nfvenda);
    setInteiroOuNulo(q, QStringLiteral("ID_NFVENDA_TROCO"), id_nfvenda_troco);
    q.execute();
    // The caller's transaction stays open here, so its posting can still be undone with the rest
    // of its work.
    if (propria)
        propria->commit();
    return id_cred_cli;
}

Currency SaldoVisaoCredito(const LivroCredito &livro, int id, Connection &conexao, Transaction *transacao)
{
    try {
        // Identifiers cannot be bound as parameters, so the view and its key column go into the
        // text from the ledger's constants; the id is bound.
        Query q(conexao,
                QStringLiteral("select SALDO from %1 where %2 = :ID")
                    .arg(QLatin1String(livro.visao), QLatin1String(livro.chaveVisao)),
                transacao);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
    } catch (const DbError &) {
        throw ECredito(QString::fromUtf8(livro.falhaLeitura));
    }
}

Currency SaldoLivroCredito(const LivroCredito &livro, int id, Connection &conexao, Transaction *transacao)
{
    const Currency saldo = SaldoVisaoCredito(livro, id, conexao, transacao);
    // A view balance of -12.50 gives 0 and one of 30.00 gives 30.00, so callers can subtract from
    // the result without meeting an older debt.
    return saldo > Currency() ? saldo : Currency();
}

Currency SaldoLivroCreditoTravado(const LivroCredito &livro, int id, Transaction &transacao)
{
    // The lock has to come before the read. With a balance of 100 and two stations spending 80
    // each, the second waits here and then reads 20 instead of 100.
    financeiro::TravaTitulo(transacao, QString::fromLatin1(livro.tabelaPessoa),
                            QString::fromLatin1(livro.chavePessoa), id, [] { return false; });
    return SaldoLivroCredito(livro, id, transacao.connection(), &transacao);
}

Currency TCredCliGravacao::GetSaldoClienteCurr() const
{
    return SaldoLivroCredito(kLivroCreditoCliente, id_cliente, conexaoDe(conection, transacao), transacao);
}

Currency TCredCliGravacao::SaldoClienteTravado(int idCliente, Transaction &transacao)
{
    return SaldoLivroCreditoTravado(kLivroCreditoCliente, idCliente, transacao);
}

QString TCredCliGravacao::GetSaldoCliente() const
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), GetSaldoClienteCurr());
}

bool ConfirmaEstornoCredito(const QString &obs, const std::function<bool()> &senha)
{
    if (CaixaMensagem(
            QStringLiteral("Tem certeza que deseja estornar o crédito \"") + obs + QStringLiteral("\"?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // A missing `senha` counts as a refusal; calling an empty std::function would throw.
    return senha && senha();
}

} // namespace tavil::shared
