#pragma once

// The database of a test binary.
//
// Usage (CMake: `tavil_test(my_test SOURCES ... LIBS tavil_test_support ...)`):
//
//     #include "support/test_database.h"
//
//     TEST(Something, Works)
//     {
//         auto &tdb = tavil::test::TestDatabase::instance();
//         tavil::platform::db::Connection &conn = tdb.connection(); // opened, main thread
//         tdb.emptyTables({"TB_PARAMETRO"});                        // start from empty tables
//         ...
//     }
//
// The first call of instance() builds the database: a temporary data folder (QTemporaryDir, one per
// test binary, so binaries run in parallel without meeting) holding tavil.ini, tavil.fdb and the folder's
// Firebird root, set up exactly as `tavil-setup` does it: an empty database, RDB$SUP, then db/script.sql
// through the update runner. A failure of that build fails the binary with the runner's log. The folder
// is removed when the binary ends. Worker threads use connections of their own (connect()).
// Tests of two companies use second() as well.
//
// The database is made without forced writes (it is thrown away) on the data folder's default page cache.
// A benchmark of what a store waits for calls configure() before the first instance() to have it made as a
// store's installation makes it (forced writes on), and may name the folder's page cache.

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace tavil::test {

// How the binary's databases are made.
struct TestDatabaseOptions
{
    bool forcedWrites = false;
    // > 0: written as the data folder's [FB] CACHE_PAGINAS (tavil.ini) before the set-up writes the engine's
    // settings; 0 leaves the folder's default.
    int cachePages = 0;
};

class TestDatabase
{
public:
    // Before the first instance(); later calls change nothing already built.
    static void configure(const TestDatabaseOptions &options);
    static TestDatabase &instance();
    // A second database built from the same script (a second company of a group), in a folder of its
    // own inside the first one's (the process keeps the first one's Firebird root).
    static TestDatabase &second();

    // The data folder (tavil.ini, tavil.fdb, supporttavil.log, firebird/).
    const QString &folder() const { return m_folder; }
    QString databasePath() const;
    platform::db::ConnectionParams params() const;

    // A new opened connection, owned by the caller.
    std::unique_ptr<platform::db::Connection> connect() const;
    // A shared opened connection for the main thread (reopened when it was closed).
    platform::db::Connection &connection();

    // Deletes every row of the given tables, in the order given (children first); an empty table is not
    // written to.
    void emptyTables(const QStringList &tables);

    // Waits until `statements` statements of other attachments whose text holds `sqlFragment` are running
    // at once (in a race test: blocked on a row lock held by the test), polling the monitoring tables from
    // a connection of its own. False when they were not seen within `timeoutSeconds` (the test then fails
    // rather than racing on the machine's speed).
    bool waitForRunningStatement(const QString &sqlFragment, int statements = 1,
                                 int timeoutSeconds = 60) const;

    // Ends the shared connection and removes the folder (run at the end of the binary).
    void tearDown();

    ~TestDatabase();

private:
    explicit TestDatabase(const TestDatabase *first);
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_folder;
};

} // namespace tavil::test
