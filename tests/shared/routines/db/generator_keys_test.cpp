/*
 * Tests key generation from Firebird sequences and the execution of statements with retries after
 * a deadlock, against the real test database. The key tests measure from the current value of a
 * sequence, since sequences are not reset between tests. The deadlock tests let two connections
 * update the same counter row, one of them holding the lock. A CountingSleeper records the pauses
 * between attempts, and the counter's final value shows which updates were committed.
 */
#include "shared/routines/db/generator_keys.h"

#include <gtest/gtest.h>

#include <future>

#include "db_test_helpers.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "routine_test_hooks.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::DbError;

namespace {

// Starts each test with a single TB_PARAMETRO row, number 1, whose CONTEUDO is the text 0. The
// expected counter values build on that start.
class GeneratorKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        test::exec(*conn, QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) "
                                         "values (1, 'CONTADOR', '0')"));
    }

    // Reads the counter through the shared connection, so it sees what other connections have
    // committed, not what they still hold open.
    QString conteudo()
    {
        platform::db::Query q(*conn,
                              QStringLiteral("select CONTEUDO from TB_PARAMETRO where ID_PARAMETRO = 1"));
        q.open();
        return q.field(0).asString();
    }

    platform::db::Connection *conn = nullptr;
    test::RoutineHooks hooks;
};

// CONTEUDO is text, hence the cast. Two open transactions running this statement collide on row 1,
// which is how the tests provoke a deadlock.
const QString kSomaUm = QStringLiteral("update TB_PARAMETRO set CONTEUDO = cast(CONTEUDO as integer) + 1 "
                                       "where ID_PARAMETRO = 1");

TEST_F(GeneratorKeysTest, GeraNovoCodigoReadsAndAdvances)
{
    // A step of 0 reads the sequence without advancing it, which gives the baseline for the values
    // below.
    const int atual = GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0);
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0), atual); // nothing consumed
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID")), atual + 1);
    // A step of 5 moves the sequence from atual + 1 to atual + 6 and returns the new value, not
    // the first of the five.
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 5), atual + 6);
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0), atual + 6);
    EXPECT_THROW(GeraNovoCodigo(*conn, QStringLiteral("GEN_NAO_EXISTE")), DbError);
    EXPECT_THROW(GeraNovoCodigo(*conn, QStringLiteral("GEN_X,0) from RDB$DATABASE --")), DbError);
}

TEST_F(GeneratorKeysTest, AKeyReadInAWriteTransactionStaysTakenWhenItRollsBack)
{
    const int atual = GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0);
    {
        platform::db::Transaction t(*conn);
        EXPECT_EQ(GeraNovoCodigo(t, QStringLiteral("GEN_TB_EST_GRUPO_ID")), atual + 1);
        EXPECT_EQ(GeraNovoCodigo(t, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 2), atual + 3);
        t.rollback();
    }
    // Firebird sequences work outside transaction control, so the steps of 1 and 2 survive the
    // rollback: atual + 3.
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0), atual + 3);
    platform::db::Transaction outra(*conn);
    EXPECT_THROW(GeraNovoCodigo(outra, QStringLiteral("GEN_NAO_EXISTE")), DbError);
}

TEST_F(GeneratorKeysTest, GeneratorPastThe32BitRangeRaisesInsteadOfWrapping)
{
    test::ensureSequence(*conn, QStringLiteral("GEN_TESTE_LIMITE"));
    // Restarting makes the result independent of earlier runs, as ensureSequence leaves an
    // existing sequence alone.
    conn->executeImmediate(QStringLiteral("alter sequence GEN_TESTE_LIMITE restart with 2147483646"));
    // The largest 32-bit int; the next key, 2147483648, no longer fits.
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TESTE_LIMITE")), 2147483647);
    try {
        GeraNovoCodigo(*conn, QStringLiteral("GEN_TESTE_LIMITE"));
        FAIL() << "a wrapped key";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("GEN_TESTE_LIMITE"))) << e.message().toStdString();
    }
    // Even a plain read raises now, because the failed call had already moved the sequence past
    // the range.
    EXPECT_THROW(GeraNovoCodigo(*conn, QStringLiteral("GEN_TESTE_LIMITE"), 0), DbError);
}

