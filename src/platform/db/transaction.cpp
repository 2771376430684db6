/*
 * Drives one Firebird transaction from start to end and keeps the connection and
 * active_transactions informed of it. m_handle is the whole state: it is set from a successful
 * start() until releaseHandle(). start() turns the options into a parameter buffer and registers
 * the object; commit(), rollback() and abandon() end it through releaseHandle(), while
 * commitRetaining() leaves it running. Savepoints are plain SQL statements executed inside this
 * transaction.
 */
#include "platform/db/transaction.h"

#include "platform/db/active_transactions.h"
#include "platform/db/connection.h"
#include "platform/db/firebird_api.h"
#include "platform/db/sql_params.h"

namespace tavil::platform::db {

using namespace Firebird;

Transaction::Transaction(Connection &connection, StartMode mode)
    : Transaction(connection, connection.params().defaultTransaction, mode)
{
}

Transaction::Transaction(Connection &connection, const TransactionOptions &options, StartMode mode)
    : m_connection(connection), m_options(options)
{
    if (mode == StartNow)
        start();
}

Transaction::~Transaction()
{
    if (m_handle)
        abandon();
}

void Transaction::setOptions(const TransactionOptions &options)
{
    if (m_handle)
        throw DbError(QStringLiteral("A transação já está ativa."));
    m_options = options;
}

void Transaction::start()
{
    if (m_handle)
        throw DbError(QStringLiteral("A transação já está ativa."));
    IAttachment *att = m_connection.attachment();
    fb::Xpb tpb(IXpbBuilder::TPB);
    switch (m_options.isolation) {
    case Isolation::ReadCommitted:
        tpb.tag(isc_tpb_read_committed);
        tpb.tag(isc_tpb_rec_version);
        break;
    case Isolation::Snapshot:
        tpb.tag(isc_tpb_concurrency);
        break;
    case Isolation::SnapshotTableStability:
        tpb.tag(isc_tpb_consistency);
        break;
    }
    tpb.tag(m_options.readOnly ? isc_tpb_read : isc_tpb_write);
    tpb.tag(m_options.wait ? isc_tpb_wait : isc_tpb_nowait);
    // The time-out counts only for a waiting transaction: wait false with lockTimeout 5 adds just
    // the nowait tag.
    if (m_options.wait && m_options.lockTimeout > 0)
        tpb.integer(isc_tpb_lock_timeout, m_options.lockTimeout);
    m_handle = fb::guarded([&](auto *s) { return att->startTransaction(s, tpb.length(), tpb.buffer()); });
    m_connection.registerTransaction(this);
    active_transactions::started(*this);
}

ITransaction *Transaction::handle() const
{
    if (!m_handle)
        throw DbError(QStringLiteral("A transação não está ativa."));
    return m_handle;
}

void Transaction::releaseHandle()
{
    // Cleared before the two notices, so isActive() already answers false while they run.
    m_handle = nullptr;
    active_transactions::ended(*this);
    m_connection.unregisterTransaction(this);
}

void Transaction::commit()
{
    ITransaction *h = handle();
    // Asked before releaseHandle() reports the end of the transaction. If the commit below throws,
    // the handle stays and the object is still active, so it can be rolled back.
    const bool escrita = active_transactions::writes(*this);
    fb::guarded([&](auto *s) { h->commit(s); });
    releaseHandle();
    if (escrita)
        active_transactions::committed(m_connection);
}

void Transaction::commitRetaining()
{
    ITransaction *h = handle();
    fb::guarded([&](auto *s) { h->commitRetaining(s); });
    if (active_transactions::writes(*this))
        active_transactions::committed(m_connection);
}

void Transaction::rollback()
{
    ITransaction *h = handle();
    try {
        fb::guarded([&](auto *s) { h->rollback(s); });
    } catch (const DbError &) {
        // A rollback that fails leaves nothing to keep: free the handle and report.
        h->release();
        releaseHandle();
        throw;
    }
    releaseHandle();
}

void Transaction::abandon()
{
    if (!m_handle)
        return;
    // Uses its own status instead of fb::guarded, so a failed rollback is not thrown; the
    // destructor comes through here.
    CheckStatusWrapper status(fb::master()->getStatus());
    m_handle->rollback(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        m_handle->release();
    status.dispose();
    releaseHandle();
}

void Transaction::runSavepointStatement(const char *verb, const QString &name)
{
    // The name is pasted into the SQL text, so it has to pass as a plain identifier first.
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Nome de savepoint inválido: %1").arg(name));
    m_connection.executeImmediate(QString::fromLatin1(verb) + name, this);
}

void Transaction::setSavepoint(const QString &name)
{
    runSavepointStatement("SAVEPOINT ", name);
}

void Transaction::rollbackToSavepoint(const QString &name)
{
    runSavepointStatement("ROLLBACK TO SAVEPOINT ", name);
}

void Transaction::releaseSavepoint(const QString &name)
{
    runSavepointStatement("RELEASE SAVEPOINT ", name);
}

} // namespace tavil::platform::db
