#include "platform/db/statement_cache.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QRegularExpression>

#include "platform/db/query_impl.h"

namespace tavil::platform::db {

namespace {

// The most statements one scope (or a connection's store) keeps.
constexpr size_t kMaxKept = 512;

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

struct PreparedStatementScope::Cache
{
    explicit Cache(Connection &c) : connection(c) {}
    ~Cache() { freeAll(); }
    void freeAll()
    {
        std::lock_guard lock(mutex);
        for (auto &[sql, kept] : statements)
            Query::Impl::freeStatement(connection, kept);
        statements.clear();
    }

    Connection &connection;
    std::mutex mutex;
    // Keyed by the statement's text as the query was given it (its parameter names map the positions).
    std::unordered_multimap<QString, Query::Impl::Kept> statements;
};

namespace {

// The scopes living on each connection, the innermost last.
std::unordered_map<const Connection *, std::vector<PreparedStatementScope::Cache *>> &registry()
{
    static std::unordered_map<const Connection *, std::vector<PreparedStatementScope::Cache *>> r;
    return r;
}

// The stores kept for a connection's life (scopes opened ForTheConnection), dropped when it closes.
std::unordered_map<const Connection *, std::shared_ptr<PreparedStatementScope::Cache>> &stores()
{
    static std::unordered_map<const Connection *, std::shared_ptr<PreparedStatementScope::Cache>> s;
    return s;
}

PreparedStatementScope::Cache *cacheOf(const Connection &connection)
{
    std::lock_guard lock(registryMutex());
    const auto it = registry().find(&connection);
    return it == registry().end() || it->second.empty() ? nullptr : it->second.back();
}

} // namespace

PreparedStatementScope::PreparedStatementScope(Connection &connection, Keeping keeping)
    : m_connection(connection)
{
    std::lock_guard lock(registryMutex());
    if (keeping == Keeping::ForTheConnection) {
        auto &store = stores()[&connection];
        if (!store)
            store = std::make_shared<PreparedStatementScope::Cache>(connection);
        m_cache = store;
    } else {
        m_cache = std::make_shared<PreparedStatementScope::Cache>(connection);
    }
    registry()[&m_connection].push_back(m_cache.get());
}

PreparedStatementScope::~PreparedStatementScope()
{
    {
        std::lock_guard lock(registryMutex());
        auto it = registry().find(&m_connection);
        if (it != registry().end()) {
            auto &stack = it->second;
            const auto mine = std::find(stack.rbegin(), stack.rend(), m_cache.get());
            if (mine != stack.rend())
                stack.erase(std::next(mine).base());
            if (stack.empty())
                registry().erase(it);
        }
    }
    m_cache.reset(); // a store of the connection's stays with it
}

bool PreparedStatementScope::isActiveOn(const Connection &connection)
{
    return cacheOf(connection) != nullptr;
}

void PreparedStatementScope::freeKept(Connection &connection)
{
    std::vector<std::shared_ptr<PreparedStatementScope::Cache>> caches;
    {
        std::lock_guard lock(registryMutex());
        const auto it = stores().find(&connection);
        if (it != stores().end())
            caches.push_back(it->second);
    }
    std::vector<PreparedStatementScope::Cache *> living;
    {
        std::lock_guard lock(registryMutex());
        const auto it = registry().find(&connection);
        if (it != registry().end())
            living = it->second;
    }
    for (PreparedStatementScope::Cache *cache : living)
        cache->freeAll();
    for (const auto &cache : caches)
        cache->freeAll();
}

void PreparedStatementScope::forget(Connection &connection)
{
    freeKept(connection);
    std::lock_guard lock(registryMutex());
    stores().erase(&connection); // a scope still living keeps its own reference
}

bool PreparedStatementScope::changesStructure(const QString &sql)
{
    // A definition (or a block, which may run one); a new sequence or a sequence's new value or step
    // leaves every other object as it was.
    static const QRegularExpression definicao(
        QStringLiteral("^\\s*(create|alter|drop|recreate|declare|comment|grant|revoke|execute\\s+block)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sequencia(
        QStringLiteral("^\\s*(create|alter|create\\s+or\\s+alter)\\s+(sequence|generator)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return definicao.match(sql).hasMatch() && !sequencia.match(sql).hasMatch();
}

bool PreparedStatementScope::keep(Query::Impl &query)
{
    PreparedStatementScope::Cache *cache = cacheOf(query.connection);
    if (!cache)
        return false;
    std::lock_guard lock(cache->mutex);
    // A full store starts again: statements of texts built with their values (each run another) do not
    // hold out the ones run again and again.
    if (cache->statements.size() >= kMaxKept) {
        for (auto &[sql, kept] : cache->statements)
            Query::Impl::freeStatement(cache->connection, kept);
        cache->statements.clear();
    }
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
