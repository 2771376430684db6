/*
 * Opens queries through AbreConsulta and follows where each kind of failure goes. A good statement
 * gives rows, bad SQL gives false plus an error report, and a lost connection gives false plus a
 * call to the lost-connection handler. None of these cases shows a dialog, and the recording hooks
 * tell the paths apart.
 */
#include "shared/routines/db/query_routines.h"

#include <gtest/gtest.h>

#include "db_test_helpers.h"
#include "platform/db/db_error.h"
#include "routine_test_hooks.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

class AbreConsultaTest : public ::testing::Test
{
protected:
    // NovaQuery() without an argument takes its connection from this global.
    void SetUp() override { ConexaoPrincipal = &test::TestDatabase::instance().connection(); }
    // Cleared so that no later test picks up a connection it did not set.
    void TearDown() override { ConexaoPrincipal = nullptr; }
    test::RoutineHooks hooks;
};

TEST_F(AbreConsultaTest, OpensAndReadsRows)
{
    auto query = NovaQuery();
    // Only the prefix is checked, as the number after it depends on how many queries were created
    // before.
    EXPECT_TRUE(query->name().startsWith(QStringLiteral("qryKvF30_")));
    ASSERT_TRUE(AbreConsulta(*query, QStringLiteral("select 1 as UM from RDB$DATABASE")));
    EXPECT_EQ(query->field(QStringLiteral("UM")).asInteger(), 1);

    // Re-opening replaces the text and binds the new parameters.
    ASSERT_TRUE(AbreConsulta(
        *query, QStringLiteral("select cast(:V as varchar(10)) as V from RDB$DATABASE"), false,
        [](platform::db::Query &q) { q.param(QStringLiteral("V")).setString(QStringLiteral("a'b")); }));
    // The apostrophe comes back unchanged because the value is bound as a parameter and not pasted
    // into the SQL.
    EXPECT_EQ(query->field(QStringLiteral("V")).asString(), QStringLiteral("a'b"));
    EXPECT_TRUE(hooks.reports().empty());
}

TEST_F(AbreConsultaTest, BadSqlGivesFalseWithoutDialogAndSendsTheReport)
{
    auto query = NovaQuery();
    const QString sql = QStringLiteral("select NAO_EXISTE from RDB$DATABASE");
    EXPECT_FALSE(AbreConsulta(*query, sql));
    EXPECT_FALSE(query->isOpen());
    EXPECT_TRUE(hooks.messages->entries().empty());
    EXPECT_TRUE(hooks.lostConnections().isEmpty());

    const auto reports = hooks.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].nivel, QStringLiteral("error"));
    // A report reads query name, statement, error text, joined by dashes.
    const QString prefixo = query->name() + QStringLiteral(" - ") + sql + QStringLiteral(" - ");
    EXPECT_TRUE(reports[0].texto.startsWith(prefixo)) << reports[0].texto.toStdString();
    EXPECT_TRUE(reports[0].texto.contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive));
    // The statement itself contains NAO_EXISTE, so the length shows that an error text follows it.
    EXPECT_GT(reports[0].texto.size(), prefixo.size());

    // AbreQuery reports nothing.
    EXPECT_FALSE(AbreQuery(*query, sql));
    EXPECT_EQ(hooks.reports().size(), 1u);
}

TEST_F(AbreConsultaTest, LostConnectionGoesToTheHandlerNotToTheReport)
{
    auto &tdb = test::TestDatabase::instance();
    // A connection of its own, so that killing it leaves the shared test connection alive.
    std::unique_ptr<platform::db::Connection> vitima = tdb.connect();
    platform::db::Query id(*vitima, QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
    id.open();
    // The attachment number must be read while the connection still works; the other connection
    // needs it to pick its target.
    const qint64 attachment = id.field(0).asInt64();
    id.close();

    // Another attachment kills this one, as an administrator or a shutdown would.
    {
        std::unique_ptr<platform::db::Connection> outra = tdb.connect();
        // Deleting a row from MON$ATTACHMENTS makes Firebird close that attachment.
        platform::db::Query kill(*outra,
                                 QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"));
        kill.param(QStringLiteral("ID")).setInteger(attachment);
        kill.execute();
    }

    auto query = NovaQuery(vitima.get());
    EXPECT_FALSE(AbreConsulta(*query, QStringLiteral("select 1 from RDB$DATABASE")));
    EXPECT_EQ(hooks.lostConnections().size(), 1);
    EXPECT_TRUE(hooks.reports().empty());
    EXPECT_TRUE(hooks.messages->entries().empty());
}

TEST_F(AbreConsultaTest, NovaQueryWithoutAnyConnectionRaises)
{
    ConexaoPrincipal = nullptr;
    EXPECT_THROW(NovaQuery(), platform::db::DbError);
}

} // namespace
