/*
 * Builds two tools for writing rows: integer keys drawn from database generators, and statements
 * repeated when they meet a deadlock. The three public GeraNovoCodigo overloads differ only in the
 * connection and transaction they hand to one private helper, which runs GEN_ID through a
 * short-lived query and checks the range. ExecSQLTransacaoPropria wraps ExecSQLComRetentativa in a
 * local transaction, lending that transaction to the caller's query for the duration of the call.
 */
#include "shared/routines/db/generator_keys.h"

#include <limits>

#include "platform/core/sleeper.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_names.h"

namespace tavil::shared {

using platform::db::DbError;

namespace {

int geraNovoCodigo(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                   const QString &gerador, int incremento)
{
    auto query = CriaQuery(conexao);
    if (transacao)
        query->setTransaction(transacao);
    // The generator is an identifier, which SQL cannot take as a bound value, so it is joined into
    // the text through NomeSql.
    query->setSql(QStringLiteral("select GEN_ID(%1, %2) as NOVOCODIGO from RDB$DATABASE")
                      .arg(NomeSql(gerador))
                      .arg(incremento));
    query->open();
    // Read as 64 bits so that the check sees the whole value: 2147483647 is returned, 2147483648
    // raises. The generator has already moved by then, and a rollback does not move it back.
    const qint64 valor = query->field(QStringLiteral("NOVOCODIGO")).asInt64();
    if (valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("O gerador %1 chegou a %2, fora da faixa dos códigos (até %3).")
                          .arg(gerador)
                          .arg(valor)
                          .arg(std::numeric_limits<int>::max()));
    return int(valor);
}

} // namespace

int GeraNovoCodigo(platform::db::Connection &conexao, const QString &gerador, int incremento)
{
    return geraNovoCodigo(conexao, nullptr, gerador, incremento);
}

int GeraNovoCodigo(platform::db::Transaction &transacao, const QString &gerador, int incremento)
{
    return geraNovoCodigo(transacao.connection(), &transacao, gerador, incremento);
}

int GeraNovoCodigo(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                   const QString &gerador, int incremento)
{
    return geraNovoCodigo(conexao, transacao, gerador, incremento);
}

void ExecSQLComRetentativa(platform::db::Query &query, int pausaMs, int retentativas)
{
    // The first run is number 0, so retentativas = 2 allows three executions with two pauses
    // between them.
    for (int tentativa = 0;; ++tentativa) {
        try {
            query.execute();
            return;
        } catch (const DbError &erro) {
            // A wait that ran out on a row another station still holds already waited the transaction's
            // bound: it is not waited again.
            const platform::db::Transaction *t = query.transaction();
            if (t && t->options().wait && t->options().lockTimeout > 0 &&
                EsperaTravaEsgotada(query.connection(), erro))
                throw;
            // The test for another try reads the message text, not an engine code.
            if (!erro.contains(QStringLiteral("DEADLOCK")) || tentativa >= retentativas)
                throw DbError(erro.message());
        }
        platform::sleepFor(std::chrono::milliseconds(pausaMs));
    }
}

void ExecSQLTransacaoPropria(platform::db::Query &query)
{
    platform::db::Transaction *anterior = query.transaction();
    platform::db::TransactionOptions opcoes;
    opcoes.isolation = platform::db::Isolation::ReadCommitted;
    platform::db::Transaction transacao(query.connection(), opcoes);
    query.setTransaction(&transacao);
    try {
        // At most 101 executions, with about 5 seconds of pauses in total.
        ExecSQLComRetentativa(query, 50, 100);
        // Restored before the commit, so that the caller's query does not keep a pointer to the
        // local transaction, even when the commit raises.
        query.setTransaction(anterior);
        transacao.commit();
    } catch (...) {
        query.setTransaction(anterior);
        throw;
    }
}

} // namespace tavil::shared
