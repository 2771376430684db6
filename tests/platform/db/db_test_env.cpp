/*
 * Builds the one Firebird database the test binary shares. A global gtest environment makes a
 * temporary folder, roots Firebird in it, creates the database file, then adds the table and
 * procedures the tests use; tearing down deletes the folder. The path accessors read that folder
 * through g_dir, so they work only between SetUp and TearDown, when the pointer is not null.
 */
#include "db_test_env.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/database_file.h"
#include "platform/db/firebird_root.h"

using namespace tavil::platform::db;

namespace dbtest {

namespace {

QTemporaryDir *g_dir = nullptr;

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_dir = new QTemporaryDir();
        ASSERT_TRUE(g_dir->isValid());
        // The Firebird root has to be in place before the file is created and the first connection
        // opens.
        ASSERT_TRUE(useDataFolderFirebird(g_dir->path()));
        createDatabaseFile(params(), {16384, /*forcedWrites=*/false});
        Connection c(params());
        c.open();
        c.executeImmediate(QStringLiteral(
            "create table T_VALUES (ID integer not null primary key, NOME varchar(60), CODIGO char(5),"
            " VALOR numeric(18,4), PRECO numeric(15,2), QTD decimal(9,3), REAL_ double precision,"
            " DATA date, HORA time, MOMENTO timestamp, ATIVO boolean, PEQ smallint, GRANDE bigint,"
            " TEXTO blob sub_type text, BYTES blob sub_type binary, CRU char(4) character set octets)"));
        c.executeImmediate(
            QStringLiteral("create procedure SP_POST (NOME varchar(60)) as begin post_event :NOME; end"));
        c.executeImmediate(
            QStringLiteral("create procedure SP_DOBRO (X integer) returns (Y integer, TXT varchar(20)) as "
                           "begin Y = X * 2; TXT = 'dobro'; end"));
        // A selectable procedure that writes a row before it answers.
        c.executeImmediate(
            QStringLiteral("create procedure SP_GRAVA_E_CONTA (ID integer) returns (TOTAL integer) as begin "
                           "insert into T_VALUES (ID) values (:ID); select count(*) from T_VALUES into "
                           ":TOTAL; suspend; end"));
    }

    void TearDown() override
    {
        delete g_dir;
        g_dir = nullptr;
    }
};

// gtest owns the environment from here and deletes it. Registering it in a static initialiser puts
// it in place before the tests start.
const auto *const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

const QString &dataFolder()
{
    static QString path;
    // Refreshed on each call; the static only gives the returned reference something that outlives
    // the call.
    path = g_dir->path();
    return path;
}

const QString &databasePath()
{
    static QString path;
    path = g_dir->path() + QStringLiteral("/tavil.fdb");
    return path;
}

ConnectionParams params()
{
    ConnectionParams p;
    p.database = databasePath();
    return p;
}

} // namespace dbtest
