#pragma once

#include <memory>

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/query.h"

// Statements kept prepared for the length of a long run over one connection (an import that looks up
// thousands of titles one by one): while a QueryPoolScope lives on a connection, a ReusedQuery of a text
// already run hands back the same prepared statement instead of preparing it again. Without a scope, or
// when the pooled statement of that text is in use, a ReusedQuery is a query of its own, as Query is.
// Under a scope, a ReusedQuery given no transaction reads in the scope's one read-only read-committed
// transaction, so it is for reads only. The statements are released with the scope, so none outlives
// the run that asked for them.
namespace tavil::platform::db {

class QueryPoolScope
{
public:
    explicit QueryPoolScope(Connection &connection);
    ~QueryPoolScope();
    QueryPoolScope(const QueryPoolScope &) = delete;
    QueryPoolScope &operator=(const QueryPoolScope &) = delete;

    // Whether a scope lives on that connection (a ReusedQuery there is pooled).
    static bool isActiveOn(const Connection &connection);

    struct Pool;

private:
    Connection &m_connection;
    std::unique_ptr<Pool> m_pool;
    Pool *m_outer = nullptr; // the scope this one hides on the same connection
};

class ReusedQuery
{
public:
    // Runs in the query's own transaction, or in `transaction` when given, as Query does.
    ReusedQuery(Connection &connection, const QString &sql, Transaction *transaction = nullptr);
    ~ReusedQuery(); // closes the query; a pooled one keeps its statement with every parameter cleared
    ReusedQuery(const ReusedQuery &) = delete;
    ReusedQuery &operator=(const ReusedQuery &) = delete;

    Query &operator*() { return *m_query; }
    Query *operator->() { return m_query; }

private:
    std::unique_ptr<Query> m_own;
    Query *m_query = nullptr;
    bool *m_inUse = nullptr;
};

} // namespace tavil::platform::db
