/*
 * Drives the scheduling loop of TThreadBackup by calling Execute directly, with the copy and the
 * power-off replaced or wrapped by counters. The loop advances through the injected pause: each
 * call moves the test clock, and at a chosen time it calls Termina, which is how a loop with
 * scheduled rows ends. Rows of TB_BACKUP carry the state between passes and between stations,
 * since DATA_EXEC tells whether a time has already run that day. The last test calls the scheduled
 * copy without the thread.
 */
#include "backoffice/main/backup/backup_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFileInfo>

#include "backup_test_support.h"
#include "platform/archive/zip_reader.h"
#include "platform/db/query.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace db = tavil::platform::db;
using test::BackupFixture;

namespace {

void addRow(db::Connection &conexao, const QString &hora, const QDate &dataExec, int shutdown)
{
    db::Query q(conexao,
                QStringLiteral("insert into TB_BACKUP (HORA, DATA_EXEC, SHUTDOWN) values (:H, :D, :S)"));
    q.param(QStringLiteral("H")).setString(hora);
    q.param(QStringLiteral("D")).setDate(dataExec);
    q.param(QStringLiteral("S")).setInteger(shutdown);
    q.execute();
}

// A missing row and a null date both come back as an invalid QDate, so a comparison with a real
// date fails in either case.
QDate lastRun(db::Connection &conexao, const QString &hora)
{
    db::Query q(conexao, QStringLiteral("select DATA_EXEC from TB_BACKUP where HORA = :H"));
    q.param(QStringLiteral("H")).setString(hora);
    q.open();
    return q.eof() || q.field(0).isNull() ? QDate() : q.field(0).asDate();
}

} // namespace

TEST_F(BackupFixture, ScheduledRowRunsOnceADayAtItsTime)
{
    // The row is marked as already run on 5 March, so 22:00 of that day must pass without a copy
    // and the first one falls on the 6th.
    addRow(*main, QStringLiteral("22:00"), QDate(2025, 3, 5), 0);
    clock.now = QDateTime(QDate(2025, 3, 5), QTime(21, 59, 30));
    // The pause function needs the thread, and the thread is built with the pause function. The
    // pointer is filled in after construction and before Execute.
    TThreadBackup *self = nullptr;
    TAmbienteBackup schedule = ambiente;
    int pausesSeen = 0;
    // Plays out two evenings. Past 22:03 on the 5th the clock jumps to 21:59:30 on the 6th, and
    // past 22:03 on the 6th the loop is told to end. Those three minutes after the copy leave room
    // for a wrong second run to show.
    schedule.pausa = [&](std::chrono::milliseconds pause) {
        ++pausesSeen;
        clock.advance(pause);
        // The night and the day in between pass at once.
        if (clock.now > QDateTime(QDate(2025, 3, 5), QTime(22, 3)) && clock.now.date() == QDate(2025, 3, 5))
            clock.now = QDateTime(QDate(2025, 3, 6), QTime(21, 59, 30));
        if (clock.now > QDateTime(QDate(2025, 3, 6), QTime(22, 3)))
            self->Termina();
    };
    TThreadBackup thread(main->params(), QString(), destino(), folder.path(), schedule);
    self = &thread;
    std::vector<QDateTime> runs;
    QStringList times;
    thread.copia = [&](db::Connection &, const QString &hhmm) {
        runs.push_back(clock.now);
        times << hhmm;
        return true;
    };
    int poweroffs = 0;
    // Would report success if called, but the row has SHUTDOWN 0, so the count must stay at zero.
    thread.desliga = [&] { return ++poweroffs > 0; };
    thread.Execute();

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].date(), QDate(2025, 3, 6));
    EXPECT_EQ(runs[0].time().toString(QStringLiteral("HH:mm")), QStringLiteral("22:00"));
    // The copy receives the time without its colon, the form used in scheduled archive names.
    EXPECT_EQ(times, QStringList{QStringLiteral("2200")});
    EXPECT_EQ(lastRun(*main, QStringLiteral("22:00")), QDate(2025, 3, 6));
    EXPECT_EQ(poweroffs, 0);
    EXPECT_GT(pausesSeen, 0);
}

TEST_F(BackupFixture, EmptyScheduleEndsTheThreadAfterItsFirstPass)
{
    TThreadBackup thread(main->params(), QString(), QString(), folder.path(), ambiente);
    int copies = 0;
    thread.copia = [&](db::Connection &, const QString &) { return ++copies > 0; };
    thread.Execute(); // returns by itself
    EXPECT_EQ(copies, 0);
    // With no rows the loop ends without a single pause, so no Termina is needed.
    EXPECT_TRUE(pauses.empty());
    // An empty first destination means the program folder.
    EXPECT_EQ(thread.FCaminhoBkp(), folder.path());
}

