#pragma once

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/query.h"

// Statements kept prepared across a run of the same work over one connection (a range of documents
// issued one after another): while a PreparedStatementScope lives on a connection, a Query on it that
// is destroyed or given another text hands its prepared statement (with the server's description of
// its columns and parameters) to the scope instead of freeing it, and a Query of the same text on that
// connection takes it back instead of preparing it again. Nothing else changes for the Query: it runs
// in its own or the given transaction, as always. Two queries of one text alive at once each have a
// statement. The statements are freed with the scope (or dropped when the connection was opened again
// meanwhile), so none outlives the run.
//
// A scope opened ForTheConnection keeps them instead in the connection's own store, which outlives the
// scope: work done again and again on one connection (a sale saved after another) takes back, in each of
// its scopes, what an earlier one prepared. That store is emptied when the connection closes and before
// a change of the database's structure runs on it (a definition run by executeImmediate or by a Query,
// but a sequence's new value): a prepared statement keeps the objects it reads in use, and one prepared
// before the change would describe them as they were.
namespace tavil::platform::db {

class PreparedStatementScope
{
public:
    enum class Keeping { ForTheScope, ForTheConnection };
    explicit PreparedStatementScope(Connection &connection, Keeping keeping = Keeping::ForTheScope);
    ~PreparedStatementScope();
    PreparedStatementScope(const PreparedStatementScope &) = delete;
    PreparedStatementScope &operator=(const PreparedStatementScope &) = delete;

    // Whether a scope lives on that connection.
    static bool isActiveOn(const Connection &connection);

    struct Cache;

    // Used by Query: hands its prepared statement to the scope living on its connection (false, nothing
    // taken, when there is none; a full one frees what it kept first); gives it back a statement of its text
    // (false: none).
    static bool keep(Query::Impl &query);
    static bool take(Query::Impl &query);
    // Whether a text run may change what a kept statement was prepared on: a definition (CREATE, ALTER,
    // DROP...) or a block, but not a new sequence or a sequence's new value or step (CREATE or ALTER
    // SEQUENCE, SET GENERATOR), a savepoint or a plain statement.
    static bool changesStructure(const QString &sql);
    // Used by Connection and Query: frees every statement kept on that connection (the scopes living on
    // it and its own store), which stay open for more.
    static void freeKept(Connection &connection);
    // Used by Connection when it closes: frees them and drops its store.
    static void forget(Connection &connection);

private:
    Connection &m_connection;
    std::shared_ptr<Cache> m_cache;
};

} // namespace tavil::platform::db
