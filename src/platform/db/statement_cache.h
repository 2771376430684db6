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
// meanwhile), so none outlives the run; a run that changes the database's structure does not use one
// (a prepared statement keeps the objects it reads in use).
namespace tavil::platform::db {

class PreparedStatementScope
{
public:
    explicit PreparedStatementScope(Connection &connection);
    ~PreparedStatementScope();
    PreparedStatementScope(const PreparedStatementScope &) = delete;
    PreparedStatementScope &operator=(const PreparedStatementScope &) = delete;

    // Whether a scope lives on that connection.
    static bool isActiveOn(const Connection &connection);

    struct Cache;

    // Used by Query: hands its prepared statement to the scope living on its connection (false, nothing
    // taken, when there is none or it keeps no more); gives it back a statement of its text (false: none).
    static bool keep(Query::Impl &query);
    static bool take(Query::Impl &query);

private:
    Connection &m_connection;
    std::unique_ptr<Cache> m_cache;
    Cache *m_outer = nullptr; // the scope this one hides on the same connection
};

} // namespace tavil::platform::db
