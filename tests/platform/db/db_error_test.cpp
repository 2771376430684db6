#include <gtest/gtest.h>

#include <ibase.h>

#include "db_test_env.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"

using namespace tavil::platform::db;

TEST(DbError, ClassifiesLostConnectionsByCode)
{
    for (long code : {isc_att_shutdown, isc_shutdown, isc_network_error, isc_net_read_err, isc_net_write_err,
                      isc_lost_db_connection, isc_conn_lost}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(DbError(QStringLiteral("x"), {code}).isLostConnection());
    }
    EXPECT_FALSE(DbError(QStringLiteral("deadlock"), {isc_deadlock}).isLostConnection());
    EXPECT_TRUE(DbError(QStringLiteral("lock conflict"), {isc_lock_conflict}).isDeadlock());
    EXPECT_TRUE(errorTextContains(QStringLiteral("Your user name and password are not defined"),
                                  QStringLiteral("PASSWORD ARE NOT DEFINED")));
}

TEST(DatabaseLocation, TellsEmbeddedFilesFromServers)
{
    struct Case
    {
        const char *text;
        DatabaseLocation::Kind kind;
        const char *host;
        const char *port;
        const char *path;
    };
    const Case cases[] = {
        {"/var/tavil/tavil.fdb", DatabaseLocation::Embedded, "", "", "/var/tavil/tavil.fdb"},
        {"servidor:/dados/tavil.fdb", DatabaseLocation::Server, "servidor", "", "/dados/tavil.fdb"},
        {"127.0.0.1/3051:/dados/tavil.fdb", DatabaseLocation::Server, "127.0.0.1", "3051",
         "/dados/tavil.fdb"},
        {"servidor:C:\\Tavil\\tavil.fdb", DatabaseLocation::Server, "servidor", "", "C:\\Tavil\\tavil.fdb"},
        {"C:\\Tavil\\tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"c:/tavil/tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"", DatabaseLocation::Invalid, "", "", ""},
        {":/x.fdb", DatabaseLocation::Invalid, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DatabaseLocation l = parseDatabaseLocation(QString::fromUtf8(c.text));
        EXPECT_EQ(l.kind, c.kind);
        if (l.isValid()) {
            EXPECT_EQ(l.host, QString::fromUtf8(c.host));
            EXPECT_EQ(l.port, QString::fromUtf8(c.port));
            EXPECT_EQ(l.path, QString::fromUtf8(c.path));
        } else {
            EXPECT_FALSE(l.error.isEmpty());
        }
    }
}

TEST(DbError, WindowsDrivePathFailsClearlyOnOpen)
{
    ConnectionParams p = dbtest::params();
    p.database = QStringLiteral("C:\\Tavil\\tavil.fdb");
    Connection c(p);
    try {
        c.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.contains(QStringLiteral("unidade de disco")));
    }
}

TEST(DbError, UnreachableServerIsAConnectionError)
{
    ConnectionParams p = dbtest::params();
    p.database = QStringLiteral("127.0.0.1/1:/nao/existe.fdb"); // nothing listens on port 1
    Connection c(p);
    try {
        c.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isLostConnection()) << e.message().toStdString();
    }
}
