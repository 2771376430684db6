#pragma once

// Every test starts from the database its suite starts from: the binary's fresh database, as db/script.sql
// built it, plus what the suite's SetUpTestSuite wrote.
//
// When a test database is built (TestDatabase::instance(), second()), a copy of its fresh file is kept
// beside it and DatabaseRestore watches it from then on, as a GoogleTest listener:
// - before a test suite starts (before its SetUpTestSuite), a database written since its last restore is
//   put back to the fresh copy;
// - before the suite's first test, what SetUpTestSuite wrote is kept as the suite's own copy;
// - before each later test of the suite, a database the test before it wrote is put back to that copy.
// A restore is skipped when nothing was written: the database layer counts the write transactions that
// ended (platform::db::WriteTransactionsEnded), on any connection of the process. A restore closes the shared connection, puts the
// copy in place and opens the same Connection object again, so references to it stay good; a connection
// the test left open elsewhere stops it, and the test that starts then fails naming the connection's
// program, as the database cannot be put back under it.
//
// So no test cleans up after itself, and a fixture needs no emptyTables() to meet an empty table: tests pass
// in any order (the shared test main shuffles them). A restore runs before a test rather than after it, so
// that what a test left is still there for the listeners that check its end (the books).

#include <QString>

#include <functional>

namespace tavil::test {

class TestDatabase;

namespace DatabaseRestore {

// Keeps the copy of `database`'s fresh file (closed, just built) and watches it from now on; `putBack`, when
// given, is called each time the database was put back.
void Watch(TestDatabase &database, std::function<void()> putBack = {});

} // namespace DatabaseRestore

} // namespace tavil::test
