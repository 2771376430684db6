#pragma once

// The books of a test database agree with themselves: TB_MOVDIARIO balances (its debits equal its
// credits) and every bank account's stored balances equal the sums of its movements. Run when a test
// binary ends (the shared database's tear-down and the private server's), a finding fails the binary and
// names the rows behind it.

#include <QStringList>

#include "platform/db/connection.h"

namespace tavil::test {

// One line per finding; empty when the books agree. An unbalanced ledger is followed by its unbalanced days
// and its latest rows.
QStringList ConfereLivros(platform::db::Connection &conexao);

// Runs ConfereLivros on a connection of its own and reports its findings as a failure of the binary,
// naming the database `origem`. A database that can no longer be opened is left alone.
void ReportaLivros(const platform::db::ConnectionParams &banco, const char *origem);

} // namespace tavil::test
