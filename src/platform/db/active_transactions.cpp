/*
 * Keeps one record per active transaction in a process-wide map keyed by its address, and answers
 * from it which transactions write. A record is added at the start, may be turned into a reader,
 * and goes at the end, when it is counted if it still writes. One mutex guards the map and both
 * counters; the observer pointer is atomic and stays outside it.
 */
#include "platform/db/active_transactions.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace tavil::platform::db {

namespace {

struct Registro
{
    ActiveWriteTransaction dados;
    bool escrita = true;
};

std::mutex g_mutex;
quint64 g_numero = 0;
quint64 g_escritasEncerradas = 0;
std::atomic<WriteCommitObserver> g_observador{nullptr};

std::unordered_map<const Transaction *, Registro> &registros()
{
    // Callers hold g_mutex for as long as they use the returned reference.
    static std::unordered_map<const Transaction *, Registro> r;
    return r;
}

} // namespace

namespace active_transactions {

void started(const Transaction &t)
{
    Registro r;
    r.dados.connection = &t.connection();
    r.dados.database = t.connection().params().database;
    r.dados.thread = std::this_thread::get_id();
    r.escrita = !t.options().readOnly;
    std::lock_guard lock(g_mutex);
    // Numbered and inserted under the same lock; the first transaction gets 1, so 0 stays the
    // value of an unfilled record.
    r.dados.number = ++g_numero;
    registros()[&t] = r;
}

void readsOnly(const Transaction &t)
{
    std::lock_guard lock(g_mutex);
    const auto it = registros().find(&t);
    if (it != registros().end())
        it->second.escrita = false;
}

void ended(const Transaction &t)
{
    std::lock_guard lock(g_mutex);
    const auto it = registros().find(&t);
    if (it == registros().end())
        return;
    if (it->second.escrita)
        ++g_escritasEncerradas;
    registros().erase(it);
}

bool writes(const Transaction &t)
{
    std::lock_guard lock(g_mutex);
    const auto it = registros().find(&t);
    return it != registros().end() && it->second.escrita;
}

void committed(Connection &connection)
{
    // Loaded once, so a removal on another thread cannot null it between the test and the call.
    // g_mutex is not held here, so the observer can start transactions, which take it.
    if (const WriteCommitObserver observador = g_observador.load())
        observador(connection);
}

} // namespace active_transactions

void SetWriteCommitObserver(WriteCommitObserver observer)
{
    g_observador.store(observer);
}

std::vector<ActiveWriteTransaction> ActiveWriteTransactionsOfThisThread()
{
    const std::thread::id eu = std::this_thread::get_id();
    std::vector<ActiveWriteTransaction> ativas;
    std::lock_guard lock(g_mutex);
    for (const auto &[t, r] : registros())
        if (r.escrita && r.dados.thread == eu)
            ativas.push_back(r.dados);
    // The map has no order of its own; the number restores the order of start.
    std::sort(
        ativas.begin(), ativas.end(),
        [](const ActiveWriteTransaction &a, const ActiveWriteTransaction &b) { return a.number < b.number; });
    return ativas;
}

quint64 WriteTransactionsEnded()
{
    std::lock_guard lock(g_mutex);
    return g_escritasEncerradas;
}

} // namespace tavil::platform::db
