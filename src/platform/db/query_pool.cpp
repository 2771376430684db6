#include "platform/db/query_pool.h"

#include "platform/db/transaction.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace tavil::platform::db {

namespace {

struct Entry
{
    std::unique_ptr<Query> query;
    bool inUse = false;
};

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<const Connection *, QueryPoolScope::Pool *> &registry()
{
    static std::unordered_map<const Connection *, QueryPoolScope::Pool *> r;
    return r;
}

} // namespace

struct QueryPoolScope::Pool
{
    explicit Pool(Connection &c) : connection(c) {}
    ~Pool()
    {
        entries.clear(); // the statements go before the transaction they read in
        if (reads && reads->isActive()) {
            try {
                reads->commit();
            } catch (...) {
                // a lost connection: a read-only transaction has nothing to keep
            }
        }
    }

    // The reads of the run share one read-only read-committed transaction: each statement still sees
    // what was committed before it ran, as in a transaction of its own, without a transaction being
    // started and committed per look-up.
    Transaction &readTransaction()
    {
        if (!reads)
            reads = std::make_unique<Transaction>(connection, TransactionOptions::readOnlyCommitted());
        if (!reads->isActive())
            reads->start();
        return *reads;
    }

    Connection &connection;
    std::unique_ptr<Transaction> reads;
    // Keyed by the text and the transaction the statement runs in.
    std::map<std::pair<QString, Transaction *>, Entry> entries;
};

QueryPoolScope::QueryPoolScope(Connection &connection)
    : m_connection(connection), m_pool(std::make_unique<Pool>(connection))
{
    std::lock_guard lock(registryMutex());
    auto &slot = registry()[&m_connection];
    m_outer = slot;
    slot = m_pool.get();
}

QueryPoolScope::~QueryPoolScope()
{
    {
        std::lock_guard lock(registryMutex());
        if (m_outer)
            registry()[&m_connection] = m_outer;
        else
            registry().erase(&m_connection);
    }
    m_pool.reset();
}

bool QueryPoolScope::isActiveOn(const Connection &connection)
{
    std::lock_guard lock(registryMutex());
    return registry().count(&connection) > 0;
}

ReusedQuery::ReusedQuery(Connection &connection, const QString &sql, Transaction *transaction)
{
    QueryPoolScope::Pool *pool = nullptr;
    {
        std::lock_guard lock(registryMutex());
        const auto it = registry().find(&connection);
        if (it != registry().end())
            pool = it->second;
    }
    if (pool) {
        if (!transaction)
            transaction = &pool->readTransaction();
        Entry &e = pool->entries[{sql, transaction}];
        if (!e.inUse) {
            if (!e.query)
                e.query = std::make_unique<Query>(connection, sql, transaction);
            e.inUse = true;
            m_inUse = &e.inUse;
            m_query = e.query.get();
            return;
        }
    }
    m_own = std::make_unique<Query>(connection, sql, transaction);
    m_query = m_own.get();
}

ReusedQuery::~ReusedQuery()
{
    if (!m_inUse)
        return;
    m_query->close();
    m_query->clearParams();
    *m_inUse = false;
}

} // namespace tavil::platform::db
