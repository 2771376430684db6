#pragma once

// Internal to platform/db: the state behind a Query.

#include <memory>
#include <optional>
#include <vector>

#include <QHash>

#include "platform/db/connection.h"
#include "platform/db/firebird_api.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"

namespace tavil::platform::db {

// Releases the metadata it holds when it goes.
struct ReleaseMetadata
{
    Firebird::IMessageMetadata *m;
    ~ReleaseMetadata()
    {
        if (m)
            m->release();
    }
};

struct Query::Impl
{
    explicit Impl(Connection &c, Transaction *t) : connection(c), transaction(t) {}

    Connection &connection;
    Transaction *transaction;
    std::unique_ptr<Transaction> ownTransaction;
    // The transaction of a ReadTransactionScope this query reads a select in (while its cursor is open).
    std::shared_ptr<Transaction> scopeTransaction;

    QString sql;
    ParsedSql parsed;
    std::vector<Param> params; // one per distinct name, in parsed.names order

    Firebird::IStatement *statement = nullptr;
    quint64 statementGeneration = 0;
    unsigned statementType = 0; // the server's kind of the prepared statement (0: not asked yet)
    Firebird::IResultSet *cursor = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;
    std::vector<unsigned> sqlTypes;
    std::vector<unsigned> lengths;   // bytes of each column in the row
    QHash<QString, int> fieldByName; // upper-case name -> index (first wins)
    std::vector<unsigned char> row;
    // The output of the prepared statement as the server described it, kept while the statement stays
    // prepared: a statement run again is not described again.
    struct OutputDescription
    {
        Firebird::IMessageMetadata *meta = nullptr; // a reference of its own
        std::vector<FieldInfo> fields;
        std::vector<unsigned> offsets, nullOffsets, sqlTypes, lengths;
        QHash<QString, int> fieldByName;
        unsigned rowLength = 0;
    };
    std::optional<OutputDescription> description;
    // The input message: the server's description of the parameters and the message built at the last run,
    // kept while the statement stays prepared; the message serves again while every parameter keeps its
    // layout (type, length, scale, character set; the server's own for a NULL).
    struct InputSlot
    {
        unsigned type = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charSet = 0;
        bool serverLayout = false;
        bool setsCharSet = false;
        bool operator==(const InputSlot &) const = default;
    };
    struct InputMessage
    {
        Firebird::IMessageMetadata *described = nullptr; // references of its own
        Firebird::IMessageMetadata *meta = nullptr;
        std::vector<unsigned> wanted; // the server's type of each parameter
        std::vector<int> params;      // the Param of each position
        std::vector<InputSlot> shape;
        std::vector<unsigned> offsets, nullOffsets, types;
        unsigned length = 0;
    };
    InputMessage input;
    // A prepared statement with what was learnt of it, as a PreparedStatementScope keeps it between
    // queries of the same text.
    struct Kept
    {
        Firebird::IStatement *statement = nullptr;
        quint64 generation = 0;
        unsigned type = 0;
        std::optional<OutputDescription> description;
        InputMessage input;
    };
    mutable std::vector<std::optional<QByteArray>> blobCache;

    bool open = false;
    bool eof = true;
    // The rows the last execution changed, asked of the server only when wanted (before the statement
    // leaves the query or runs again).
    mutable qint64 affected = 0;
    mutable bool affectedAsked = true;

    Transaction &activeTransaction();
    // Prepares the statement in `tra` (nullptr: the query's active transaction).
    void prepare(Firebird::ITransaction *tra = nullptr);
    unsigned type(); // statementType, asked of the server once per prepared statement
    void readAffected() const;
    void releaseStatement();
    Kept takeStatement(); // the prepared statement and its descriptions, the query left without them
    void restoreStatement(Kept kept);
    static void freeStatement(Connection &connection, Kept &kept);
    void describeOutput();
    void describeStatement(OutputDescription &d);
    void clearOutput();
    void closeCursor();
    void finishOwnTransaction(bool commit);
    void run(bool wantRows);
    // Runs a plain select in the transaction of the ReadTransactionScope living on the connection (false:
    // there is none, or the statement is not such a select and runs as always).
    bool readInScope();
    // A select that locks the rows it reads ("with lock": the server gives it the type of a plain select).
    static bool locksRows(const QString &sql);
    void openCursor(Firebird::ITransaction *tra, Firebird::IMessageMetadata *inMeta,
                    std::vector<unsigned char> &inBuffer);
    // The input message; blobs among the values are written in `tra` (nullptr: the active transaction).
    Firebird::IMessageMetadata *buildInput(std::vector<unsigned char> &buffer,
                                           Firebird::ITransaction *tra = nullptr);
    bool fetch();
    // Field access.
    const unsigned char *data(int index) const;
    bool isNull(int index) const;
    QByteArray readBlob(int index) const;
    void cacheBlobs();
    int checkedIndex(const QString &name) const;
};

} // namespace tavil::platform::db
