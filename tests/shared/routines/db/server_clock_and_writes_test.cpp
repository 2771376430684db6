/*
 * Exercises the routines that read the server's date and time and those that write straight to the
 * database: a single column, an event and a table of ids. The fixture publishes its connection as
 * ConexaoPrincipal, so calls that receive null or no connection still reach the test database.
 * Clock readings are checked between two local readings; writes are checked by reading the rows
 * back or by waiting for the event to arrive. Failing writes are expected to throw DbError.
 */
#include "shared/routines/db/server_clock.h"
#include "shared/routines/db/sql_writes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include <QDate>

#include "db_test_helpers.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/events.h"
#include "routine_test_hooks.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::TDateTime;

namespace {

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn = &test::TestDatabase::instance().connection();
        ConexaoPrincipal = conn;
    }
    void TearDown() override { ConexaoPrincipal = nullptr; }
    platform::db::Connection *conn = nullptr;
    test::RoutineHooks hooks;
};

// The server's clock is this machine's (embedded engine): each reading must fall between two readings of
// the workstation's clock taken around it, however long the machine took (readings without milliseconds
// or seconds are compared at that precision).
TEST_F(ServerTest, ServerClockKinds)
{
    // The null connection makes the routine fall back on ConexaoPrincipal, which SetUp has set.
    const TDateTime data = LeDataHoraServidor(nullptr, u'D');
    EXPECT_EQ(data.date(), QDate::currentDate());
    // The time of day is the fraction of the value, so a value equal to its floor carries a date
    // and no time.
    EXPECT_EQ(data.value(), std::floor(data.value()));

    const QTime antesDaHora = QTime::currentTime();
    const TDateTime hora = LeDataHoraServidor(conn, u'H');
    const QTime depoisDaHora = QTime::currentTime();
    EXPECT_EQ(hora.days(), 0);
    EXPECT_EQ(hora.time().msec(), 0);
    // The lower bound loses its milliseconds because the reading has none: a reading taken at
    // 10:00:00.700 arrives as 10:00:00 and would otherwise fall below a start of 10:00:00.650.
    EXPECT_GE(hora.time(), QTime(antesDaHora.hour(), antesDaHora.minute(), antesDaHora.second()));
    EXPECT_LE(hora.time(), depoisDaHora);

    const TDateTime antes = TDateTime::now();
    // A kind other than D or H yields date and time together.
    const TDateTime agora = DataHoraServidor(conn, u'X');
    const TDateTime depois = TDateTime::now();
    // One second, as a fraction of a day, is allowed below the start because the reading may come
    // without its milliseconds.
    EXPECT_GE(agora.value(), antes.value() - 1.0 / 86400);
    EXPECT_LE(agora.value(), depois.value());

    // A zero date asks for the server's current date, as the value -1 further down asks for its
    // current time; other values are only formatted.
    EXPECT_EQ(DataSQL(conn, TDateTime(0)), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(DataSQL(conn, TDateTime::fromDate(QDate(2024, 3, 15))), QStringLiteral("2024-03-15"));
    EXPECT_EQ(HoraSQL(conn, TDateTime::fromTime(QTime(9, 5, 30))), QStringLiteral("09:05"));
    // Texts in the fixed form HH:mm sort in the same order as the times they show, so they can be
    // compared as strings.
    const QString antesDoMinuto = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    const QString horaServidor = HoraSQL(conn, TDateTime(-1));
    const QString depoisDoMinuto = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(horaServidor.size(), 5);
    EXPECT_GE(horaServidor, antesDoMinuto);
    EXPECT_LE(horaServidor, depoisDoMinuto);
}

TEST_F(ServerTest, ClockFallsBackToTheWorkstationWhenTheServerCannotBeRead)
{
    platform::db::Connection fechada; // never opened
    const TDateTime antes = TDateTime::now();
    const TDateTime lida = LeDataHoraServidor(&fechada, u'D');
    const TDateTime depois = TDateTime::now();
    // The workstation's date AND time, not the date alone.
    EXPECT_GE(lida.value(), antes.value());
    EXPECT_LE(lida.value(), depois.value());
    // This routine has no fallback: the same closed connection that gave the workstation's clock
    // above ends in an exception here.
    EXPECT_THROW(DataHoraServidor(&fechada, u'D'), platform::db::DbError);
}

TEST_F(ServerTest, AtualizaCampoRdbSupBindsTheValue)
{
    // The apostrophe would end a quoted literal, so reading the text back unchanged shows that it
    // travelled as a parameter.
    AtualizaCampoRdbSup(QStringLiteral("TAVIL"), QStringLiteral("2024.1'50"));
    platform::db::Query q(*conn, QStringLiteral("select TAVIL from RDB$SUP"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("2024.1'50"));
    q.close();
    // A column name cannot be a parameter and becomes part of the statement, so a text that is
    // more than one plain name has to be refused.
    EXPECT_THROW(AtualizaCampoRdbSup(QStringLiteral("TAVIL = TAVIL, SENTRY"), QStringLiteral("1")),
                 platform::db::DbError);
}

TEST_F(ServerTest, DisparaEventoBancoReachesListeners)
{
    // Guards recebidos, which the listener's callback may change from another thread while the
    // test waits.
    std::mutex mutex;
    std::condition_variable chegou;
    int recebidos = 0;
    // The listener is registered when its constructor returns.
    platform::db::EventListener ouvinte(test::TestDatabase::instance().params(),
                                        {QStringLiteral("EV_TESTE_CONN")}, [&](const QString &, int count) {
                                            std::lock_guard lock(mutex);
                                            recebidos += count;
                                            chegou.notify_all();
                                        });
    // Firebird delivers a posted event when the posting transaction commits, so its arrival also
    // shows that the routine committed.
    DisparaEventoBanco(QStringLiteral("EV_TESTE_CONN"));
    // The event may arrive before this lock is taken. The wait tests its condition first, so such
    // an early delivery is not missed.
    std::unique_lock lock(mutex);
    // A generous bound for a delivery that never comes, not a measure of speed.
    chegou.wait_for(lock, std::chrono::seconds(60), [&] { return recebidos > 0; });
    EXPECT_EQ(recebidos, 1);
}

TEST_F(ServerTest, GravaTabelaIdsReplacesTheIdsInOneTransaction)
{
    // The unique constraint is what makes the repeated id below fail halfway through the inserts.
    test::ensureTable(*conn, QStringLiteral("TB_TESTE_IDS"),
                      QStringLiteral("create table TB_TESTE_IDS (ID integer not null unique)"));
    // Sorts by ID, so the expected lists do not depend on the order of insertion: 3, 1, 2 reads
    // back as 1, 2, 3.
    auto ids = [&] {
        QList<qint64> lista;
        platform::db::Query q(*conn, QStringLiteral("select ID from TB_TESTE_IDS order by ID"));
        for (q.open(); !q.eof(); q.next())
            lista << q.field(0).asInt64();
        return lista;
    };

    EXPECT_TRUE(
        GravaTabelaIds(conn, QList<qint64>{3, 1, 2}, QStringLiteral("TB_TESTE_IDS"), QStringLiteral("ID")));
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));

    // A failing insert leaves the table as it was.
    EXPECT_THROW(
        GravaTabelaIds(conn, QList<qint64>{5, 5}, QStringLiteral("TB_TESTE_IDS"), QStringLiteral("ID")),
        platform::db::DbError);
    // By the time the second 5 fails, the old rows are deleted and the first 5 is inserted; both
    // steps must be undone for 1, 2, 3 to return.
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));

    // From a dataset: empty only empties the table; then every record's value.
    platform::dataset::ClientDataSet dados;
    dados.addField(QStringLiteral("ID"), platform::ftInteger);
    dados.createDataSet();
    EXPECT_TRUE(GravaTabelaIds(conn, dados, QStringLiteral("TB_TESTE_IDS"), QStringLiteral("ID")));
    EXPECT_TRUE(ids().isEmpty());
    for (int v : {9, 7}) {
        dados.append();
        dados.fieldByName(QStringLiteral("ID")).setAsInteger(v);
        dados.post();
    }
    EXPECT_TRUE(GravaTabelaIds(conn, dados, QStringLiteral("TB_TESTE_IDS"), QStringLiteral("ID")));
    EXPECT_EQ(ids(), (QList<qint64>{7, 9}));
}

} // namespace
