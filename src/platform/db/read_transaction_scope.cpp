#include "platform/db/read_transaction_scope.h"

#include <mutex>
#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query_impl.h"
#include "platform/db/transaction.h"

namespace tavil::platform::db {

namespace {

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

// The connections a scope lives on, each with the scope's transaction (none until the first select).
std::unordered_map<const Connection *, std::shared_ptr<Transaction>> &registry()
{
    static std::unordered_map<const Connection *, std::shared_ptr<Transaction>> r;
    return r;
}

// A read-only transaction has nothing to keep or undo: it ends in a commit, and one the engine can no
// longer end (a lost connection) is only released.
void endsReading(Transaction *t)
{
    try {
        if (t->isActive())
            t->commit();
    } catch (const DbError &) {
        t->abandon();
    }
    delete t;
}

} // namespace

ReadTransactionScope::ReadTransactionScope(Connection &connection) : m_connection(connection)
{
    std::lock_guard lock(registryMutex());
    m_outermost = registry().try_emplace(&connection).second;
}

ReadTransactionScope::~ReadTransactionScope()
{
    if (!m_outermost)
        return;
    std::shared_ptr<Transaction> ours;
    {
        std::lock_guard lock(registryMutex());
        const auto it = registry().find(&m_connection);
        if (it == registry().end())
            return;
        ours = std::move(it->second);
        registry().erase(it);
    }
    // ends here unless a query still reads in it
}

std::shared_ptr<Transaction> ReadTransactionScope::transactionOf(Connection &connection)
{
    std::lock_guard lock(registryMutex());
    const auto it = registry().find(&connection);
    if (it == registry().end() || !connection.isConnected())
        return nullptr;
    std::shared_ptr<Transaction> &t = it->second;
    if (!t || !t->isActive())
        t = std::shared_ptr<Transaction>(new Transaction(connection, TransactionOptions::readOnlyCommitted()),
                                         endsReading);
    return t;
}

// A plain select on a connection where a scope lives reads in the scope's transaction.
bool Query::Impl::readInScope()
{
    std::shared_ptr<Transaction> leitura = ReadTransactionScope::transactionOf(connection);
    if (!leitura)
        return false;
    try {
        prepare(leitura->handle());
        // The monitoring tables are read as a snapshot that lasts as long as the reading transaction.
        if (type() != isc_info_sql_stmt_select || locksRows(sql) ||
            sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive))
            return false;
        std::vector<unsigned char> inBuffer;
        ReleaseMetadata releaseIn{buildInput(inBuffer, leitura->handle())};
        describeOutput();
        scopeTransaction = std::move(leitura);
        openCursor(scopeTransaction->handle(), releaseIn.m, inBuffer);
        return true;
    } catch (const DbError &erro) {
        closeCursor();
        clearOutput();
        scopeTransaction.reset();
        if (erro.isReadOnlyViolation())
            return false; // a select that writes: in a transaction of its own, as without the scope
        throw;
    }
}

} // namespace tavil::platform::db
