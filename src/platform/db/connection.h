#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "platform/db/transaction.h"

namespace Firebird {
class IAttachment;
}

namespace tavil::platform::db {

struct ConnectionParams
{
    QString database; // DATABASE of tavil.ini: a plain absolute path (embedded) or host[/port]:path
    QString user = QStringLiteral("SYSDBA");
    QString password; // the embedded engine does not check it; a server does
    QString role = QStringLiteral("RDB$ADMIN");
    QString charset = QStringLiteral("UTF8");
    int dialect = 3;
    // Options of the transactions a Query starts for itself when it is given none (autocommit).
    TransactionOptions defaultTransaction;
};

// One attachment to a Firebird database.
//
// Thread safety: a Connection, its transactions and queries belong to one thread. Worker threads open
// connections of their own. (EventListener opens its own connection for its thread.)
class Connection
{
public:
    Connection();
    explicit Connection(ConnectionParams params);
    ~Connection(); // closes
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionParams &params() const { return m_params; }
    ConnectionParams &params() { return m_params; } // change only while closed

    void open();
    // Rolls back every transaction still active on this connection, then detaches. Never throws:
    // a dead connection is simply released.
    void close();
    bool isConnected() const { return m_attachment != nullptr; }
    // Asks the server whether the attachment is alive. False when closed or lost.
    bool ping();
    // Closes (ignoring errors) and opens again.
    void reconnect();
    // Stops the statement running on this attachment (it fails with DbError::isCancelled); one asked
    // for while none runs stops the next. The one call that may come from another thread than the
    // connection's own; the caller keeps the connection alive meanwhile. False when closed or refused.
    bool cancelOperation();

    // Executes a statement without parameters and without result, in a transaction of its own that
    // is committed (or in `transaction`, left open). DDL, procedure bodies, EXECUTE BLOCK: the text
    // goes to the server as it is (no parameter markers are interpreted).
    void executeImmediate(const QString &sql, Transaction *transaction = nullptr);

    // Creates a database file (dialect 3, default character set UTF8, page size 16384) and leaves it
    // closed. Fails when the file exists.
    static void createDatabase(const ConnectionParams &params, int pageSize = 16384);

    // Used by this layer.
    Firebird::IAttachment *attachment() const;
    // Changes each time the connection is opened (prepared statements of an older one are stale).
    quint64 generation() const { return m_generation; }
    void registerTransaction(Transaction *t);
    void unregisterTransaction(Transaction *t);

private:
    ConnectionParams m_params;
    Firebird::IAttachment *m_attachment = nullptr;
    std::vector<Transaction *> m_transactions;
    quint64 m_generation = 0;
};

} // namespace tavil::platform::db
