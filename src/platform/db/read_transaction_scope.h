#pragma once

#include <memory>

namespace tavil::platform::db {

class Connection;
class Transaction;

// Reads grouped in one transaction over a stretch of work on one connection (a program's start): while a
// ReadTransactionScope lives on a connection, a Query on it that is given no transaction and runs a plain
// select (not one "with lock") reads in the scope's one transaction, read-only and read committed, instead
// of starting a transaction for itself. A read-only transaction writes no page of the database, where each
// transaction a query starts for itself costs the engine its page writes (forced to the disk in a store).
// Each select still sees what was committed before it ran, as in a transaction of its own. Everything else
// runs as always: a write, a procedure executed, a select with lock, a select of the monitoring tables (the
// engine keeps their snapshot for its reading transaction's life), a statement in a given transaction. A
// select that tries to write (a selectable procedure that changes rows) is refused by the read-only
// transaction when it opens and runs again in a transaction of its own.
//
// The transaction ends when the scope and every query still reading in it have ended. A connection closed
// meanwhile ends it, and the next select on the connection opened again starts another. A scope opened
// inside another on the same connection shares the outer one's. A connection and its scope belong to one
// thread.
class ReadTransactionScope
{
public:
    explicit ReadTransactionScope(Connection &connection);
    ~ReadTransactionScope();
    ReadTransactionScope(const ReadTransactionScope &) = delete;
    ReadTransactionScope &operator=(const ReadTransactionScope &) = delete;

    // Used by Query: the active transaction of the scope living on `connection`, started now when it has
    // none (nullptr: no scope there, or the connection is closed).
    static std::shared_ptr<Transaction> transactionOf(Connection &connection);

private:
    Connection &m_connection;
    bool m_outermost = false;
};

} // namespace tavil::platform::db
