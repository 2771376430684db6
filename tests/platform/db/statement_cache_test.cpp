#include <set>

#include <gtest/gtest.h>

#include "db_test_env.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/statement_cache.h"
#include "platform/db/transaction.h"

using namespace tavil::platform::db;

namespace {

// The alias marks the statement in the engine's monitoring tables.
const QString kNome = QStringLiteral("select NOME as MARCA_CACHE from T_VALUES where ID = :ID");

void insere(Connection &c, int id, const QString &nome)
{
    Query q(c, QStringLiteral("insert into T_VALUES (ID, NOME) values (:ID, :NOME)"));
    q.param("ID").setInteger(id);
    q.param("NOME").setString(nome);
    q.execute();
}

QString nome(Connection &c, int id)
{
    Query q(c, kNome);
    q.param("ID").setInteger(id);
    q.open();
    return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
}

// The statements of that attachment whose text holds `marca`, as the engine lists them.
int preparados(Connection &c, const QString &marca = QStringLiteral("MARCA_CACHE"))
{
    Query q(c, QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = "
                              "current_connection and MON$SQL_TEXT containing :MARCA"));
    q.param("MARCA").setString(marca);
    q.open();
    return q.field(0).asInteger();
}

class StatementCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.open();
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
        insere(conn, 1, QStringLiteral("UM"));
        insere(conn, 2, QStringLiteral("DOIS"));
    }
    void TearDown() override
    {
        conn.open();
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    Connection conn{dbtest::params()};
};

TEST_F(StatementCacheTest, QueriesOfOneTextUnderAScopeShareOnePreparedStatement)
{
    {
        PreparedStatementScope escopo(conn);
        EXPECT_TRUE(PreparedStatementScope::isActiveOn(conn));
        EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
        EXPECT_EQ(nome(conn, 2), QStringLiteral("DOIS"));
        EXPECT_EQ(nome(conn, 3), QStringLiteral("<nenhum>"));
        // three queries came and went: the engine holds the one statement they ran
        EXPECT_EQ(preparados(conn), 1);
        // a null parameter (another layout of the input message) is still bound as such
        Query q(conn, kNome);
        q.open();
        EXPECT_TRUE(q.eof());
    }
    EXPECT_FALSE(PreparedStatementScope::isActiveOn(conn));
    // the scope freed it
    EXPECT_EQ(preparados(conn), 0);
    // without a scope a query frees its statement when it ends
    EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    EXPECT_EQ(preparados(conn), 0);
}

TEST_F(StatementCacheTest, TwoQueriesOfOneTextAliveAtOnceEachHaveTheirStatement)
{
    PreparedStatementScope escopo(conn);
    const QString todos = QStringLiteral("select ID as MARCA_CACHE from T_VALUES order by ID");
    {
        Query fora(conn, todos);
        fora.open();
        Query dentro(conn, todos);
        dentro.open();
        dentro.next();
        EXPECT_EQ(fora.field(0).asInteger(), 1); // the outer cursor was not moved
        EXPECT_EQ(dentro.field(0).asInteger(), 2);
    }
    EXPECT_EQ(preparados(conn), 2);
    Query outra(conn, todos);
    outra.open();
    EXPECT_EQ(outra.field(0).asInteger(), 1);
    EXPECT_EQ(preparados(conn), 2); // it took one of those kept
}

TEST_F(StatementCacheTest, AKeptStatementRunsInTheTransactionOfTheQueryThatTakesIt)
{
    PreparedStatementScope escopo(conn);
    const QString muda = QStringLiteral("update T_VALUES set NOME = :NOME where ID = :ID and 'MARCA_CACHE' = "
                                        "'MARCA_CACHE'");
    {
        Transaction t(conn);
        Query q(conn, muda, &t);
        q.param("NOME").setString(QStringLiteral("DESFEITO"));
        q.param("ID").setInteger(1);
        q.execute();
        t.rollback();
    }
    EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    {
        Transaction t(conn);
        Query q(conn, muda, &t);
        q.param("NOME").setString(QStringLiteral("FEITO"));
        q.param("ID").setInteger(1);
        q.execute();
        EXPECT_EQ(q.rowsAffected(), 1);
        t.commit();
    }
    EXPECT_EQ(nome(conn, 1), QStringLiteral("FEITO"));
}

TEST_F(StatementCacheTest, AStatementOfAnEarlierAttachmentIsPreparedAgain)
{
    PreparedStatementScope escopo(conn);
    EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    conn.reconnect();
    EXPECT_EQ(nome(conn, 2), QStringLiteral("DOIS"));
    EXPECT_EQ(preparados(conn), 1);
    conn.close();
    // the scope ends on a closed connection: its statements are only let go
}

