#pragma once

#include <memory>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/connection.h"
#include "platform/db/param.h"

namespace tavil::platform::db {

class Connection;
class Transaction;
class Query;
class PreparedStatementScope;

enum class ColumnType {
    Unknown,
    String,      // VARCHAR
    FixedString, // CHAR (read with the trailing blanks removed)
    SmallInt,
    Integer,
    BigInt,
    Numeric, // NUMERIC/DECIMAL: an integer with a negative scale
    Float,
    Double,
    Date,
    Time,
    DateTime, // TIMESTAMP
    Boolean,
    TextBlob, // BLOB SUB_TYPE TEXT
    Blob,     // any other BLOB
    Null      // the type of a bare NULL in a select list
};

// What a prepared statement does, as the server tells it.
enum class StatementKind {
    Select,          // a plain SELECT (or a selectable procedure read by SELECT)
    SelectForUpdate, // SELECT ... WITH LOCK / FOR UPDATE
    Insert,
    Update,
    Delete,
    Ddl,
    ExecProcedure, // EXECUTE PROCEDURE, EXECUTE BLOCK
    Other          // transaction control, generators, savepoints, blobs
};

// Description of one column of a result.
struct FieldInfo
{
    QString name;     // the column's alias (its name unless "AS" gave another)
    QString origin;   // the table column it comes from, when any
    QString relation; // the table, when any
    ColumnType type = ColumnType::Unknown;
    int size = 0;      // characters for texts, bytes for the rest
    int scale = 0;     // decimals of a NUMERIC/DECIMAL (positive: 4 for NUMERIC(18,4))
    int precision = 0; // digits of a NUMERIC/DECIMAL (18, 9 or 4 by storage)
    int charSet = 0;   // Firebird character set id of texts
    bool nullable = true;
};

// One column of the current row. Conversions follow the column's type; a NULL reads as 0, "", an
// invalid date or false. Text forms: numbers with "." and no thousands separator (NUMERIC with its
// trailing zeros removed: "12.5"), dates "dd/MM/yyyy", times "HH:mm:ss", timestamps
// "dd/MM/yyyy HH:mm:ss", booleans "True"/"False".
class Field
{
public:
    Field(const Query *query, int index) : m_query(query), m_index(index) {}

    const FieldInfo &info() const;
    const QString &name() const { return info().name; }
    bool isNull() const;
    QString asString() const;
    // A text column's value shared with the same text met before in `kept`, one map per column (a column
    // whose texts repeat down the rows, such as units or codes, then holds one string per text instead of
    // one per row); other columns as asString().
    QString asSharedString(QHash<QByteArray, QString> &kept) const;
    int asInteger() const; // a value outside the 32-bit range raises (never wrapped)
    qint64 asInt64() const;
    Currency asCurrency() const; // NUMERIC/DECIMAL converted exactly (half-even past four decimals)
    double asDouble() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    TDateTime asTDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const; // blobs and texts as stored
    // The value in its natural Qt type: QString for texts and NUMERIC/DECIMAL (exact plain text),
    // qint64 for integers, double, QDate, QTime, QDateTime, bool, QByteArray for binary blobs;
    // a NULL gives an invalid QVariant.
    QVariant asVariant() const;

private:
    // A text column's bytes where the row holds them (a CHAR without its padding blanks); a null view for
    // a column stored otherwise (the value not NULL).
    QByteArrayView storedText() const;

    const Query *m_query;
    int m_index;
};

// An SQL statement with ":NAME" parameters, executed on a connection.
//
//   Query q(conn);                       // or Query q(conn, &transaction)
//   q.setSql("select NOME from TB_CLIENTE where ID_CLIENTE = :ID");
//   q.param("ID").setInteger(5);
//   for (q.open(); !q.eof(); q.next())
//       qDebug() << q.field("NOME").asString();
//
// Transactions: with a Transaction given, the statement runs in it (started when not active) and the
// caller commits. Without one, the query starts a transaction of its own with the connection's default
// options: execute() commits it at once (rolls it back on failure); open() keeps it until close()
// (autocommit). The connection and the transaction must outlive the query.
class Query
{
public:
    explicit Query(Connection &connection, Transaction *transaction = nullptr);
    Query(Connection &connection, const QString &sql, Transaction *transaction = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Connection &connection() const;
    Transaction *transaction() const;
    void setTransaction(Transaction *transaction); // closes the query

    // Closes the query, sets the text and clears every parameter.
    void setSql(const QString &sql);
    const QString &sql() const;

    // The parameter of that name (case-insensitive); throws DbError when the text has none.
    Param &param(const QString &name);
    bool hasParam(const QString &name) const;
    QStringList paramNames() const;
    void clearParams(); // every parameter back to NULL

    // Prepares the text on the server (in the query's transaction) without running it, and tells what it
    // does. Raises DbError when the server refuses it.
    StatementKind prepare();
    // Runs a statement that returns rows (a select, or a procedure with outputs: one row) and stands
    // on the first row.
    void open();
    // Runs a statement; a select is opened as by open(), a procedure with outputs gives its row.
    void execute();
    void close();
    bool isOpen() const;
    bool eof() const;
    // Moves to the next row; false at the end.
    bool next();
    // Rows changed by the last execute().
    qint64 rowsAffected() const;

    int fieldCount() const;
    const FieldInfo &fieldInfo(int index) const;
    // -1 when there is no field of that name (case-insensitive).
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;
    // Throws DbError when there is no field of that name or no current row.
    Field field(const QString &name) const;
    Field field(int index) const;

private:
    friend class Field;
    friend class PreparedStatementScope;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavil::platform::db
