#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// The main connection and the shared read-only, read-committed transaction. Each program's start-up
// points them at its data module's SQLConnPrincipal and FDTransactionRead before any database work.
// Only the main thread uses them; worker threads pass connections of their own.
extern platform::db::Connection *ConexaoPrincipal;
extern platform::db::Transaction *TransacaoLeitura;

// The database user when a caller of ConfiguraConexaoBanco gives none ("SYSDBA" once the main window
// exists).
extern QString UsuarioBanco;

// `conexao`, or ConexaoPrincipal when it is null. Throws DbError when both are missing.
platform::db::Connection &ConexaoOuPrincipal(platform::db::Connection *conexao);

} // namespace tavil::shared
