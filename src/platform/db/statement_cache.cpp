#include "platform/db/statement_cache.h"

#include <mutex>
#include <unordered_map>

#include "platform/db/query_impl.h"

namespace tavil::platform::db {

namespace {

// The most statements one scope keeps; past it a query frees its own as without a scope.
constexpr size_t kMaxKept = 512;

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<const Connection *, PreparedStatementScope::Cache *> &registry()
{
    static std::unordered_map<const Connection *, PreparedStatementScope::Cache *> r;
    return r;
}

} // namespace

struct PreparedStatementScope::Cache
{
    explicit Cache(Connection &c) : connection(c) {}
    ~Cache()
    {
        for (auto &[sql, kept] : statements)
            Query::Impl::freeStatement(connection, kept);
    }

    Connection &connection;
    std::mutex mutex;
    // Keyed by the statement's text as the query was given it (its parameter names map the positions).
    std::unordered_multimap<QString, Query::Impl::Kept> statements;
};

namespace {

PreparedStatementScope::Cache *cacheOf(const Connection &connection)
{
    std::lock_guard lock(registryMutex());
    const auto it = registry().find(&connection);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace

PreparedStatementScope::PreparedStatementScope(Connection &connection)
    : m_connection(connection), m_cache(std::make_unique<Cache>(connection))
{
    std::lock_guard lock(registryMutex());
    auto &slot = registry()[&m_connection];
    m_outer = slot;
    slot = m_cache.get();
}

PreparedStatementScope::~PreparedStatementScope()
{
    {
        std::lock_guard lock(registryMutex());
        if (m_outer)
            registry()[&m_connection] = m_outer;
        else
            registry().erase(&m_connection);
    }
    m_cache.reset();
}

bool PreparedStatementScope::isActiveOn(const Connection &connection)
{
    return cacheOf(connection) != nullptr;
}

bool PreparedStatementScope::keep(Query::Impl &query)
{
    PreparedStatementScope::Cache *cache = cacheOf(query.connection);
    if (!cache)
        return false;
    std::lock_guard lock(cache->mutex);
    if (cache->statements.size() >= kMaxKept)
        return false;
    cache->statements.emplace(query.sql, query.takeStatement());
    return true;
}

bool PreparedStatementScope::take(Query::Impl &query)
{
    PreparedStatementScope::Cache *cache = cacheOf(query.connection);
    if (!cache)
        return false;
    std::lock_guard lock(cache->mutex);
    auto range = cache->statements.equal_range(query.sql);
    while (range.first != range.second) {
        auto it = range.first++;
        if (it->second.generation == query.connection.generation() && query.connection.isConnected()) {
            query.restoreStatement(std::move(it->second));
            cache->statements.erase(it);
            return true;
        }
        // prepared on an attachment that is gone
        Query::Impl::freeStatement(query.connection, it->second);
        cache->statements.erase(it);
    }
    return false;
}

} // namespace tavil::platform::db