// Two threads compete for one row that has SHUTDOWN 1. Whichever takes the run first must keep the
// other from copying and from powering off.
TEST_F(BackupFixture, TwoStationsMakeOneCopyAndOnePowerOff)
{
    addRow(*main, QStringLiteral("22:00"), QDate(), 1);
    std::atomic<int> copies{0};
    std::atomic<int> poweroffs{0};
    // Each station has its own clock and builds its thread from connection parameters, so the two
    // meet only in the database and the folders.
    struct Station
    {
        test::TestClock clock;
        std::unique_ptr<TThreadBackup> thread;
    };
    Station stations[2];
    for (Station &s : stations) {
        s.clock.now = QDateTime(QDate(2025, 3, 5), QTime(21, 59, 55));
        TAmbienteBackup env = ambiente;
        // The fixture's popup list has no lock and both threads would append to it, so the popup
        // is switched off. The pause is replaced below for the same reason.
        env.aguarde = {};
        env.agora = [&s] { return s.clock.read(); };
        env.pausa = [&s](std::chrono::milliseconds pause) {
            s.clock.advance(pause);
            if (s.clock.now > QDateTime(QDate(2025, 3, 5), QTime(22, 1, 30)))
                s.thread->Termina();
        };
        s.thread = std::make_unique<TThreadBackup>(test::TestDatabase::instance().params(), QString(),
                                                   destino(), folder.path(), env);
        // The real copy is taken out by value before the member is overwritten, so the wrapper can
        // count the call and still make the archive checked below.
        auto real = s.thread->copia;
        s.thread->copia = [&copies, real](db::Connection &c, const QString &hhmm) {
            ++copies;
            return real(c, hhmm);
        };
        s.thread->desliga = [&poweroffs] { return ++poweroffs > 0; };
    }
    std::thread first([&] { stations[0].thread->Execute(); });
    std::thread second([&] { stations[1].thread->Execute(); });
    first.join();
    second.join();

    EXPECT_EQ(copies.load(), 1);
    EXPECT_EQ(poweroffs.load(), 1);
    EXPECT_EQ(lastRun(*main, QStringLiteral("22:00")), QDate(2025, 3, 5));
    const QString archive = destino() + QStringLiteral("/TAVIL2200.zip");
    ASSERT_TRUE(QFileInfo::exists(archive)) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    QStringList names;
    for (const auto &e : platform::archive::listZip(archive))
        names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("COPIAS/TAVIL.FBK")));
    // The log goes once the copy was taken.
    EXPECT_FALSE(QFileInfo::exists(programa(QStringLiteral("COPIAS/log_backup.txt"))));
}

// The script gets the database backup path as its third argument and the log path as its sixth,
// and writes both, so only the log's wording can cause the refusal.
TEST_F(BackupFixture, ScheduledCopyFailuresWaitForTheNextStart)
{
    // 12:176 is no success here: nothing is packed.
    ambiente.gbak = writeScript(
        QStringLiteral("gbak-12176"),
        QStringLiteral("printf 'fbk' > \"$3\"\nprintf 'IBE: 12:176 Backup completed.\\n' > \"$6\"\n"));
    EXPECT_FALSE(CopiaProgramada(*main, QStringLiteral("0730"), destino(), QString(), ambiente));
    EXPECT_FALSE(QFileInfo::exists(destino() + QStringLiteral("/TAVIL0730.zip")));

    // A destination that cannot be made is reported and its packing fails: the message stays for the
    // next start (ShowKvBErrorLog).
    ambiente.gbak = QStringLiteral("/usr/bin/gbak");
    // A plain file takes the place of the parent folder, so making "arquivo/sub" fails whatever
    // the user's permissions are.
    writeFile(folder.filePath(QStringLiteral("arquivo")), "x");
    const QString bad = folder.filePath(QStringLiteral("arquivo/sub"));
    const QString second = folder.filePath(QStringLiteral("segundo"));
    // True here does not mean that every destination was written: the first one fails and the
    // second still receives its archive.
    EXPECT_TRUE(CopiaProgramada(*main, QStringLiteral("0730"), bad, second, ambiente));
    const auto entries = hook->entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(
        entries[0].text,
        QStringLiteral("O backup programado não foi executado.\r\nO diretório configurado não existe: \r\n") +
            bad);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(entries[0].kind, platform::MessageKind::Warning);
    EXPECT_TRUE(QFileInfo::exists(programa(QStringLiteral("kvbErrorLog.log"))));
    EXPECT_TRUE(QFileInfo::exists(second + QStringLiteral("/TAVIL0730.zip")));
    hook->clear();
    EXPECT_TRUE(ShowKvBErrorLog(ambiente));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].text.startsWith(QStringLiteral("Erro ao gerar o último backup.")));
}
