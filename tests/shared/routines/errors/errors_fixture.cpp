/*
 * Builds and takes down the surroundings shared by the error tests: program folder, ini file,
 * database rows, message recorder and program-end hooks. SetUp keeps the previous hooks and notes
 * how many requests the server has already seen; reports() uses that count to separate the
 * requests of one test from earlier ones. TearDown first waits for running reports, then puts the
 * globals back.
 */
#include "errors_fixture.h"

#include <QDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/error_report.h"
#include "support/test_database.h"

using namespace tavil;
namespace db = tavil::platform::db;

test::HttpsStandIn &ErrorsTest::server()
{
    // Created on first use and kept until the process ends, so its request list grows across
    // tests.
    static test::HttpsStandIn s;
    return s;
}

void ErrorsTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(server().isRunning());
    auto &tdb = test::TestDatabase::instance();
    conn = &tdb.connection();
    shared::ConexaoPrincipal = conn;
    platform::setProgramFolder(folder.path());
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("ENDERECO"), server().baseUrl());
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("PROJETO"), QStringLiteral("42"));
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("CHAVE"),
               QStringLiteral("0123456789abcdef0123456789abcdef"));
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("CA_BUNDLE"), server().caBundle());
    iniSetting(QStringLiteral("FB"), QStringLiteral("Database"), tdb.databasePath());

    // The test database is shared through a singleton, so rows left by an earlier test would
    // otherwise mix with the emitter and audit rows expected here.
    tdb.emptyTables({QStringLiteral("TB_FUNC_AUDITORIA_SIS"), QStringLiteral("TB_EMITENTE")});
    db::Query emitente(*conn,
                       QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, :CNPJ)"));
    emitente.param(QStringLiteral("CNPJ")).setString(QStringLiteral("12.345.678/0001-95"));
    emitente.execute();
    db::Query sup(*conn, QStringLiteral("update RDB$SUP set NSE_TAVIL = 'SER-123', SENTRY = 1"));
    sup.execute();

    hook = test::RecordingMessageHook::install();
    m_previousNames = shared::setFonteNomesInterface([] {
        return shared::NomesInterfaceAtiva{QStringLiteral("btnGravar"), QStringLiteral("TFormNFVenda")};
    });
    // The hook must not return as if nothing had happened: throwing leaves the code under test at
    // the point where the program would end, and the test can catch it. The count is raised first
    // because nothing after the throw runs.
    m_previousExit = shared::setEncerramentoImediato([this] {
        ++exits;
        throw ProgramEnded{};
    });
    // Unlike the hook above this one returns, so the caller carries on after asking for the end.
    m_previousTermination = shared::setSolicitacaoTermino([this] { ++terminations; });
    // Baseline for reports(): with 3 requests already listed, only those from index 3 on belong to
    // this test.
    requestsBefore = server().requests().size();
}

void ErrorsTest::TearDown()
{
    // Must come first: a report still under way may need the program folder, the connection and
    // the hooks released below.
    shared::AguardaRelatoriosErro(20000);
    shared::setFonteNomesInterface(m_previousNames);
    // This hook and the next hold a pointer to the fixture, so they must be gone before the object
    // is destroyed.
    shared::setEncerramentoImediato(m_previousExit);
    shared::setSolicitacaoTermino(m_previousTermination);
    hook.reset();
    shared::ConexaoPrincipal = nullptr;
    platform::setProgramFolder(QString());
}

void ErrorsTest::setSentry(int value)
{
    // No where clause: the switch is set on whatever rows RDB$SUP holds.
    db::Query sup(*conn, QStringLiteral("update RDB$SUP set SENTRY = :S"));
    sup.param(QStringLiteral("S")).setInteger(value);
    sup.execute();
}

void ErrorsTest::iniSetting(const QString &section, const QString &key, const QString &value)
{
    platform::IniFile ini(folder.filePath(QStringLiteral("tavil.ini")));
    // A failed write ends this helper only, not the test that called it, though the test is marked
    // as failed.
    ASSERT_TRUE(ini.WriteString(section, key, value));
}

QString ErrorsTest::tmpFolder() const
{
    // Only builds the path and does not create the folder, so tests can take its existence as
    // proof that an event file was written.
    return folder.filePath(QStringLiteral("tmp"));
}

QStringList ErrorsTest::auditRows()
{
    QStringList rows;
    db::Query q(*conn, QStringLiteral(
                           "select ID_AUDTIPO, ID_FUNCIONARIO, BUILD, DESCRICAO from TB_FUNC_AUDITORIA_SIS "
                           "order by ID_AUDITORIA"));
    // Both texts go into one arg() call, which replaces %3 and %4 in a single pass; with separate
    // calls a %4 inside the build text would be filled by the description.
    for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.field(0).asInteger())
                    .arg(q.field(1).asInteger())
                    .arg(q.field(2).asString(), q.field(3).asString());
    return rows;
}

std::vector<test::ReceivedRequest> ErrorsTest::reports()
{
    // Without the wait a report still being sent would be missed, and a test expecting none could
    // pass too early.
    EXPECT_TRUE(shared::AguardaRelatoriosErro(20000));
    const auto all = server().requests();
    // Calling this again returns the same requests once more, plus newer ones. A test that wants
    // only new requests moves requestsBefore forward itself.
    return {all.begin() + qsizetype(requestsBefore), all.end()};
}
