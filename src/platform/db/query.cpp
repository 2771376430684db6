/*
 * Runs SQL on a connection: a Query keeps the text and its parameters, and its Impl holds the
 * Firebird objects behind them. A run ends the previous one, finds a transaction, prepares the
 * statement if needed, builds the input message, describes the output and then opens a cursor or
 * executes. The prepared statement, its description and the input message outlive the run and
 * serve the next, until the text changes or the connection's generation does. A query given no
 * transaction uses one of its own, which lasts until close() for a cursor and ends within the run
 * otherwise.
 */
#include "platform/db/query.h"

#include <cstring>

#include <QRegularExpression>

#include "platform/db/active_transactions.h"
#include "platform/db/query_impl.h"
#include "platform/db/statement_cache.h"

namespace tavil::platform::db {

using namespace Firebird;

namespace {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;

// Writes exactly sizeof(T) bytes, so the caller must pass the exact type the message holds there,
// and the buffer must already reach that far. memcpy is used because the byte buffer promises no
// alignment for T.
template <typename T> void put(std::vector<unsigned char> &buffer, unsigned offset, const T &value)
{
    std::memcpy(buffer.data() + offset, &value, sizeof(T));
}

bool isBlob(unsigned type)
{
    return type == SQL_BLOB;
}

// Writes the bytes as a new blob and returns its id, to be bound in a statement of the same
// transaction. 70000 bytes go as segments of 32768, 32768 and 4464; an empty value writes no
// segment and gives an empty blob, not NULL.
ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &bytes)
{
    ISC_QUAD id{};
    IBlob *blob = fb::guarded([&](auto *s) { return att->createBlob(s, tra, &id, 0, nullptr); });
    try {
        constexpr qsizetype segment = 32768;
        for (qsizetype pos = 0; pos < bytes.size(); pos += segment) {
            const qsizetype n = qMin(segment, bytes.size() - pos);
            fb::guarded([&](auto *s) { blob->putSegment(s, unsigned(n), bytes.constData() + pos); });
        }
        fb::guarded([&](auto *s) { blob->close(s); });
    } catch (...) {
        // This wrapper does not throw, so the first error is the one that reaches the caller. A
        // successful cancel() also gives up the interface; release() is needed only when it fails.
        // Statements and cursors below follow the same pattern.
        CheckStatusWrapper st(fb::master()->getStatus());
        blob->cancel(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            blob->release();
        st.dispose();
        throw;
    }
    return id;
}

} // namespace

// --- Impl ------------------------------------------------------------------------------------------

Transaction &Query::Impl::activeTransaction()
{
    // A transaction given by the caller is started again when it has ended. One of the query's own
    // is replaced by a new object instead.
    if (transaction) {
        if (!transaction->isActive())
            transaction->start();
        return *transaction;
    }
    if (!ownTransaction || !ownTransaction->isActive())
        ownTransaction = std::make_unique<Transaction>(connection, connection.params().defaultTransaction);
    return *ownTransaction;
}

Query::Impl::Kept Query::Impl::takeStatement()
{
    // The count of affected rows can be asked only while the statement is here; without this call
    // a later rowsAffected() would answer 0.
    readAffected();
    Kept kept{statement, statementGeneration, statementType, std::move(description), std::move(input)};
    statement = nullptr;
    statementType = 0;
    // A moved-from optional still has a value, and the raw pointers in the input message survive a
    // move. Both are reset so that the query no longer refers to metadata that now belongs to the
    // Kept.
    description.reset();
    input = InputMessage();
    return kept;
}

// Overwrites the pointers without releasing them, so the query must hold no statement or metadata
// when this is called.
void Query::Impl::restoreStatement(Kept kept)
{
    statement = kept.statement;
    statementGeneration = kept.generation;
    statementType = kept.type;
    description = std::move(kept.description);
    input = std::move(kept.input);
}

// Gives up all that a Kept owns and leaves it empty. The metadata references are dropped whatever
// the state of the connection; only the statement itself depends on it.
void Query::Impl::freeStatement(Connection &connection, Kept &kept)
{
    if (kept.description && kept.description->meta)
        kept.description->meta->release();
    kept.description.reset();
    if (kept.input.described)
        kept.input.described->release();
    if (kept.input.meta)
        kept.input.meta->release();
    kept.input = InputMessage();
    if (!kept.statement)
        return;
    CheckStatusWrapper st(fb::master()->getStatus());
    // A statement of an earlier generation belongs to an attachment that is gone, so the server is
    // not asked to free it and only the local interface is released.
    const bool current = kept.generation == connection.generation() && connection.isConnected();
    if (current)
        kept.statement->free(&st);
    if (!current || (st.getState() & IStatus::STATE_ERRORS))
        kept.statement->release();
    st.dispose();
    kept.statement = nullptr;
}

// Cursor and output go first, as they depend on the statement. A statement of the present
// connection is then offered to the scope, and when the scope keeps it nothing is freed here.
void Query::Impl::releaseStatement()
{
    closeCursor();
    clearOutput();
    if (statement && statementGeneration == connection.generation() && connection.isConnected() &&
        PreparedStatementScope::keep(*this))
        return;
    Kept kept = takeStatement();
    freeStatement(connection, kept);
}

void Query::Impl::prepare(ITransaction *tra)
{
    // Only the generation is compared, not the text: setSql() has to release the old statement, or
    // it would be run in place of the new one.
    if (statement && statementGeneration == connection.generation())
        return;
    releaseStatement();
    if (sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("Comando SQL vazio."));
    if (PreparedStatementScope::take(*this))
        return;
    IAttachment *att = connection.attachment();
    if (!tra)
        tra = activeTransaction().handle();
    // The server gets the parsed text, not the one with names. The prefetch flag brings the
    // metadata along with the prepare, which spares later trips to the server.
    const QByteArray text = parsed.sql.toUtf8();
    statement = fb::guarded([&](auto *s) {
        return att->prepare(s, tra, text.size(), text.constData(), connection.params().dialect,
                            IStatement::PREPARE_PREFETCH_METADATA);
    });
    statementGeneration = connection.generation();
}

unsigned Query::Impl::type()
{
    // Zero stands for "not asked yet"; takeStatement() puts it back for the next statement.
    if (statementType == 0)
        statementType = fb::guarded([&](auto *s) { return statement->getType(s); });
    return statementType;
}

// Asks the server at most once for each execution, and only when somebody needs the number. A
// failure is not reported: the count stays 0.
void Query::Impl::readAffected() const
{
    if (affectedAsked)
        return;
    affectedAsked = true;
    affected = 0;
    if (!statement)
        return;
    CheckStatusWrapper st(fb::master()->getStatus());
    const ISC_UINT64 rows = statement->getAffectedRecords(&st);
    if (!(st.getState() & IStatus::STATE_ERRORS))
        affected = qint64(rows);
    st.dispose();
}

// Drops what belongs to the current result but keeps `description`, so running again needs no new
// question to the server. With eof true, next() answers false on a closed query. References
// obtained from fieldInfo() end here.
void Query::Impl::clearOutput()
{
    if (outMeta) {
        outMeta->release();
        outMeta = nullptr;
    }
    fields.clear();
    offsets.clear();
    nullOffsets.clear();
    sqlTypes.clear();
    lengths.clear();
    fieldByName.clear();
    row.clear();
    blobCache.clear();
    open = false;
    eof = true;
}

// Fills the caller's structure instead of the members, so a failure half-way leaves no partial
// description in use. The vectors run in parallel, one entry for each column, and must grow
// together.
void Query::Impl::describeStatement(OutputDescription &d)
{
    d.meta = fb::guarded([&](auto *s) { return statement->getOutputMetadata(s); });
    IMessageMetadata *outMeta = d.meta;
    fb::guarded([&](auto *s) {
        const unsigned count = outMeta->getCount(s);
        d.rowLength = outMeta->getMessageLength(s);
        for (unsigned i = 0; i < count; ++i) {
            FieldInfo f;
            f.name = QString::fromUtf8(outMeta->getAlias(s, i));
            f.origin = QString::fromUtf8(outMeta->getField(s, i));
            f.relation = QString::fromUtf8(outMeta->getRelation(s, i));
            // The lowest bit only says that the column accepts NULL; it is cleared so that a
            // nullable SQL_VARYING, 449, matches the constant 448.
            const unsigned type = outMeta->getType(s, i) & ~1u;
            const int scale = outMeta->getScale(s, i);
            const unsigned length = outMeta->getLength(s, i);
            f.charSet = int(outMeta->getCharSet(s, i));
            f.nullable = outMeta->isNullable(s, i);
            f.size = int(length);
            switch (type) {
            case SQL_VARYING:
            case SQL_TEXT: {
                f.type = type == SQL_TEXT ? ColumnType::FixedString : ColumnType::String;
                // The server gives the length in bytes, and the size is wanted in characters: a
                // VARCHAR(20) in UTF8 arrives as 80 and becomes 20.
                const unsigned bytesPerChar = f.charSet == int(kCharsetUtf8) ? 4 : (f.charSet == 3 ? 3 : 1);
                f.size = int(length / bytesPerChar);
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // Firebird stores NUMERIC as a scaled integer. A NUMERIC(10,2) comes as SQL_INT64
                // with scale -2 and gets scale 2 and precision 18, which follows from the storage
                // type and not from the declaration.
                if (scale < 0) {
                    f.type = ColumnType::Numeric;
                    f.scale = -scale;
                    f.precision = type == SQL_SHORT ? 4 : (type == SQL_LONG ? 9 : 18);
                } else {
                    f.type = type == SQL_SHORT
                                 ? ColumnType::SmallInt
                                 : (type == SQL_LONG ? ColumnType::Integer : ColumnType::BigInt);
                }
                break;
            case SQL_FLOAT:
                f.type = ColumnType::Float;
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                f.type = ColumnType::Double;
                break;
            case SQL_TYPE_DATE:
                f.type = ColumnType::Date;
                break;
            case SQL_TYPE_TIME:
                f.type = ColumnType::Time;
                break;
            case SQL_TIMESTAMP:
                f.type = ColumnType::DateTime;
                break;
            case SQL_BOOLEAN:
                f.type = ColumnType::Boolean;
                break;
            case SQL_BLOB:
                f.type = outMeta->getSubType(s, i) == 1 ? ColumnType::TextBlob : ColumnType::Blob;
                break;
            case SQL_NULL:
                f.type = ColumnType::Null;
                break;
            default:
                f.type = ColumnType::Unknown;
            }
            d.sqlTypes.push_back(type);
            d.lengths.push_back(length);
            d.offsets.push_back(outMeta->getOffset(s, i));
            d.nullOffsets.push_back(outMeta->getNullOffset(s, i));
            // Of two columns with the same name the first one wins: in SELECT A.ID, B.ID the name
            // ID leads to index 0, and the second is reached only by its index.
            const QString key = f.name.toUpper();
            if (!d.fieldByName.contains(key))
                d.fieldByName.insert(key, int(d.fields.size()));
            d.fields.push_back(std::move(f));
        }
    });
}

void Query::Impl::describeOutput()
{
    clearOutput();
    if (!description) {
        OutputDescription d;
        try {
            describeStatement(d);
        } catch (...) {
            // The structure does not release its metadata by itself, so a reference obtained
            // before the failure is dropped here.
            if (d.meta)
                d.meta->release();
            throw;
        }
        description = std::move(d);
    }
    outMeta = description->meta;
    // Two owners share the metadata: clearOutput() releases this reference, while the one in
    // `description` lasts until freeStatement().
    outMeta->addRef();
    fields = description->fields;
    offsets = description->offsets;
    nullOffsets = description->nullOffsets;
    sqlTypes = description->sqlTypes;
    lengths = description->lengths;
    fieldByName = description->fieldByName;
    row.assign(description->rowLength, 0);
    blobCache.assign(fields.size(), std::nullopt);
}

// Does not throw, so that run() can call it while handling an error and the destructor can too. It
// must come before the end of the transaction the cursor reads in.
void Query::Impl::closeCursor()
{
    if (cursor) {
        CheckStatusWrapper st(fb::master()->getStatus());
        cursor->close(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            cursor->release();
        st.dispose();
        cursor = nullptr;
    }
}

void Query::Impl::finishOwnTransaction(bool commit)
{
    scopeTransaction.reset(); // the scope's own end
    if (!ownTransaction)
        return;
    // The member is emptied before the commit: if that throws, the query no longer holds the
    // failed transaction and the next run starts with a new one. A transaction given by the caller
    // is not touched.
    std::unique_ptr<Transaction> t = std::move(ownTransaction);
    if (!t->isActive())
        return;
    if (commit)
        t->commit();
    else
        t->abandon();
}

// Works in two passes: the first chooses a layout for each value and writes the blobs, the second
// copies the values into `buffer` at the offsets of the finished message. It returns a reference
// that the caller must release, or null when there are no parameters.
IMessageMetadata *Query::Impl::buildInput(std::vector<unsigned char> &buffer, ITransaction *tra)
{
    if (!input.described) {
        input.described = fb::guarded([&](auto *s) { return statement->getInputMetadata(s); });
        const unsigned count = fb::guarded([&](auto *s) { return input.described->getCount(s); });
        fb::guarded([&](auto *s) {
            for (unsigned i = 0; i < count; ++i)
                input.wanted.push_back(input.described->getType(s, i) & ~1u);
        });
    }
    const unsigned count = unsigned(input.wanted.size());
    // Positions count each use of a name, as the server does: X = :A OR Y = :A has two positions
    // and one name.
    if (count != unsigned(parsed.positions.size()))
        throw DbError(QStringLiteral("O comando tem %1 parâmetro(s) mas o servidor espera %2.")
                          .arg(parsed.positions.size())
                          .arg(count));
    if (count == 0)
        return nullptr;
    // Maps each position to its entry in `params`, once for each statement. In the example above
    // both positions get index 0, so one value fills two slots.
    if (input.params.size() != count)
        for (unsigned i = 0; i < count; ++i)
            input.params.push_back(int(parsed.names.indexOf(parsed.positions[int(i)])));
    if (!tra)
        tra = activeTransaction().handle();
    IAttachment *att = connection.attachment();
    // each value as the message takes it, and the layout it asks (the server's own for a NULL)
    std::vector<InputSlot> shape(count);
    std::vector<QByteArray> bytes(count);
    std::vector<ISC_QUAD> blobIds(count);
    for (unsigned i = 0; i < count; ++i) {
        const Param &p = params[size_t(input.params[i])];
        const unsigned want = input.wanted[i];
        InputSlot &slot = shape[i];
        switch (p.kind()) {
        case Param::Kind::Null:
            // A NULL has no value to take a type from, so it keeps the type, length and scale the
            // server described, marked as nullable.
            slot = {want | 1, 0, 0, 0, true};
            break;
        case Param::Kind::String:
        case Param::Kind::TextBlob:
        case Param::Kind::Blob: {
            // Binary values go as OCTETS, which keeps the server from converting them between
            // character sets; texts go as UTF-8. The column decides between blob and VARYING, not
            // the kind of the parameter. An empty value still declares a length of 1, and its real
            // length, 0, is written with the data.
            const bool binary = p.kind() == Param::Kind::Blob;
            bytes[i] = binary ? p.bytes() : p.text().toUtf8();
            if (isBlob(want)) {
                blobIds[i] = writeBlob(att, tra, bytes[i]);
                slot = {SQL_BLOB | 1, unsigned(sizeof(ISC_QUAD)), 0, 0, false, false};
            } else
                slot = {SQL_VARYING | 1,
                        unsigned(qMax<qsizetype>(bytes[i].size(), 1)),
                        0,
                        binary ? kCharsetOctets : kCharsetUtf8,
                        false,
                        true};
            break;
        }
        case Param::Kind::Integer:
        case Param::Kind::Boolean:
            if (p.kind() == Param::Kind::Boolean && want == SQL_BOOLEAN)
                slot = {SQL_BOOLEAN | 1, 1, 0, 0, false};
            else
                slot = {SQL_INT64 | 1, 8, 0, 0, false};
            break;
        case Param::Kind::Currency:
            // The raw integer travels with scale -4, so 123400 reaches the server as 12.34 with no
            // rounding through a double.
            slot = {SQL_INT64 | 1, 8, -4, 0, false};
            break;
        case Param::Kind::Double:
            slot = {SQL_DOUBLE | 1, 8, 0, 0, false};
            break;
        case Param::Kind::Date:
            slot = {SQL_TYPE_DATE | 1, unsigned(sizeof(ISC_DATE)), 0, 0, false};
            break;
        case Param::Kind::Time:
            slot = {SQL_TYPE_TIME | 1, unsigned(sizeof(ISC_TIME)), 0, 0, false};
            break;
        case Param::Kind::DateTime:
            slot = {SQL_TIMESTAMP | 1, unsigned(sizeof(ISC_TIMESTAMP)), 0, 0, false};
            break;
        }
    }
    // the message of the last run serves again while every parameter keeps its layout
    if (!input.meta || shape != input.shape) {
        if (input.meta) {
            input.meta->release();
            input.meta = nullptr;
        }
        // The builder starts from the server's own description, so a slot that keeps the server's
        // layout needs nothing more than its type.
        IMetadataBuilder *builder = fb::guarded([&](auto *s) { return input.described->getBuilder(s); });
        try {
            fb::guarded([&](auto *s) {
                for (unsigned i = 0; i < count; ++i) {
                    const InputSlot &slot = shape[i];
                    builder->setType(s, i, slot.type);
                    if (slot.serverLayout)
                        continue;
                    builder->setLength(s, i, slot.length);
                    builder->setScale(s, i, slot.scale);
                    if (slot.setsCharSet)
                        builder->setCharSet(s, i, slot.charSet);
                }
                input.meta = builder->getMetadata(s);
                // Length and offsets are read from the finished metadata, since they depend on the
                // types and lengths set above.
                input.length = input.meta->getMessageLength(s);
                input.offsets.assign(count, 0);
                input.nullOffsets.assign(count, 0);
                input.types.assign(count, 0);
                for (unsigned i = 0; i < count; ++i) {
                    input.offsets[i] = input.meta->getOffset(s, i);
                    input.nullOffsets[i] = input.meta->getNullOffset(s, i);
                    input.types[i] = input.meta->getType(s, i) & ~1u;
                }
            });
        } catch (...) {
            builder->release();
            if (input.meta) {
                input.meta->release();
                input.meta = nullptr;
            }
            throw;
        }
        builder->release();
        // Recorded only after success. A failed build leaves input.meta null, so the next run
        // builds again whatever the recorded shape says.
        input.shape = shape;
    }
    // Zero-filled, so the data area of a NULL and the padding between values hold no leftovers.
    buffer.assign(input.length, 0);
    IUtil *util = fb::util();
    for (unsigned i = 0; i < count; ++i) {
        const Param &p = params[size_t(input.params[i])];
        const unsigned offset = input.offsets[i];
        const short nullFlag = p.isNull() ? -1 : 0;
        put(buffer, input.nullOffsets[i], nullFlag);
        if (p.isNull())
            continue;
        switch (input.types[i]) {
        case SQL_BLOB:
            put(buffer, offset, blobIds[i]);
            break;
        case SQL_VARYING: {
            // A VARYING value is a two-byte length followed by the bytes. "São" is 4 bytes in
            // UTF-8, so 4 is written at the offset and the text starts 2 bytes later.
            const ISC_USHORT len = ISC_USHORT(bytes[i].size());
            put(buffer, offset, len);
            std::memcpy(buffer.data() + offset + 2, bytes[i].constData(), size_t(bytes[i].size()));
            break;
        }
        case SQL_BOOLEAN:
            buffer[offset] = p.integer() ? 1 : 0;
            break;
        case SQL_INT64:
            put(buffer, offset, ISC_INT64(p.integer()));
            break;
        case SQL_DOUBLE:
            put(buffer, offset, p.real());
            break;
        case SQL_TYPE_DATE:
            put(buffer, offset,
                util->encodeDate(unsigned(p.date().year()), unsigned(p.date().month()),
                                 unsigned(p.date().day())));
            break;
        case SQL_TYPE_TIME:
            // Firebird counts fractions of a second in ten-thousandths, so 250 ms becomes 2500.
            // The timestamp case below does the same.
            put(buffer, offset,
                util->encodeTime(unsigned(p.time().hour()), unsigned(p.time().minute()),
                                 unsigned(p.time().second()), unsigned(p.time().msec()) * 10));
            break;
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            ts.timestamp_date = util->encodeDate(unsigned(p.date().year()), unsigned(p.date().month()),
                                                 unsigned(p.date().day()));
            ts.timestamp_time = util->encodeTime(unsigned(p.time().hour()), unsigned(p.time().minute()),
                                                 unsigned(p.time().second()), unsigned(p.time().msec()) * 10);
            put(buffer, offset, ts);
            break;
        }
        default:
            break;
        }
    }
    // One reference stays here for the next run and this second one goes to the caller.
    input.meta->addRef();
    return input.meta;
}

// Each row overwrites the same buffer, so the cached blobs of the row before are dropped with it.
// The end of the data sets eof; an error throws.
bool Query::Impl::fetch()
{
    blobCache.assign(fields.size(), std::nullopt);
    const int result = fb::guarded([&](auto *s) { return cursor->fetchNext(s, row.data()); });
    eof = result != IStatus::RESULT_OK;
    return !eof;
}

// Looks only at the text, with any spaces or line breaks between the two words. A match inside a
// literal or a comment just leaves the transaction unmarked in run().
bool Query::Impl::locksRows(const QString &sql)
{
    static const QRegularExpression trava(QStringLiteral("\\bwith\\s+lock\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return sql.contains(trava);
}

void Query::Impl::openCursor(ITransaction *tra, IMessageMetadata *inMeta,
                             std::vector<unsigned char> &inBuffer)
{
    cursor = fb::guarded([&](auto *s) {
        return statement->openCursor(s, tra, inMeta, inBuffer.empty() ? nullptr : inBuffer.data(), outMeta,
                                     0);
    });
    open = true;
    affected = 0;
    // A cursor changes no rows: marking the count as already asked makes rowsAffected() answer 0
    // without going to the server.
    affectedAsked = true;
    // The first row is read at once, so eof is known after opening and the caller reads the
    // current row before calling next().
    fetch();
}

void Query::Impl::run(bool wantRows)
{
    // The previous run is ended in this order: the cursor, then the output, then the transaction
    // they were read in.
    closeCursor();
    clearOutput();
    finishOwnTransaction(true);
    const bool own = transaction == nullptr;
    if (own && readInScope())
        return;
    try {
        Transaction &tr = activeTransaction();
        prepare();
        ITransaction *tra = tr.handle();
        std::vector<unsigned char> inBuffer;
        IMessageMetadata *inMeta = buildInput(inBuffer);
        // Releases the input metadata on every way out of the block, exceptions and the early
        // return for cursors included.
        ReleaseMetadata releaseIn{inMeta};
        const unsigned type = this->type();
        // A definition never meets a statement kept prepared on its connection (it would hold the objects
        // it reads in use, and describe them as they were).
        if (type == isc_info_sql_stmt_ddl && PreparedStatementScope::changesStructure(sql))
            PreparedStatementScope::freeKept(connection);
        describeOutput();
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            // A plain select in a transaction of its own holds no row while its cursor stays open.
            if (own && type == isc_info_sql_stmt_select && !locksRows(sql))
                active_transactions::readsOnly(tr);
            openCursor(tra, inMeta, inBuffer);
            return; // an own transaction stays until close()
        }
        // Checked before executing, so open() with an UPDATE that has no RETURNING fails without
        // changing a row.
        if (wantRows && fields.empty())
            throw DbError(QStringLiteral("O comando não retorna registros."));
        // A statement that returns one row without a cursor, such as a procedure or an INSERT with
        // RETURNING, writes it straight into the row buffer.
        fb::guarded([&](auto *s) {
            statement->execute(s, tra, inMeta, inBuffer.empty() ? nullptr : inBuffer.data(),
                               fields.empty() ? nullptr : outMeta, fields.empty() ? nullptr : row.data());
        });
        affectedAsked = false;
        if (own) // counted before the transaction of its own ends
            readAffected();
        if (!fields.empty()) {
            open = true;
            eof = false;
            // A blob column holds just an id, readable while its transaction lives, so the
            // contents are read before the commit below.
            if (own)
                cacheBlobs();
        }
        if (own)
            finishOwnTransaction(true);
    } catch (...) {
        // The cursor is closed before its transaction is abandoned. A transaction of the caller
        // stays as it is, for the caller to decide its end.
        closeCursor();
        open = false;
        eof = true;
        if (own)
            finishOwnTransaction(false);
        throw;
    }
}

int Query::Impl::checkedIndex(const QString &name) const
{
    const auto it = fieldByName.constFind(name.toUpper());
    if (it == fieldByName.constEnd())
        throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name));
    return it.value();
}

// --- Query -----------------------------------------------------------------------------------------

Query::Query(Connection &connection, Transaction *transaction)
    : d(std::make_unique<Impl>(connection, transaction))
{
}

Query::Query(Connection &connection, const QString &sql, Transaction *transaction)
    : Query(connection, transaction)
{
    setSql(sql);
}

// close() commits a transaction of the query's own; the statement goes afterwards, to the scope if
// that keeps it.
Query::~Query()
{
    close();
    d->releaseStatement();
}

Connection &Query::connection() const
{
    return d->connection;
}

Transaction *Query::transaction() const
{
    return d->transaction;
}

// An open cursor belongs to the old transaction, so it is closed first. The prepared statement
// stays, as it is tied to the connection and not to a transaction.
void Query::setTransaction(Transaction *transaction)
{
    close();
    d->transaction = transaction;
}

void Query::setSql(const QString &sql)
{
    close();
    d->releaseStatement();
    d->sql = sql;
    d->parsed = parseSqlParams(sql);
    // Rebuilt with one entry for each distinct name, in the order of the names, because param()
    // uses the same index in both lists. All values start as NULL, and references from param() to
    // the old ones end here.
    d->params.clear();
    for (const QString &name : std::as_const(d->parsed.names))
        d->params.emplace_back(name);
}

const QString &Query::sql() const
{
    return d->sql;
}

Param &Query::param(const QString &name)
{
    // The names are kept in upper case, as the code mostly writes them: those are found without a copy.
    qsizetype i = d->parsed.names.indexOf(name);
    if (i < 0)
        i = d->parsed.names.indexOf(name.toUpper());
    if (i < 0)
        throw DbError(QStringLiteral("Parâmetro não encontrado: %1").arg(name));
    return d->params[size_t(i)];
}

bool Query::hasParam(const QString &name) const
{
    return d->parsed.names.contains(name.toUpper());
}

QStringList Query::paramNames() const
{
    return d->parsed.names;
}

void Query::clearParams()
{
    for (Param &p : d->params)
        p.setNull();
}

StatementKind Query::prepare()
{
    d->closeCursor();
    d->clearOutput();
    d->finishOwnTransaction(true);
    const bool own = d->transaction == nullptr;
    unsigned type = 0;
    try {
        d->activeTransaction();
        d->prepare();
        type = d->type();
        // The columns are those the server describes for the prepared statement (fieldCount, fieldInfo,
        // fieldNames, fieldIndex answer at once): nothing is run, no row read, the query stays closed.
        d->describeOutput();
    } catch (...) {
        if (own)
            d->finishOwnTransaction(false);
        throw;
    }
    // Ending the transaction does not undo the preparation: the statement and its description
    // remain for the next run.
    if (own)
        d->finishOwnTransaction(true);
    switch (type) {
    case isc_info_sql_stmt_select:
        return StatementKind::Select;
    case isc_info_sql_stmt_select_for_upd:
        return StatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return StatementKind::Insert;
    case isc_info_sql_stmt_update:
        return StatementKind::Update;
    case isc_info_sql_stmt_delete:
        return StatementKind::Delete;
    case isc_info_sql_stmt_ddl:
        return StatementKind::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return StatementKind::ExecProcedure;
    default:
        return StatementKind::Other;
    }
}

void Query::open()
{
    d->run(true);
}

void Query::execute()
{
    d->run(false);
}

// Ends the result but keeps the prepared statement and the parameter values, so the query can run
// again. On a query already closed it has nothing to do.
void Query::close()
{
    d->closeCursor();
    d->clearOutput();
    try {
        d->finishOwnTransaction(true);
    } catch (const DbError &) {
        // A read-only autocommit that cannot commit (lost connection) has nothing to keep.
    }
}

bool Query::isOpen() const
{
    return d->open;
}

bool Query::eof() const
{
    return d->eof;
}

bool Query::next()
{
    if (d->eof)
        return false;
    if (!d->cursor) { // the single row of a procedure
        d->eof = true;
        return false;
    }
    return d->fetch();
}

qint64 Query::rowsAffected() const
{
    d->readAffected();
    return d->affected;
}

int Query::fieldCount() const
{
    return int(d->fields.size());
}

const FieldInfo &Query::fieldInfo(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Campo inexistente: %1").arg(index));
    return d->fields[size_t(index)];
}

int Query::fieldIndex(const QString &name) const
{
    // Answers -1 for an unknown name, where field() throws.
    return d->fieldByName.value(name.toUpper(), -1);
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const FieldInfo &f : d->fields)
        names << f.name;
    return names;
}

Field Query::field(const QString &name) const
{
    return Field(this, d->checkedIndex(name));
}

Field Query::field(int index) const
{
    // Called only for its range check, which throws DbError.
    fieldInfo(index);
    return Field(this, index);
}

} // namespace tavil::platform::db
