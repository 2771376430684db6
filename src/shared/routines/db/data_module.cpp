/*
 * Owns the program's main connection with its read transaction and scratch query, and makes them
 * reachable through the globals. ConectaBancoPrincipal sets those globals first and opens the
 * connection after, so code run during the opening already finds them. The destructor withdraws
 * them before closing anything.
 */
#include "shared/routines/db/data_module.h"

#include "shared/routines/db/connection_setup.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {
// Builds the parameters before any member exists, since the connection is the first member
// constructed and the transaction and query are then bound to it.
platform::db::ConnectionParams parametrosIniciais()
{
    platform::db::ConnectionParams p;
    p.user = QStringLiteral("SYSDBA");
    p.password = LeConfiguracaoSistema().senhaAdministradorPadrao;
    return p;
}
} // namespace

TDM::TDM()
    : SQLConnPrincipal(parametrosIniciais()),
      FDTransactionRead(SQLConnPrincipal, platform::db::TransactionOptions::readOnlyCommitted(),
                        platform::db::Transaction::StartLater),
      QTEMP(SQLConnPrincipal)
{
    DataModuleCreate();
}

TDM::~TDM()
{
    // The globals are cleared only if they still point at this instance; those set for another one
    // stay.
    if (ConexaoPrincipal == &SQLConnPrincipal) {
        ConexaoPrincipal = nullptr;
        TransacaoLeitura = nullptr;
    }
    // The query closes before the connection it reads from.
    QTEMP.close();
    SQLConnPrincipal.close();
}

void TDM::DataModuleCreate()
{
    try {
        SQLConnPrincipal.close();
        SQLConnPrincipal.params().defaultTransaction.isolation = platform::db::Isolation::ReadCommitted;
        // The options are replaced only while the transaction is not running.
        if (!FDTransactionRead.isActive()) {
            platform::db::TransactionOptions leitura = platform::db::TransactionOptions::readOnlyCommitted();
            FDTransactionRead.setOptions(leitura);
        }
    } catch (...) {
    }
}

void DefineGlobaisBanco(TDM &dm)
{
    ConexaoPrincipal = &dm.SQLConnPrincipal;
    TransacaoLeitura = &dm.FDTransactionRead;
    // a station without the installation's key never makes one of its own for a database that has one
    InstalaVerificacaoBancoPrincipal();
}

void ConectaBancoPrincipal(TDM &dm)
{
    DefineGlobaisBanco(dm);
    ConfiguraConexaoBanco(dm.SQLConnPrincipal, QStringLiteral("SYSDBA"),
                          LeConfiguracaoSistema().senhaAdministradorPadrao, QString(),
                          QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true);
}

} // namespace tavil::shared