TEST_F(StatementCacheTest, NoStatementOutlivesItsScope)
{
    conn.executeImmediate(QStringLiteral("create table T_CACHE (ID integer)"));
    {
        PreparedStatementScope escopo(conn);
        Query q(conn, QStringLiteral("select count(*) from T_CACHE"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
    // a table a kept statement still read could not be dropped
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("drop table T_CACHE")));
}

// The ids of the statements of that attachment whose text holds `marca`.
std::set<qint64> idsPreparados(Connection &c, const QString &marca)
{
    Query q(c, QStringLiteral("select MON$STATEMENT_ID from MON$STATEMENTS where MON$ATTACHMENT_ID = "
                              "current_connection and MON$SQL_TEXT containing :MARCA"));
    q.param("MARCA").setString(marca);
    std::set<qint64> ids;
    for (q.open(); !q.eof(); q.next())
        ids.insert(q.field(0).asInt64());
    return ids;
}

TEST_F(StatementCacheTest, StatementsKeptForTheConnectionServeItsLaterScopesUntilItCloses)
{
    const auto paraAConexao = PreparedStatementScope::Keeping::ForTheConnection;
    {
        PreparedStatementScope escopo(conn, paraAConexao);
        EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    }
    EXPECT_FALSE(PreparedStatementScope::isActiveOn(conn));
    const std::set<qint64> primeiro = idsPreparados(conn, QStringLiteral("MARCA_CACHE"));
    ASSERT_EQ(primeiro.size(), 1u); // it stayed with the connection
    // outside a scope a query prepares its own, as always, and frees it
    EXPECT_EQ(nome(conn, 2), QStringLiteral("DOIS"));
    EXPECT_EQ(idsPreparados(conn, QStringLiteral("MARCA_CACHE")), primeiro);
    {
        PreparedStatementScope escopo(conn, paraAConexao);
        EXPECT_EQ(nome(conn, 2), QStringLiteral("DOIS"));
        EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    }
    // the later scope took the one the first prepared
    EXPECT_EQ(idsPreparados(conn, QStringLiteral("MARCA_CACHE")), primeiro);

    // a new attachment starts with none and prepares the statement again
    conn.reconnect();
    EXPECT_EQ(preparados(conn), 0);
    {
        PreparedStatementScope escopo(conn, paraAConexao);
        EXPECT_EQ(nome(conn, 1), QStringLiteral("UM"));
    }
    EXPECT_EQ(preparados(conn), 1);

    // none outlives the connection: another attachment can drop a table a kept statement read
    conn.executeImmediate(QStringLiteral("create table T_CACHE_CONEXAO (ID integer)"));
    {
        PreparedStatementScope escopo(conn, paraAConexao);
        Query q(conn, QStringLiteral("select count(*) from T_CACHE_CONEXAO"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
    conn.close();
    Connection outra{dbtest::params()};
    outra.open();
    EXPECT_NO_THROW(outra.executeImmediate(QStringLiteral("drop table T_CACHE_CONEXAO")));
}

TEST_F(StatementCacheTest, AStructureChangeOnTheConnectionMeetsNoKeptStatement)
{
    const auto paraAConexao = PreparedStatementScope::Keeping::ForTheConnection;
    const QString todas = QStringLiteral("select * from T_CACHE_ESTRUTURA");
    conn.executeImmediate(QStringLiteral("create table T_CACHE_ESTRUTURA (ID integer)"));
    const auto colunas = [&] {
        PreparedStatementScope escopo(conn, paraAConexao);
        Query q(conn, todas);
        q.open();
        return q.fieldCount();
    };
    EXPECT_EQ(colunas(), 1);
    // a definition run through a query: the statement kept is let go before it, and the next scope sees
    // the table as it is now
    {
        Query q(conn, QStringLiteral("alter table T_CACHE_ESTRUTURA add NOME varchar(10)"));
        q.execute();
    }
    EXPECT_EQ(idsPreparados(conn, QStringLiteral("T_CACHE_ESTRUTURA")).size(), 0u);
    EXPECT_EQ(colunas(), 2);
    // and through executeImmediate, as the update of the structure runs
    conn.executeImmediate(QStringLiteral("alter table T_CACHE_ESTRUTURA add VALOR integer"));
    EXPECT_EQ(colunas(), 3);
    // a sequence's new value is data: what was kept stays
    conn.executeImmediate(QStringLiteral("create sequence S_CACHE_ESTRUTURA"));
    EXPECT_EQ(colunas(), 3);
    const std::set<qint64> mantidos = idsPreparados(conn, QStringLiteral("T_CACHE_ESTRUTURA"));
    ASSERT_EQ(mantidos.size(), 1u);
    conn.executeImmediate(QStringLiteral("set generator S_CACHE_ESTRUTURA to 7"));
    {
        Transaction t(conn);
        conn.executeImmediate(QStringLiteral("savepoint S_CACHE"), &t);
        conn.executeImmediate(QStringLiteral("release savepoint S_CACHE"), &t);
        t.commit();
    }
    {
        Query q(conn, QStringLiteral("alter sequence S_CACHE_ESTRUTURA restart with 9"));
        q.execute();
    }
    EXPECT_EQ(idsPreparados(conn, QStringLiteral("T_CACHE_ESTRUTURA")), mantidos);
    conn.executeImmediate(QStringLiteral("drop sequence S_CACHE_ESTRUTURA"));
    {
        PreparedStatementScope escopo(conn, paraAConexao);
        Query q(conn, QStringLiteral("drop table T_CACHE_ESTRUTURA"));
        EXPECT_NO_THROW(q.execute());
    }
}

TEST_F(StatementCacheTest, AFullStoreStartsAgainAndKeepsTheLatest)
{
    PreparedStatementScope escopo(conn);
    for (int i = 0; i < 600; ++i) {
        Query q(conn, QStringLiteral("select %1 as MARCA_CHEIO from RDB$DATABASE").arg(i));
        q.open();
    }
    const int mantidos = preparados(conn, QStringLiteral("MARCA_CHEIO"));
    EXPECT_GT(mantidos, 0);
    EXPECT_LE(mantidos, 512);
    // the last text is among those kept
    const std::set<qint64> antes = idsPreparados(conn, QStringLiteral("MARCA_CHEIO"));
    {
        Query q(conn, QStringLiteral("select 599 as MARCA_CHEIO from RDB$DATABASE"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 599);
    }
    EXPECT_EQ(idsPreparados(conn, QStringLiteral("MARCA_CHEIO")), antes);
}

} // namespace
