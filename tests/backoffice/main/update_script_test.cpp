/*
 * Feeds small update scripts to UpdateScript and checks what they leave behind: the rows, the
 * build stored in RDB$SUP, and the error log. A script is cut into sections by headers such as
 * [2024.001.50] and into statements by ";;". A section runs when its header is newer than the
 * stored build, and the build is stored as its statements run, so a second run finds nothing to
 * do. The fixture works on the shared test database and puts the build back afterwards, while the
 * rich-text conversions get a database of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "backoffice/main/database_setup.h"
#include "backoffice/main/update_script.h"
#include "platform/core/message_hook.h"
#include "platform/db/database_file.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/browse/module_rights.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::platform::db;
using backoffice::UpdateScript;

namespace {

// Gives each test an empty T_RUN, a temporary folder for script and log, and a connection separate
// from the shared one.
class UpdateScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = test::TestDatabase::instance().connect();
        // Read before a test can change it, because TearDown has to store this value again.
        buildAtStart = build();
        // "recreate" also replaces a T_RUN left behind by a run that was cut short.
        conn->executeImmediate(QStringLiteral("recreate table T_RUN (ID integer, TXT varchar(20))"));
    }
    void TearDown() override
    {
        // The shared database outlives the test, and a build left at a test's value would change
        // which sections later runs execute.
        setBuild(buildAtStart);
        conn->executeImmediate(QStringLiteral("drop table T_RUN"));
    }

    // Has no where clause: the table is treated as holding one row, and build() likewise reads the
    // first row only.
    void setBuild(const QString &build)
    {
        Query q(*conn, QStringLiteral("update RDB$SUP set BUILD_BD = :B"));
        q.param("B").setString(build);
        q.execute();
    }
    QString build()
    {
        Query q(*conn, QStringLiteral("select BUILD_BD from RDB$SUP"));
        q.open();
        return q.field(0).asString();
    }
    // One text per row in ID order, with the "=" part left out when TXT is null: "2" for a row
    // without text, "3=2024.001.50" for one with it.
    QStringList rows()
    {
        QStringList out;
        Query q(*conn, QStringLiteral("select ID, TXT from T_RUN order by ID"));
        for (q.open(); !q.eof(); q.next())
            out << (q.field(0).asString() +
                    (q.field(1).isNull() ? QString() : QLatin1Char('=') + q.field(1).asString()));
        return out;
    }
    // Uses one file name for all scripts of a test and truncates it, so a shorter script leaves no
    // tail of a longer one. The file is closed on return, which puts the whole text on disk before
    // the runner opens it.
    QString writeScript(const QString &text)
    {
        const QString path = dir.filePath(QStringLiteral("script.sql"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return path;
    }
    // A log that was never created reads as an empty text, so comparing with an empty string means
    // "no error logged" in both cases.
    QString log()
    {
        QFile f(dir.filePath(QStringLiteral("supporttavil.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Builds a new runner each time, so what one run passes to the next goes through the database
    // and the files alone. The log path stays the same within a test.
    bool run(const QString &script)
    {
        UpdateScript runner(*conn, writeScript(script), dir.filePath(QStringLiteral("supporttavil.log")));
        return runner.ExecutaScriptAtualizacao();
    }

    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    QString buildAtStart;
};

TEST(VersaoScriptMaisNova, ComparesYearAndBuildDigits)
{
    struct Case
    {
        const char *header;
        const char *current;
        bool newer;
    };
    // The year outweighs the rest: 2025.000.01 is newer than 2024.999.99. An equal build is not
    // newer, which keeps a finished section from running twice.
    const Case cases[] = {
        {"[2024.001.50]", "2024.001.49", true},
        {"[2024.001.49]", "2024.001.49", false},
        {"[2024.001.48]", "2024.001.49", false},
        {"[2025.000.01]", "2024.999.99", true},
        {"[2023.999.99]", "2024.000.00", false},
        {"[2024.01.50]", "2000.000.00", false}, // 10 characters: never newer
        {"[2024.0001.50]", "2000.000.00", false},
        {"[2024.001.50]", "", true},                 // no build yet: older than every section
        {"[2024.001.50]", "versao", true},           // malformed: the same
        {"[abcd.001.50]", "", false},                // not a build number
        {"  [2024.001.50]  ", "2024.001.49", false}, // the caller trims the line first
    };
    // Never opened: the comparison works on the two texts and needs no database.
    Connection unused;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        UpdateScript runner(unused, QString(), QString());
        EXPECT_EQ(runner.VersaoScriptMaisNova(QString::fromLatin1(c.header), QString::fromLatin1(c.current)),
                  c.newer);
    }
}

TEST_F(UpdateScriptTest, RunsOnlyNewerSectionsAndRecordsTheBuildAfterEachStatement)
{
    // Placed between the script's first two headers, so that the first section is already done and
    // the next one is due.
    setBuild(QStringLiteral("2024.001.49"));
    const QString script =
        QStringLiteral("insert into T_RUN (ID)\n" // before the first header: sent with the first statement
                       "[2024.001.49]\n"
                       "insert into T_RUN (ID) values (1);;\n" // the database already has this build
                       "[2024.001.50]\n"
                       "// a comment\n"
                       "\n"
                       "values (2)\n"
                       ";;\n" // ";;" alone ends the statement
                       "insert into T_RUN (ID, TXT) select 3, BUILD_BD from RDB$SUP;;\n"
                       "[2024.01.51]\n" // 10 characters: skipped
                       "insert into T_RUN (ID) values (4);;\n"
                       "  [2024.001.52]  \n"
                       "create or alter procedure P_RUN (X integer) as\n"
                       "begin\n"
                       "  insert into T_RUN (ID) values (:X);\n"
                       "end;;\n"
                       "execute procedure P_RUN(5);;\n"
                       "drop procedure P_RUN;;\n");
    // From build 49, section 49 is skipped. In section 50 the insert begun above the first header
    // is completed by "values (2)", across the comment and the blank line, and gives row 2.
    // Section 52 creates a procedure whose body holds a single ";", which does not end the
    // statement, and calling it adds row 5.
    EXPECT_TRUE(run(script));
    // Row 3 read the build recorded after the section's first statement.
    EXPECT_EQ(rows(),
              QStringList({QStringLiteral("2"), QStringLiteral("3=2024.001.50"), QStringLiteral("5")}));
    // The last valid header decides the build. The malformed [2024.01.51] neither ran its insert
    // of row 4 nor left its number.
    EXPECT_EQ(build(), QStringLiteral("2024.001.52"));
    EXPECT_EQ(log(), QString());

    // Run again: nothing is newer, nothing runs.
    EXPECT_TRUE(run(script));
    // The stored build now equals the newest header, so the count stays at three and no row is
    // inserted twice.
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(UpdateScriptTest, FailureIsLoggedAndStopsLaterSectionsUntilTheNextRun)
{
    setBuild(QStringLiteral("2024.001.49"));
    const QString script = QStringLiteral("[2024.001.50]\n"
                                          "insert into T_RUN (ID) values (10);;\n"
                                          "insert into TABELA_INEXISTENTE\n"
                                          "values (1);;\n"
                                          "insert into T_RUN (ID) values (11);;\n"
                                          "[2024.001.51]\n"
                                          "insert into T_RUN (ID) values (12);;\n");
    // One failed statement is enough to make the whole run return false.
    EXPECT_FALSE(run(script));
    // Row 11 comes after the failed insert in the same section, so a failure does not stop the
    // section it happens in. Row 12 belongs to the next section and must be absent.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("10"), QStringLiteral("11")}));
    // The section counts as done despite its error, so its failed statement is not tried again.
    EXPECT_EQ(build(), QStringLiteral("2024.001.50"));

    const QString text = log();
    // Date and time vary, so only their form is checked, and [^#]* takes whatever the engine adds
    // after the table name. The anchors at both ends make the log exactly one entry: row 10 and
    // row 11 must leave no trace in it.
    static const QRegularExpression entry(QStringLiteral(
        "^\\{\\d{2}/\\d{2}/\\d{4},\\d{2}:\\d{2}\\}\n"
        "insert into TABELA_INEXISTENTE\nvalues \\(1\\)\n"
        "\n"
        "----> BUILD EXECUTADO: 2024\\.001\\.50\n"
        "### ERRO AO EXECUTAR ESSE COMANDO ###\n"
        "### Dynamic SQL Error\nSQL error code = -204\nTable unknown\nTABELA_INEXISTENTE\n[^#]*###\n"
        "\n$"));
    EXPECT_TRUE(entry.match(text).hasMatch()) << text.toStdString();

    // The failed section is recorded: the next run goes on with the following one only.
    EXPECT_TRUE(run(script));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    // Having stored 50, the second run starts at 51 and inserts row 12 alone. Running section 50
    // again would have doubled rows 10 and 11.
    EXPECT_EQ(build(), QStringLiteral("2024.001.51"));
    EXPECT_EQ(log(), text); // nothing new logged
}

TEST_F(UpdateScriptTest, ClosedConnectionMakesEveryStatementFailAndBeLogged)
{
    // Has the parameters of a working connection but is never opened, so the statement fails
    // although its SQL is valid.
    Connection closed(conn->params());
    UpdateScript runner(closed, writeScript(QStringLiteral("[2024.001.60]\nselect 1 from RDB$DATABASE;;\n")),
                        dir.filePath(QStringLiteral("supporttavil.log")));
    EXPECT_FALSE(runner.ExecutaScriptAtualizacao());
    // The entry names the section's build even though nothing could be stored through this
    // connection.
    EXPECT_TRUE(log().contains(QStringLiteral("----> BUILD EXECUTADO: 2024.001.60")));
}

TEST(ExecutaScriptAtualizacao, ReadsTheProgramFolderAndShowsAConnectFailure)
{
    // Collects the messages instead of showing them, and answers every question with No so that
    // nothing waits for a user.
    struct Recorder : platform::MessageHook
    {
        QStringList shown;
        void showMessage(const QString &text, platform::MessageKind, const QString &) override
        {
            shown << text;
        }
        int ask(const QString &, const QString &, int) override { return platform::AnswerNo; }
    };
    auto &tdb = test::TestDatabase::instance();
    QTemporaryDir folder;
    // The function gets only the program folder and finds the script at this fixed place below it,
    // with tavil.ini and the log directly in the folder.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("update/install"))));
    QFile script(folder.filePath(QStringLiteral("update/install/script.sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("[2024.001.10]\ninsert into TABELA_INEXISTENTE values (1);;\n");
    script.close();
    const QString ini = folder.filePath(QStringLiteral("tavil.ini"));
    const QString log = folder.filePath(QStringLiteral("supporttavil.log"));

    // Shared with the hook mechanism, so the test can still read the messages after the hook has
    // been taken out.
    auto recorder = std::make_shared<Recorder>();
    auto previous = platform::installMessageHook(recorder);
    // The database is at a newer build: nothing runs.
    ASSERT_TRUE(platform::IniFile(ini).WriteString(QStringLiteral("FB"), QStringLiteral("DATABASE"),
                                                   tdb.databasePath()));
    EXPECT_TRUE(backoffice::ExecutaScriptAtualizacao(folder.path(), QStringLiteral("masterkey")));
    EXPECT_TRUE(recorder->shown.isEmpty());
    // QFile reports size 0 for a missing file as well, so this holds whether the log is empty or
    // was never made.
    EXPECT_EQ(QFile(log).size(), 0);
    // A database that cannot be reached: the message is shown and the statements fail into the log.
    ASSERT_TRUE(platform::IniFile(ini).WriteString(QStringLiteral("FB"), QStringLiteral("DATABASE"),
                                                   folder.filePath(QStringLiteral("nao_existe.fdb"))));
    // The failed connection does not end the work early: the script is still gone through, which
    // is why a message and a log entry both appear.
    EXPECT_FALSE(backoffice::ExecutaScriptAtualizacao(folder.path(), QStringLiteral("masterkey")));
    // Put back before the ASSERT below, which would leave the function at once if it failed.
    platform::installMessageHook(previous);
    ASSERT_EQ(recorder->shown.size(), 1);
    EXPECT_TRUE(recorder->shown.first().contains(QStringLiteral("nao_existe.fdb")));
    EXPECT_GT(QFile(log).size(), 0);
}

TEST(UpdateScriptConversions, OldBuildsRewriteRichTextAndCallThePafHook)
{
    // A database of its own: the conversions touch tables that other tests' builds will own.
    QTemporaryDir dir;
    test::TestDatabase::instance(); // the process's Firebird root is set up by the shared database
    ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("old.fdb"));
    // The file has to exist before the connection below can open it. Forced writes are off because
    // the database is thrown away with its folder.
    platform::db::createDatabaseFile(p, {16384, /*forcedWrites=*/false});
    Connection c(p);
    c.open();
    // A bare database has no RDB$SUP, and the runner reads and stores the build there. With no
    // build recorded yet, both old sections count as newer.
    backoffice::ensureSupportTable(c);

    QFile f(dir.filePath(QStringLiteral("script.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Inside the SQL strings a doubled quote stands for one quote, so the stored text holds the
    // rich-text escape \'e1 and the word d'água.
    f.write(
        QStringLiteral("[2013.001.70]\n"
                       "create table TB_OS (ID_OS integer, OBSERVACAO blob sub_type text);;\n"
                       "[2013.003.00]\n"
                       "create table TB_ESTOQUE (ID_ESTOQUE integer, OBSERVACAO blob sub_type text);;\n"
                       "insert into TB_ESTOQUE values (1, '{\\rtf1\\ansi Ol\\''e1\\par mundo d''água}');;\n"
                       "insert into TB_ESTOQUE values (2, null);;\n"
                       "insert into TB_OS values (7, '{\\rtf1 OS \\b sete\\b0}');;\n")
            .toUtf8());
    // Closing writes out the buffered text. Without it the runner could read an incomplete script.
    f.close();
    int pafCalls = 0;
    int eventPasses = 0;
    UpdateScript runner(c, f.fileName(), dir.filePath(QStringLiteral("supporttavil.log")));
    // Both callbacks only count, so the test sees when the runner calls out without needing the
    // real work behind them.
    runner.setPafKeyRecompute([&](Connection &) { ++pafCalls; });
    runner.setProcessEvents([&] { ++eventPasses; });
    EXPECT_TRUE(runner.ExecutaScriptAtualizacao());
    // Two sections run, yet the recomputation is asked for just once.
    EXPECT_EQ(pafCalls, 1);
    EXPECT_GT(eventPasses, 0); // once per converted row

    Query q(c, QStringLiteral("select ID_ESTOQUE, OBSERVACAO from TB_ESTOQUE order by 1"));
    q.open();
    // \'e1 becomes "á" and \par becomes a line break, whose following space belongs to the control
    // word and disappears. The plain "á" of "água" comes through unchanged.
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Olá\r\nmundo d'água"));
    q.next();
    // A null note stays null and is not turned into an empty text.
    EXPECT_TRUE(q.field(1).isNull());
    q.close();
    Query os(c, QStringLiteral("select OBSERVACAO from TB_OS"));
    os.open();
    // The second table is converted too, and the bold marks around "sete" vanish without taking
    // the word or its space along.
    EXPECT_EQ(os.field(0).asString(), QStringLiteral("OS sete"));
}

} // namespace

// A new database gives the supervisor (employee 0) complete access in every module; a later run adds the
// rows that are missing and keeps the ones there (also a right reduced by hand).
TEST_F(UpdateScriptTest, SupervisorHasEveryModuleAndKeepsWhatWasThere)
{
    // Returns the first field of the first row, which suits the count queries used here.
    const auto conta = [this](const QString &sql) {
        Query q(*conn, sql);
        q.open();
        return q.field(0).asInteger();
    };
    // Taken from the program's own list of modules, so the test stays right when a module is
    // added.
    const int modulos = int(shared::NumerosModulos().size());
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_FUNC_MODULO where ID_FUNCIONARIO = 0 and NIVEL_1 = "
                             "'11110000'")),
        modulos);
    // Prepares two different cases for the run: rows 3 and 5 are missing, while row 12 exists with
    // other rights.
    conn->executeImmediate(
        QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 0 and ID_MODULO in (3, 5)"));
    conn->executeImmediate(QStringLiteral(
        "update TB_FUNC_MODULO set NIVEL_1 = '00001000' where ID_FUNCIONARIO = 0 and ID_MODULO = 12"));
    // Far above any build in use, so the section runs whatever the shared database currently
    // holds. TearDown stores the old build again.
    const QString newer = QStringLiteral("[%1]\n").arg(QStringLiteral("2999.001.01"));
    EXPECT_TRUE(run(newer + QStringLiteral("insert into T_RUN (ID) values (1);;\n")));
    // Equal to the number of modules once more: the two missing rows are back and no existing one
    // was doubled.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_MODULO where ID_FUNCIONARIO = 0")), modulos);
    Query q(*conn,
            QStringLiteral("select ID_MODULO, NIVEL_1 from TB_FUNC_MODULO where ID_FUNCIONARIO = 0 and "
                           "ID_MODULO in (3, 5, 12) order by ID_MODULO"));
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << q.field(0).asString() + QLatin1Char('=') + q.field(1).asString();
    // The added rows get full access, while module 12 keeps its reduced 00001000. A run that
    // simply rewrote the rows would fail here.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("3=11110000"), QStringLiteral("5=11110000"),
                                   QStringLiteral("12=00001000")}));
    // The fixture restores only the build and T_RUN, so the right changed in the shared database
    // is put back by hand.
    conn->executeImmediate(QStringLiteral(
        "update TB_FUNC_MODULO set NIVEL_1 = '11110000' where ID_FUNCIONARIO = 0 and ID_MODULO = 12"));
}