TEST_F(GeneratorKeysTest, DeadlockWithoutRetriesRaisesAPlainErrorAtOnce)
{
    platform::db::Transaction segura(*conn);
    platform::db::Query bloqueio(*conn, kSomaUm, &segura);
    bloqueio.execute(); // the row stays locked until `segura` ends

    auto outra = test::TestDatabase::instance().connect();
    // Without waiting, the engine reports the lock conflict at once; a waiting transaction would
    // block, as the lock is released only at the end of this same thread.
    platform::db::Transaction semEspera(*outra, platform::db::TransactionOptions::noWait());
    platform::db::Query q(*outra, kSomaUm, &semEspera);
    for (int retentativas : {0, 3}) {
        // Created anew for each round, so the pauses of one round are not counted in the next.
        test::CountingSleeper pausas;
        try {
            ExecSQLComRetentativa(q, 40, retentativas);
            FAIL() << "no error";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.contains(QStringLiteral("deadlock"))) << e.message().toStdString();
            EXPECT_TRUE(e.gdsCodes().empty()); // a plain error with the same text
        }
        // One pause of the given length before each retry, none without retries.
        EXPECT_EQ(pausas.pauses(), std::vector<std::chrono::milliseconds>(std::size_t(retentativas),
                                                                          std::chrono::milliseconds(40)));
    }
    semEspera.rollback();
    segura.rollback();
}

// Connection A holds the row; B runs the same update through ExecSQLTransacaoPropria on its own thread,
// waits for A's lock and gets a deadlock when A commits; the retry then succeeds.
TEST_F(GeneratorKeysTest, RealDeadlockIsRetriedToSuccess)
{
    auto &tdb = test::TestDatabase::instance();
    test::CountingSleeper pausas;
    auto conexaoA = tdb.connect();
    platform::db::Transaction a(*conexaoA);
    platform::db::Query qa(*conexaoA, kSomaUm, &a);
    qa.execute();

    // First the plain run, to see that the conflict is real.
    auto semRetentativa = std::async(std::launch::async, [&] {
        auto conexaoB = tdb.connect();
        platform::db::Query qb(*conexaoB, kSomaUm);
        try {
            ExecSQLComRetentativa(qb, 50, 0);
            return QString();
        } catch (const DbError &e) {
            return e.message();
        }
    });
    // A may commit only once B's update is running. If A committed first, B could find the row
    // free and there would be no conflict to see.
    EXPECT_TRUE(tdb.waitForRunningStatement(QStringLiteral("cast(CONTEUDO as integer) + 1")));
    a.commit();
    const QString erro = semRetentativa.get();
    EXPECT_TRUE(erro.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << erro.toStdString();
    // Only A's update counts, 0 + 1; B's failed and left nothing.
    EXPECT_EQ(conteudo(), QStringLiteral("1"));

    // Now through the routine.
    platform::db::Transaction a2(*conexaoA);
    platform::db::Query qa2(*conexaoA, kSomaUm, &a2);
    qa2.execute();
    auto comRetentativa = std::async(std::launch::async, [&] {
        auto conexaoB = tdb.connect();
        platform::db::Query qb(*conexaoB, kSomaUm);
        ExecSQLTransacaoPropria(qb);
        // The routine's own transaction must not stay attached to the query after the call.
        EXPECT_EQ(qb.transaction(), nullptr);
    });
    EXPECT_TRUE(tdb.waitForRunningStatement(QStringLiteral("cast(CONTEUDO as integer) + 1")));
    a2.commit();
    EXPECT_NO_THROW(comRetentativa.get());
    // The sleeper also covered the plain run, which had no retries and added no pause.
    EXPECT_EQ(pausas.count(), 1); // one pause, then the retry went through
    // 1 from the first round, then one each from A's second commit and B's retry.
    EXPECT_EQ(conteudo(), QStringLiteral("3"));
}

TEST_F(GeneratorKeysTest, UniqueViolationIsNotRetried)
{
    // Row 1 already exists from SetUp, so the insert breaks the key. Repeating it could not help,
    // hence no pause is expected.
    platform::db::Query q(
        *conn, QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO) values (1, 'DUP')"));
    test::CountingSleeper pausas;
    EXPECT_THROW(ExecSQLTransacaoPropria(q), DbError);
    EXPECT_EQ(pausas.count(), 0);

    // A statement that works is committed by the routine.
    platform::db::Query ok(*conn, kSomaUm);
    ExecSQLTransacaoPropria(ok);
    EXPECT_EQ(conteudo(), QStringLiteral("1"));
}

} // namespace
