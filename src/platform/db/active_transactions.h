#pragma once

#include <thread>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace tavil::platform::db {

class Connection;
class Transaction;

// A write transaction that is active now: what a check that nothing interactive runs while rows may be
// held needs to name it.
struct ActiveWriteTransaction
{
    const Connection *connection = nullptr;
    QString database;       // the connection's DATABASE
    std::thread::id thread; // the thread that started it
    quint64 number = 0;     // the transaction's order of start in this process
};

// The write transactions active now that the calling thread started. Read-only ones are left out, and so
// is the transaction a query without one starts for itself to read a plain select (it holds no row).
std::vector<ActiveWriteTransaction> ActiveWriteTransactionsOfThisThread();

// How many write transactions (as above, on any connection and thread) have ended in this process: one that
// keeps a copy of a database tells by it whether anything may have been written since.
quint64 WriteTransactionsEnded();

// Called on the committing thread right after a write transaction (as above) committed, whether it ends or
// commits retaining, with its connection still open: one that keeps a copy of a database reads there what
// that transaction wrote, before any later transaction can write over it. One observer for the process;
// nullptr removes it. An observer's own read-only transactions call it again never.
using WriteCommitObserver = void (*)(Connection &connection);
void SetWriteCommitObserver(WriteCommitObserver observer);

// Used by this layer: a transaction started, one that reads a plain select only, one that ended.
namespace active_transactions {
void started(const Transaction &t);
void readsOnly(const Transaction &t);
void ended(const Transaction &t);
// Whether `t` (active) is a write transaction as counted above.
bool writes(const Transaction &t);
// Tells the observer that a write transaction on `connection` committed.
void committed(Connection &connection);
} // namespace active_transactions

} // namespace tavil::platform::db
