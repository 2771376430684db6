#include "support/server_database.h"

#include "backoffice/main/database_setup.h"
#include "backoffice/main/update_script.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/firebird_root.h"
#include "support/ledger_check.h"
#include "support/test_end_checks.h"

namespace tavil::test {

namespace db = platform::db;

namespace {

// The client side's Firebird root: one per process (the client library keeps the first), so that a binary
// may start one server after another.
QString RaizDoCliente()
{
    static QTemporaryDir pasta;
    return pasta.path();
}

} // namespace

ServerTestDatabase::ServerTestDatabase()
{
    if (!db::useDataFolderFirebird(RaizDoCliente())) {
        m_error = QStringLiteral("Firebird root of the client folder");
        return;
    }
    m_server = std::make_unique<FirebirdTestServer>();
    if (!m_server->isPrepared() || !m_server->start()) {
        m_error = m_server->error();
        if (m_error.isEmpty())
            m_error = QStringLiteral("the test server did not start");
        return;
    }
    if (!constroi(params(), m_client.filePath(QStringLiteral("script.log"))))
        return;
    m_vigia = std::make_shared<VigiaLivros>(params());
    m_vigia->confere(); // what the build left is where the first test starts
    m_registroVigia = RegistraConferenciaFimDeTeste([vigia = m_vigia] { return vigia->confere(); });
}

bool ServerTestDatabase::constroi(const db::ConnectionParams &p, const QString &log)
{
    try {
        db::createDatabaseFile(p, {16384, /*forcedWrites=*/false});
        db::Connection c(p);
        c.open();
        backoffice::ensureSupportTable(c);
        backoffice::UpdateScript runner(c, QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"), log);
        if (!runner.ExecutaScriptAtualizacao()) {
            m_error = QStringLiteral("db/script.sql failed; see ") + log;
            return false;
        }
    } catch (const db::DbError &e) {
        m_error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

db::ConnectionParams ServerTestDatabase::outroBanco(const QString &arquivo)
{
    db::ConnectionParams p = params();
    p.database = m_server->location(m_server->dataFolder() + QLatin1Char('/') + arquivo);
    return constroi(p, m_client.filePath(arquivo + QStringLiteral(".log"))) ? p : db::ConnectionParams();
}

ServerTestDatabase::~ServerTestDatabase()
{
    if (m_vigia) {
        // a server stopped inside a test: that test is judged on what it left before the server goes
        ConfereAgora([vigia = m_vigia] { return vigia->confere(); });
        RemoveConferenciaFimDeTeste(m_registroVigia);
    }
    if (ok() && m_server)
        ReportaLivros(params(), "server database");
}

db::ConnectionParams ServerTestDatabase::params() const
{
    db::ConnectionParams p;
    p.password = QString::fromLatin1(FirebirdTestServer::kSenhaSysdba);
    if (m_server)
        p.database = m_server->location(m_server->dataFolder() + QStringLiteral("/tavil.fdb"));
    return p;
}

} // namespace tavil::test
