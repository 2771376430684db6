/*
 * Checks what transactions on a real database show, keep and undo: isolation on one connection,
 * rollback at the end of a block, savepoints, and a write conflict between two connections. The
 * helpers run one statement in the transaction they are handed, and most outcomes are judged by
 * counting the rows of an ID.
 */
#include <gtest/gtest.h>

#include "db_test_env.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace tavil::platform::db;

namespace {

int countRows(Connection &c, Transaction *t, int id)
{
    Query q(c, QStringLiteral("select count(*) from T_VALUES where ID = :ID"), t);
    q.param("ID").setInteger(id);
    q.open();
    return q.field(0).asInteger();
}

void insertRow(Connection &c, Transaction *t, int id)
{
    Query q(c, QStringLiteral("insert into T_VALUES (ID) values (:ID)"), t);
    q.param("ID").setInteger(id);
    q.execute();
}

// The table is emptied before each test and not after it, so the rows of the last test stay
// behind.
class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.open();
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    Connection conn{dbtest::params()};
};

TEST_F(TransactionTest, TwoTransactionsOnOneConnectionSeeOnlyCommittedWork)
{
    Transaction writer(conn);
    Transaction readCommitted(conn, TransactionOptions::readOnlyCommitted());
    // This transaction is created before the insert and first read after the commit: its count of
    // 0 shows that its view dates from its start, not from its first select.
    TransactionOptions snap;
    snap.isolation = Isolation::Snapshot;
    snap.readOnly = true;
    Transaction snapshot(conn, snap);

    insertRow(conn, &writer, 10);
    EXPECT_EQ(countRows(conn, &writer, 10), 1);
    EXPECT_EQ(countRows(conn, &readCommitted, 10), 0); // not committed yet
    writer.commit();
    EXPECT_EQ(countRows(conn, &readCommitted, 10), 1); // read committed sees it now
    EXPECT_EQ(countRows(conn, &snapshot, 10), 0);      // the snapshot keeps its view
}

TEST_F(TransactionTest, RollsBackUnlessCommitted)
{
    {
        Transaction t(conn);
        insertRow(conn, &t, 11);
    }
    EXPECT_EQ(countRows(conn, nullptr, 11), 0);
    {
        Transaction t(conn);
        insertRow(conn, &t, 12);
        t.commit();
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_EQ(countRows(conn, nullptr, 12), 1);
}

TEST_F(TransactionTest, SavepointRolledBackKeepsEarlierWork)
{
    Transaction t(conn);
    insertRow(conn, &t, 20);
    t.setSavepoint(QStringLiteral("SP1"));
    insertRow(conn, &t, 21);
    // Undoes row 21 alone, since row 20 came before SP1. Releasing SP2 below drops just the mark,
    // so row 22 is committed along with row 20.
    t.rollbackToSavepoint(QStringLiteral("SP1"));
    t.setSavepoint(QStringLiteral("SP2"));
    insertRow(conn, &t, 22);
    t.releaseSavepoint(QStringLiteral("SP2"));
    t.commit();
    EXPECT_EQ(countRows(conn, nullptr, 20), 1);
    EXPECT_EQ(countRows(conn, nullptr, 21), 0);
    EXPECT_EQ(countRows(conn, nullptr, 22), 1);

    Transaction u(conn);
    // A savepoint name is part of the statement and cannot be bound as a parameter, so a text that
    // is not a plain name has to raise.
    EXPECT_THROW(u.setSavepoint(QStringLiteral("X; drop table T_VALUES")), DbError);
}

TEST_F(TransactionTest, ConflictingWriteReportsDeadlock)
{
    insertRow(conn, nullptr, 30);
    Connection other(dbtest::params());
    other.open();
    // Stays open to the end of the test, so its uncommitted update holds row 30 against both later
    // writers.
    Transaction first(conn);
    Query u1(conn, QStringLiteral("update T_VALUES set NOME = 'a' where ID = 30"), &first);
    u1.execute();

    // This writer must not wait: the same thread would have to end the first transaction, so an
    // unlimited wait would never return.
    Transaction second(other, TransactionOptions::noWait());
    Query u2(other, QStringLiteral("update T_VALUES set NOME = 'b' where ID = 30"), &second);
    try {
        u2.execute();
        FAIL() << "no conflict";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isDeadlock());
        EXPECT_TRUE(e.contains(QStringLiteral("DEADLOCK")));
        EXPECT_TRUE(e.contains(QStringLiteral("update conflicts with concurrent update")));
        EXPECT_FALSE(e.isLostConnection());
    }
    // With a lock timeout the second writer waits, then fails the same way.
    TransactionOptions timed;
    timed.lockTimeout = 1;
    Transaction third(other, timed);
    Query u3(other, QStringLiteral("update T_VALUES set NOME = 'c' where ID = 30"), &third);
    EXPECT_THROW(u3.execute(), DbError);
}

} // namespace
