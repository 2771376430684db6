#pragma once

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

// The back office's data module: the main connection, the shared read-only read-committed transaction
// and a scratch query. One instance per program, created at start-up and alive until the program ends.
// The connection stays closed until the start-up configures and opens it with ConfiguraConexaoBanco.
class TDM
{
public:
    TDM();
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // User SYSDBA, the default administrator password (setting), read-committed transactions.
    platform::db::Connection SQLConnPrincipal;
    // Read only, read committed; started when first used.
    platform::db::Transaction FDTransactionRead;
    // Scratch query for one-off reads on the main connection.
    platform::db::Query QTEMP;

    // Leaves the connection closed and sets the isolations to read committed; errors are ignored.
    void DataModuleCreate();
};

// Points ConexaoPrincipal and TransacaoLeitura at the data module's connection and read transaction
// (the first thing each program's start-up does).
void DefineGlobaisBanco(TDM &dm);

// The connection part of every program's start-up: sets the globals, then configures and opens the main
// connection from the program folder's tavil.ini (user "SYSDBA", section "FB", key "DATABASE"; a failure
// is shown and ends the program).
void ConectaBancoPrincipal(TDM &dm);

} // namespace tavil::shared