// An index made on an empty table keeps its count of the empty table; the run counts every index again once
// its sections have loaded their rows.
TEST_F(UpdateScriptTest, TheIndexesAreCountedAgainOnWhatTheRunLoaded)
{
    setBuild(QStringLiteral("2024.001.49"));
    // Both indexes are made while the table is empty, then four rows come in: IDs 1 to 4, with
    // GRUPO 1 for the first two and 2 for the others.
    EXPECT_TRUE(run(QStringLiteral("[2024.001.50]\n"
                                   "create table T_CONTADA (ID integer not null, GRUPO integer, "
                                   "constraint PK_T_CONTADA primary key (ID));;\n"
                                   "create index IX_T_CONTADA_GRUPO on T_CONTADA (GRUPO);;\n"
                                   "insert into T_CONTADA select 1, 1 from RDB$DATABASE union all select 2, 1 "
                                   "from RDB$DATABASE union all select 3, 2 from RDB$DATABASE union all select 4, "
                                   "2 from RDB$DATABASE;;\n")));
    EXPECT_EQ(log(), QString());
    // Firebird pads the system names with blanks, so they are trimmed before the comparison.
    Query q(*conn, QStringLiteral("select trim(RDB$INDEX_NAME), RDB$STATISTICS from RDB$INDICES where "
                                         "RDB$RELATION_NAME = 'T_CONTADA' order by 1"));
    QStringList contadas;
    for (q.open(); !q.eof(); q.next())
        contadas << QStringLiteral("%1 %2").arg(q.field(0).asString()).arg(q.field(1).asDouble(), 0, 'f', 2);
    // The statistic is one divided by the number of distinct keys: GRUPO has two values, giving
    // 0.50, and ID has four, giving 0.25. Figures from the empty table would not match.
    EXPECT_EQ(contadas, (QStringList{QStringLiteral("IX_T_CONTADA_GRUPO 0.50"), QStringLiteral("PK_T_CONTADA 0.25")}));
    // Created by the script and not known to TearDown, so it is dropped here to let the test run
    // again on the same database.
    conn->executeImmediate(QStringLiteral("drop table T_CONTADA"));
}
