#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

// Generator keys and statements that retry after a deadlock.
namespace tavil::shared {

// The generator's value after adding `incremento` (0 reads the current value without consuming one),
// read as a 32-bit key. The generator name comes from the code ("GEN_TB_CLIENTE_ID"). Errors (a missing
// generator, a value past the 32-bit range, which is never wrapped into another key) go to the caller.
int GeraNovoCodigo(platform::db::Connection &conexao, const QString &gerador, int incremento = 1);
// The same, read in `transacao` (active), so that a save taking a key per row starts no transaction for
// each. The generator stands outside every transaction: the value stays taken whether `transacao` commits
// or rolls back, as when it is read in a transaction of its own.
int GeraNovoCodigo(platform::db::Transaction &transacao, const QString &gerador, int incremento = 1);
// In `transacao` when one is given, else in a transaction of its own on `conexao`.
int GeraNovoCodigo(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                   const QString &gerador, int incremento = 1);

// Executes the query's statement; after an error that names a deadlock (the text holds "DEADLOCK" in any
// case) it waits `pausaMs` and tries again, at most `retentativas` more times. In a transaction whose lock
// waits are bounded, a wait that ran out on a row another station still holds (EsperaTravaEsgotada) has
// waited the bound and is raised as it came, codes kept. Any other
// error, or a deadlock after the last try, is raised again as a plain DbError with the same text (no engine
// codes).
// The pauses go through platform::sleepFor.
void ExecSQLComRetentativa(platform::db::Query &query, int pausaMs, int retentativas);

// Executes the query's statement in a read-committed transaction of its own on the query's connection,
// with 100 retries 50 ms apart, and commits it (rolled back when the statement fails). The query's own
// transaction setting is restored afterwards.
void ExecSQLTransacaoPropria(platform::db::Query &query);

} // namespace tavil::shared
