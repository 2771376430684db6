/*
 * Opens, probes and closes a Firebird attachment, runs single statements on it and creates
 * database files. Opening and creating share the same path: the location is parsed, the parameter
 * block filled, and the call made through a dispatcher held only for its duration. A connection
 * also lists its registered transactions, which must be abandoned before the attachment is
 * detached.
 */
#include "platform/db/connection.h"
#include "platform/db/database_file.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "platform/core/termination_signals.h"
#include "platform/db/database_location.h"
#include "platform/db/firebird_api.h"
#include "platform/db/statement_cache.h"

namespace tavil::platform::db {

using namespace Firebird;

namespace {

QByteArray connectString(const ConnectionParams &params)
{
    // A location that does not parse throws here, before any attachment is tried.
    const DatabaseLocation loc = parseDatabaseLocation(params.database);
    if (!loc.isValid())
        throw DbError(loc.error);
    return QFile::encodeName(loc.connectString());
}

void fillDpb(fb::Xpb &dpb, const ConnectionParams &params)
{
    dpb.string(isc_dpb_user_name, params.user.toUtf8());
    // An empty password or role is left out of the block instead of being sent as an empty string;
    // user, charset and dialect go in every time.
    if (!params.password.isEmpty())
        dpb.string(isc_dpb_password, params.password.toUtf8());
    if (!params.role.isEmpty())
        dpb.string(isc_dpb_sql_role_name, params.role.toUtf8());
    dpb.string(isc_dpb_lc_ctype, params.charset.toUtf8());
    dpb.integer(isc_dpb_sql_dialect, params.dialect);
}

// The dispatcher is a new reference on every call: released once the attachment is made. The client's own
// handling of the termination signals, set when it opens an attachment, gives way to the program's.
template <typename F> IAttachment *withDispatcher(F &&f)
{
    IProvider *dispatcher = fb::master()->getDispatcher();
    // The destructor runs whether f returns or throws, so a failed attach also releases the
    // dispatcher and restores the signal handling.
    struct Release
    {
        IProvider *p;
        ~Release()
        {
            p->release();
            ReafirmaSinaisEncerramento();
        }
    } release{dispatcher};
    return f(dispatcher);
}

} // namespace

Connection::Connection() = default;

Connection::Connection(ConnectionParams params) : m_params(std::move(params)) {}

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    if (m_attachment)
        return;
    const QByteArray where = connectString(m_params);
    fb::Xpb dpb(IXpbBuilder::DPB);
    fillDpb(dpb, m_params);
    m_attachment = withDispatcher([&](IProvider *dispatcher) {
        return fb::guarded([&](auto *s) {
            return dispatcher->attachDatabase(s, where.constData(), dpb.length(), dpb.buffer());
        });
    });
    // Counts the attachments made: opening an open connection returns earlier and leaves it alone,
    // while a reconnect that succeeds adds one.
    ++m_generation;
}

void Connection::close()
{
    // The statements kept prepared go while the attachment that made them is still there.
    PreparedStatementScope::forget(*this);
    // Copy: abandon() unregisters.
    const std::vector<Transaction *> open = m_transactions;
    for (Transaction *t : open)
        t->abandon();
    if (!m_attachment)
        return;
    // Errors are read from a local status instead of going through guarded, because the destructor
    // also comes through here. A successful detach gives up the handle itself, so release is for
    // the failed case only.
    CheckStatusWrapper status(fb::master()->getStatus());
    m_attachment->detach(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        m_attachment->release(); // the attachment is dead: only free our handle
    status.dispose();
    m_attachment = nullptr;
}

bool Connection::ping()
{
    if (!m_attachment)
        return false;
    // A failed ping only reports false. The attachment pointer stays set, so open() would still
    // return at once; reconnect() is what replaces it.
    CheckStatusWrapper status(fb::master()->getStatus());
    m_attachment->ping(&status);
    const bool alive = !(status.getState() & IStatus::STATE_ERRORS);
    status.dispose();
    return alive;
}

bool Connection::cancelOperation()
{
    IAttachment *att = m_attachment;
    if (!att)
        return false;
    CheckStatusWrapper status(fb::master()->getStatus());
    att->cancelOperation(&status, fb_cancel_raise);
    const bool ok = !(status.getState() & IStatus::STATE_ERRORS);
    status.dispose();
    return ok;
}

void Connection::reconnect()
{
    // Closing comes first because open() does nothing while an attachment is set. The transactions
    // abandoned on the way are not started again.
    close();
    open();
}

void Connection::executeImmediate(const QString &sql, Transaction *transaction)
{
    const QByteArray text = sql.toUtf8();
    if (transaction) {
        // What runs here may change the structure: no statement kept prepared meets it.
        if (PreparedStatementScope::changesStructure(sql))
            PreparedStatementScope::freeKept(*this);
        ITransaction *tr = transaction->handle();
        fb::guarded([&](auto *s) {
            // The null arguments mean no input values and no output row, so the text must carry
            // its values itself.
            attachment()->execute(s, tr, text.size(), text.constData(), m_params.dialect, nullptr, nullptr,
                                  nullptr, nullptr);
        });
        return;
    }
    // Without a transaction, the call repeats itself with one of its own, so the check for
    // structure changes above applies here too. The commit is reached only when the statement did
    // not throw.
    Transaction own(*this, m_params.defaultTransaction);
    executeImmediate(sql, &own);
    own.commit();
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize)
{
    DatabaseFileOptions options;
    options.pageSize = pageSize;
    createDatabaseFile(params, options);
}

void createDatabaseFile(const ConnectionParams &params, const DatabaseFileOptions &options)
{
    const QByteArray where = connectString(params);
    const DatabaseLocation loc = parseDatabaseLocation(params.database);
    // Only an embedded location is looked up on this machine's file system; for the other kinds
    // the answer is left to createDatabase.
    if (loc.kind == DatabaseLocation::Embedded && QFileInfo::exists(loc.path))
        throw DbError(QStringLiteral("O arquivo de banco de dados já existe: %1").arg(loc.path));
    fb::Xpb dpb(IXpbBuilder::DPB);
    fillDpb(dpb, params);
    dpb.integer(isc_dpb_page_size, options.pageSize);
    // This is the default charset of the new database; the one set by fillDpb is that of the
    // creating connection.
    dpb.string(isc_dpb_set_db_charset, QByteArrayLiteral("UTF8"));
    dpb.integer(isc_dpb_force_write, options.forcedWrites ? 1 : 0);
    IAttachment *att = withDispatcher([&](IProvider *dispatcher) {
        return fb::guarded([&](auto *s) {
            return dispatcher->createDatabase(s, where.constData(), dpb.length(), dpb.buffer());
        });
    });
    // Creating leaves an attachment open. It is dropped here, so the caller opens a Connection to
    // use the new database.
    fb::guarded([&](auto *s) { att->detach(s); });
}

IAttachment *Connection::attachment() const
{
    // Throws instead of returning null, so callers use the result without a test; close(), ping()
    // and cancelOperation() look at the member directly because being closed is no error there.
    if (!m_attachment)
        throw DbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_attachment;
}

void Connection::registerTransaction(Transaction *t)
{
    m_transactions.push_back(t);
}

void Connection::unregisterTransaction(Transaction *t)
{
    // A transaction that is not in the list leaves it unchanged.
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), t), m_transactions.end());
}

} // namespace tavil::platform::db
