#pragma once

#include <QString>

namespace Firebird {
class ITransaction;
}

namespace tavil::platform::db {

class Connection;

enum class Isolation {
    ReadCommitted,         // sees what others committed (record version: reads never wait)
    Snapshot,              // a stable view from the start of the transaction
    SnapshotTableStability // snapshot plus exclusive use of the tables it touches
};

struct TransactionOptions
{
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    bool wait = true;    // wait for a conflicting lock (false: fail at once)
    int lockTimeout = 0; // seconds to wait when `wait` is set; 0 waits until the other side ends

    static TransactionOptions readWrite() { return {}; }
    static TransactionOptions readOnlyCommitted()
    {
        TransactionOptions o;
        o.readOnly = true;
        return o;
    }
    static TransactionOptions noWait()
    {
        TransactionOptions o;
        o.wait = false;
        return o;
    }
};

// A transaction on a connection; a connection holds any number at once. RAII: started by the
// constructor (unless told otherwise) and rolled back by the destructor unless committed.
// The connection must outlive its transactions. Closing the connection rolls back every transaction
// still active on it.
class Transaction
{
public:
    enum StartMode { StartNow, StartLater };

    explicit Transaction(Connection &connection, StartMode mode = StartNow);
    Transaction(Connection &connection, const TransactionOptions &options, StartMode mode = StartNow);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();
    void commit();
    void rollback();
    // Commits the work and keeps the transaction open (its context stays).
    void commitRetaining();
    bool isActive() const { return m_handle != nullptr; }

    const TransactionOptions &options() const { return m_options; }
    void setOptions(const TransactionOptions &options); // only while not active
    Connection &connection() const { return m_connection; }

    // Savepoints; the name is an SQL identifier chosen by the code (letters, digits, "_", "$").
    void setSavepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);
    void releaseSavepoint(const QString &name);

    // Used by this layer.
    Firebird::ITransaction *handle() const;
    // Called by the connection when it closes: rolls back and forgets the handle, ignoring errors.
    void abandon();

private:
    void runSavepointStatement(const char *verb, const QString &name);
    void releaseHandle();

    Connection &m_connection;
    TransactionOptions m_options;
    Firebird::ITransaction *m_handle = nullptr;
};

} // namespace tavil::platform::db
