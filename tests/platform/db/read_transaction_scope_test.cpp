#include <gtest/gtest.h>

#include "db_test_env.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/read_transaction_scope.h"
#include "platform/db/transaction.h"

using namespace tavil::platform::db;

namespace {

// The transaction the select runs in, as the engine numbers it.
qint64 transacaoDaLeitura(Connection &c)
{
    Query q(c, QStringLiteral("select current_transaction from RDB$DATABASE"));
    q.open();
    return q.field(0).asInt64();
}

// The number the engine gives the next transaction of the database (read in a transaction of its own).
qint64 proximaTransacao(Connection &c)
{
    Transaction t(c, TransactionOptions::readOnlyCommitted());
    Query q(c, QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"), &t);
    q.open();
    return q.field(0).asInt64();
}

void insere(Connection &c, int id, const QString &nome = QString())
{
    Query q(c, QStringLiteral("insert into T_VALUES (ID, NOME, TEXTO) values (:ID, :NOME, :NOME)"));
    q.param("ID").setInteger(id);
    q.param("NOME").setString(nome);
    q.execute();
}

int linhas(Connection &c)
{
    Query q(c, QStringLiteral("select count(*) from T_VALUES"));
    q.open();
    return q.field(0).asInteger();
}

class ReadTransactionScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.open();
        outra.open();
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    void TearDown() override
    {
        conn.open();
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    Connection conn{dbtest::params()};
    Connection outra{dbtest::params()}; // another station's
};

TEST_F(ReadTransactionScopeTest, SelectsReadInOneTransactionThatEndsWithTheScope)
{
    const qint64 antes = proximaTransacao(outra);
    qint64 lida = 0;
    {
        ReadTransactionScope escopo(conn);
        lida = transacaoDaLeitura(conn);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(transacaoDaLeitura(conn), lida);
        EXPECT_EQ(linhas(conn), 0);
        // with parameters, a text among them
        Query q(conn, QStringLiteral("select count(*) from T_VALUES where ID = :ID or NOME = :NOME"));
        q.param("ID").setInteger(1);
        q.param("NOME").setString(QStringLiteral("UM"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
        q.close();
        {
            ReadTransactionScope interno(conn); // shares the outer one's
            EXPECT_EQ(transacaoDaLeitura(conn), lida);
        }
        EXPECT_EQ(transacaoDaLeitura(conn), lida);
    }
    // eight selects, one transaction (and the count's own)
    EXPECT_EQ(proximaTransacao(outra) - antes, 2);
    // the scope's transaction has ended; without a scope each select has its own
    const qint64 depois = transacaoDaLeitura(conn);
    EXPECT_NE(depois, lida);
    EXPECT_NE(transacaoDaLeitura(conn), depois);
}

TEST_F(ReadTransactionScopeTest, EachSelectSeesWhatWasCommittedBeforeIt)
{
    ReadTransactionScope escopo(conn);
    EXPECT_EQ(linhas(conn), 0);
    insere(outra, 1);
    EXPECT_EQ(linhas(conn), 1);
    {
        Transaction t(outra);
        Query q(outra, QStringLiteral("insert into T_VALUES (ID) values (2)"), &t);
        q.execute();
        EXPECT_EQ(linhas(conn), 1); // not committed yet
        t.commit();
    }
    EXPECT_EQ(linhas(conn), 2);
}

TEST_F(ReadTransactionScopeTest, WritesRunAndCommitAsWithoutTheScope)
{
    ReadTransactionScope escopo(conn);
    const qint64 lida = transacaoDaLeitura(conn);
    // an insert, an update, a procedure executed and a select with lock: each in a transaction of its own,
    // committed at once (the other station sees it while the scope lives)
    insere(conn, 1, QStringLiteral("UM"));
    EXPECT_EQ(linhas(outra), 1);
    Query muda(conn, QStringLiteral("update T_VALUES set NOME = 'DOIS' where ID = 1"));
    muda.execute();
    EXPECT_EQ(muda.rowsAffected(), 1);
    Query nome(outra, QStringLiteral("select NOME from T_VALUES where ID = 1"));
    nome.open();
    EXPECT_EQ(nome.field(0).asString(), QStringLiteral("DOIS"));
    nome.close();
    Query dobro(conn, QStringLiteral("execute procedure SP_DOBRO(21)"));
    dobro.execute();
    EXPECT_EQ(dobro.field(0).asInteger(), 42);
    Query trava(conn, QStringLiteral("select ID, current_transaction from T_VALUES with lock"));
    trava.open();
    EXPECT_FALSE(trava.eof());
    EXPECT_NE(trava.field(1).asInt64(), lida);
    trava.close();
    // a selectable procedure that writes: refused by the reading transaction, run in one of its own
    Query grava(conn, QStringLiteral("select TOTAL from SP_GRAVA_E_CONTA(2)"));
    grava.open();
    ASSERT_FALSE(grava.eof());
    EXPECT_EQ(grava.field(0).asInteger(), 2);
    grava.close();
    EXPECT_EQ(linhas(outra), 2);
    EXPECT_EQ(transacaoDaLeitura(conn), lida);
}

TEST_F(ReadTransactionScopeTest, MonitoringTablesAreReadAfreshEachTime)
{
    ReadTransactionScope escopo(conn);
    const auto conexoes = [this] {
        Query q(conn, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
        q.open();
        return q.field(0).asInteger();
    };
    EXPECT_EQ(transacaoDaLeitura(conn), transacaoDaLeitura(conn));
    const int antes = conexoes();
    Connection terceira(dbtest::params());
    terceira.open();
    EXPECT_EQ(conexoes(), antes + 1);
}

TEST_F(ReadTransactionScopeTest, AQueryStillReadingKeepsItsRowsAfterTheScope)
{
    for (int i = 1; i <= 3; ++i)
        insere(conn, i, QStringLiteral("TEXTO %1").arg(i));
    Query q(conn, QStringLiteral("select ID, TEXTO from T_VALUES order by ID"));
    {
        ReadTransactionScope escopo(conn);
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }
    QStringList lidos;
    for (; !q.eof(); q.next())
        lidos << q.field(1).asString();
    EXPECT_EQ(lidos, (QStringList{"TEXTO 1", "TEXTO 2", "TEXTO 3"}));
}

TEST_F(ReadTransactionScopeTest, AConnectionOpenedAgainReadsInANewTransaction)
{
    ReadTransactionScope escopo(conn);
    EXPECT_EQ(linhas(conn), 0);
    conn.close();
    EXPECT_THROW(linhas(conn), DbError);
    conn.open();
    insere(outra, 7);
    const qint64 lida = transacaoDaLeitura(conn);
    EXPECT_EQ(linhas(conn), 1);
    EXPECT_EQ(transacaoDaLeitura(conn), lida);
}

} // namespace
