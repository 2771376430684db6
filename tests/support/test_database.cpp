#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "backoffice/main/database_setup.h"
#include "backoffice/main/update_script.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "support/database_restore.h"
#include "support/ledger_check.h"
#include "support/test_end_checks.h"

namespace tavil::test {

using namespace platform::db;

struct TestDatabase::Impl
{
    std::unique_ptr<QTemporaryDir> dir; // the first database's
    std::unique_ptr<Connection> shared;
};

namespace {

TestDatabase *g_instance = nullptr;
TestDatabase *g_second = nullptr;
TestDatabaseOptions g_options;

[[noreturn]] void buildFailed(const QString &folder, const QString &message)
{
    QFile log(backoffice::UpdateScript::logFileIn(folder));
    const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    ADD_FAILURE() << "test database: " << message.toStdString() << "\n" << logText.toStdString();
    throw std::runtime_error("the test database could not be built");
}

// Closes the connections and removes the folder after the last test, before the client library ends.
class TearDownEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (g_second) {
            ReportaLivros(g_second->params(), "second database");
            g_second->tearDown();
        }
        if (g_instance) {
            ReportaLivros(g_instance->params(), "test database");
            g_instance->tearDown();
        }
    }
};

// From now on every test ends with a look at what it did to the books (ledger_check.h).
// Watches the books of `banco` after every test; answers what to call once the database was put back (the
// books it meets then are where the next test starts).
std::function<void()> vigiaLivros(const ConnectionParams &banco)
{
    auto vigia = std::make_shared<VigiaLivros>(banco);
    vigia->confere(); // what the build left is where the first test starts
    RegistraConferenciaFimDeTeste([vigia] { return vigia->confere(); });
    return [vigia] { vigia->recomeca(); };
}

} // namespace

void TestDatabase::configure(const TestDatabaseOptions &options)
{
    g_options = options;
}

TestDatabase &TestDatabase::instance()
{
    static TestDatabase db(nullptr);
    return db;
}

TestDatabase &TestDatabase::second()
{
    static TestDatabase db(&instance());
    return db;
}

TestDatabase::TestDatabase(const TestDatabase *first) : d(std::make_unique<Impl>())
{
    const QString script = QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql");
    if (first) { // same engine root; the database file, script log and settings in a sub-folder
        m_folder = first->folder() + QStringLiteral("/empresa2");
        if (!QDir().mkpath(m_folder))
            throw std::runtime_error("could not create the second data folder");
        try {
            createDatabaseFile(params(), {16384, g_options.forcedWrites});
            Connection connection(params());
            connection.open();
            backoffice::ensureSupportTable(connection);
            backoffice::UpdateScript runner(connection, script,
                                            backoffice::UpdateScript::logFileIn(m_folder));
            if (!runner.ExecutaScriptAtualizacao())
                buildFailed(m_folder, QStringLiteral("the build script failed"));
        } catch (const DbError &e) {
            buildFailed(m_folder, e.message());
        }
        g_second = this;
        DatabaseRestore::Watch(*this, vigiaLivros(params()));
        return;
    }
    d->dir = std::make_unique<QTemporaryDir>();
    if (!d->dir->isValid())
        throw std::runtime_error("could not create the temporary data folder");
    m_folder = d->dir->path();
    if (g_options.cachePages > 0) {
        platform::IniFile ini(m_folder + QStringLiteral("/tavil.ini"));
        if (!ini.WriteString(QStringLiteral("FB"), QStringLiteral("DATABASE"), databasePath()) ||
            !ini.WriteInteger(QStringLiteral("FB"), QStringLiteral("CACHE_PAGINAS"), g_options.cachePages))
            throw std::runtime_error("could not write the data folder's tavil.ini");
    }
    const backoffice::DataFolderSetup setup =
        backoffice::setUpDataFolder(m_folder, script, QString(), g_options.forcedWrites);
    if (!setup.ok)
        buildFailed(m_folder, setup.message);
    g_instance = this;
    ::testing::AddGlobalTestEnvironment(new TearDownEnvironment);
    DatabaseRestore::Watch(*this, vigiaLivros(params()));
}

TestDatabase::~TestDatabase()
{
    tearDown();
}

void TestDatabase::tearDown()
{
    if (!d)
        return;
    d->shared.reset();
    d.reset();
    if (g_second == this)
        g_second = nullptr;
    else
        g_instance = nullptr;
}

QString TestDatabase::databasePath() const
{
    return m_folder + QStringLiteral("/tavil.fdb");
}

ConnectionParams TestDatabase::params() const
{
    ConnectionParams p;
    p.database = databasePath();
    return p;
}

std::unique_ptr<Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<Connection>(params());
    c->open();
    return c;
}

Connection &TestDatabase::connection()
{
    if (!d)
        throw std::runtime_error("the test database was already removed");
    if (!d->shared)
        d->shared = connect();
    else if (!d->shared->isConnected())
        d->shared->open();
    return *d->shared;
}

void TestDatabase::emptyTables(const QStringList &tables)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    Connection &c = connection();
    // A fixture emptying the ledger (its tear-down, or a table test between its cases) would take away what
    // the test left in the books: the test is judged on them first.
    for (const QString &table : tables)
        if (table.compare(QLatin1String("TB_MOVDIARIO"), Qt::CaseInsensitive) == 0) {
            ConfereAntesDeDesfazer();
            break;
        }
    for (const QString &table : tables) {
        if (!identifier.match(table).hasMatch())
            throw DbError(QStringLiteral("Nome de tabela inválido: %1").arg(table));
        // A table already empty is left alone: nothing is written, so no copy of the database is put back
        // before the next test on its account (database_restore.h).
        Query linha(c, QStringLiteral("select first 1 1 from %1").arg(table));
        linha.open();
        if (linha.eof())
            continue;
        linha.close();
        c.executeImmediate(QStringLiteral("delete from %1").arg(table));
    }
}

bool TestDatabase::waitForRunningStatement(const QString &sqlFragment, int statements,
                                           int timeoutSeconds) const
{
    const auto observer = connect();
    const QDeadlineTimer deadline(std::chrono::seconds{timeoutSeconds});
    while (!deadline.hasExpired()) {
        // A new transaction each time, so the monitoring snapshot is fresh.
        platform::db::Query q(*observer,
                              QStringLiteral("select count(*) from MON$STATEMENTS s where s.MON$STATE = 1 "
                                             "and s.MON$ATTACHMENT_ID <> current_connection "
                                             "and s.MON$SQL_TEXT containing :TEXTO"));
        q.param(QStringLiteral("TEXTO")).setString(sqlFragment);
        q.open();
        if (q.field(0).asInteger() >= statements)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace tavil::test
