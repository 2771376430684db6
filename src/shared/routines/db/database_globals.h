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

// `conexao`, or the calling thread's own connection (TConexaoDaThread), or ConexaoPrincipal when it is null.
// Throws DbError when all are missing.
platform::db::Connection &ConexaoOuPrincipal(platform::db::Connection *conexao);

// While alive, routines that fall back on the main connection use `conexao` on the calling thread: a worker
// thread that runs the same routines as the main window (the issuer's range and monitor) never touches
// the main thread's connection.
class TConexaoDaThread
{
public:
    explicit TConexaoDaThread(platform::db::Connection &conexao);
    ~TConexaoDaThread();
    TConexaoDaThread(const TConexaoDaThread &) = delete;
    TConexaoDaThread &operator=(const TConexaoDaThread &) = delete;

private:
    platform::db::Connection *m_anterior;
};

} // namespace tavil::shared
