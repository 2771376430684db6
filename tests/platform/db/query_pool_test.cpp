/*
 * Checks how ReusedQuery shares prepared statements while a QueryPoolScope is alive on the
 * connection. Inside a scope, a ReusedQuery borrows the statement kept for its text and gives it
 * back when destroyed; a second borrower at the same moment gets another one. Lookups go through
 * conta and writes through insere, which commits in a transaction of its own.
 */
#include <gtest/gtest.h>

#include "db_test_env.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"

using namespace tavil::platform::db;

namespace {

const QString kContagem = QStringLiteral("select count(*) from T_VALUES where ID = :ID");

int conta(Connection &c, int id)
{
    ReusedQuery q(c, kContagem);
    q->param("ID").setInteger(id);
    q->open();
    return q->field(0).asInteger();
}

void insere(Connection &c, int id)
{
    Transaction t(c);
    Query q(c, QStringLiteral("insert into T_VALUES (ID) values (:ID)"), &t);
    q.param("ID").setInteger(id);
    q.execute();
    t.commit();
}

class QueryPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.open();
        // The database outlives each test, so rows left by an earlier one are removed first.
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    Connection conn{dbtest::params()};
};

TEST_F(QueryPoolTest, UnderAScopeATextKeepsItsStatementAndItsParametersStartCleared)
{
    Query *primeira = nullptr;
    QueryPoolScope escopo(conn);
    {
        // The inner block ends the first loan; without it the second request would find the
        // statement still in use.
        ReusedQuery q(conn, kContagem);
        primeira = &*q;
        q->param("ID").setInteger(1);
        q->open();
    }
    ReusedQuery q(conn, kContagem);
    EXPECT_EQ(&*q, primeira);
    EXPECT_TRUE(q->param("ID").isNull());
    EXPECT_FALSE(q->isOpen());
}

TEST_F(QueryPoolTest, AStatementInUseIsNotHandedOutTwice)
{
    QueryPoolScope escopo(conn);
    insere(conn, 1);
    insere(conn, 2);
    ReusedQuery fora(conn, QStringLiteral("select ID from T_VALUES order by ID"));
    fora->open();
    ReusedQuery dentro(conn, QStringLiteral("select ID from T_VALUES order by ID"));
    EXPECT_NE(&*fora, &*dentro);
    dentro->open();
    // Moves the inner cursor to the row with ID 2 while the outer stays on 1.
    dentro->next();
    EXPECT_EQ(fora->field(0).asInteger(), 1); // the outer cursor was not moved
    EXPECT_EQ(dentro->field(0).asInteger(), 2);
}

TEST_F(QueryPoolTest, EachLookUpSeesWhatWasCommittedBeforeItRan)
{
    QueryPoolScope escopo(conn);
    EXPECT_EQ(conta(conn, 7), 0);
    insere(conn, 7);
    // The same text was run before the insert and gave 0, so a snapshot kept from that run would
    // give 0 again.
    EXPECT_EQ(conta(conn, 7), 1);
    Connection outra(dbtest::params());
    outra.open();
    insere(outra, 8);
    EXPECT_EQ(conta(conn, 8), 1);
}

TEST_F(QueryPoolTest, LookUpsUnderAScopeCannotWrite)
{
    QueryPoolScope escopo(conn);
    ReusedQuery q(conn, QStringLiteral("insert into T_VALUES (ID) values (3)"));
    // The refusal comes when the statement runs, not when it is borrowed.
    EXPECT_THROW(q->execute(), DbError);
}

TEST_F(QueryPoolTest, NoStatementOutlivesItsScope)
{
    conn.executeImmediate(QStringLiteral("create table T_POOL (ID integer)"));
    {
        QueryPoolScope escopo(conn);
        // Declared after the scope, so it is given back before the scope ends.
        ReusedQuery q(conn, QStringLiteral("select count(*) from T_POOL"));
        q->open();
    }
    // A table a kept statement still read could not be dropped.
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("drop table T_POOL")));
    // Without a scope a reused query is a query of its own.
    ReusedQuery a(conn, kContagem);
    ReusedQuery b(conn, kContagem);
    EXPECT_NE(&*a, &*b);
}

} // namespace
