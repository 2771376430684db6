/*
 * Moves rows between database queries and a ClientDataSet. Reading defines the dataset's fields
 * from the query's columns, notes which column feeds which field, and hands out rows in packets
 * from a cursor that stays open between calls. Writing walks the dataset's changes and either
 * fills configured statements or composes insert, update and delete from the fields' origins and
 * keys. It runs in the caller's transaction, or in one of its own that is committed only after the
 * last change went through. An update or delete that touches no row throws and ends the run.
 */
#include "platform/dataset/provider.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::platform::dataset {

namespace {

FieldType fieldTypeOf(const db::FieldInfo &info)
{
    switch (info.type) {
    case db::ColumnType::String:
        return ftString;
    case db::ColumnType::FixedString:
        return ftFixedChar;
    case db::ColumnType::SmallInt:
        return ftSmallint;
    case db::ColumnType::Integer:
        return ftInteger;
    case db::ColumnType::BigInt:
        return ftLargeint;
    case db::ColumnType::Numeric:
        // Scale 2 becomes ftBCD and is held as Currency; scale 6 becomes ftFloat and is held as
        // double.
        return info.scale <= 4 ? ftBCD : ftFloat;
    case db::ColumnType::Float:
    case db::ColumnType::Double:
        return ftFloat;
    case db::ColumnType::Date:
        return ftDate;
    case db::ColumnType::Time:
        return ftTime;
    case db::ColumnType::DateTime:
        return ftTimeStamp;
    case db::ColumnType::Boolean:
        return ftBoolean;
    case db::ColumnType::TextBlob:
        return ftMemo;
    case db::ColumnType::Blob:
        return ftBlob;
    default:
        return ftString;
    }
}

QVariant readValue(const db::Field &f, FieldType type)
{
    if (f.isNull())
        return {};
    // `type` is that of the dataset's field. The result is put into the row without
    // Field::convert, so it must already have the Qt type the field's storage expects.
    switch (type) {
    case ftBCD:
        return QVariant::fromValue(f.asCurrency());
    case ftFloat:
        return f.asDouble();
    case ftMemo:
    case ftString:
    case ftFixedChar:
        return f.asString();
    default:
        return f.asVariant();
    }
}

// Identifiers come from the database's own description; quoted only when they need it.
QString identifier(const QString &name)
{
    // Firebird folds unquoted names to upper case, so only a name already in that form may stand
    // bare. PEDIDO stays as it is, Pedido gets quotes, and a quote inside a name is doubled.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void bind(db::Param &p, const Field &f, const QVariant &v)
{
    // Null has to be caught before the switch, because converting an invalid variant would write 0
    // or an empty text instead.
    if (!v.isValid()) {
        p.setNull();
        return;
    }
    switch (valueStorage(f.dataType())) {
    case ValueStorage::Text:
        if (f.isBlob())
            p.setTextBlob(v.toString());
        else
            p.setString(v.toString());
        break;
    case ValueStorage::Integer:
        p.setInteger(v.toLongLong());
        break;
    case ValueStorage::Real:
        p.setDouble(v.toDouble());
        break;
    case ValueStorage::Money:
        p.setCurrency(v.value<Currency>());
        break;
    case ValueStorage::Date:
        p.setDate(v.toDate());
        break;
    case ValueStorage::Time:
        p.setTime(v.toTime());
        break;
    case ValueStorage::DateTime:
        p.setDateTime(v.toDateTime());
        break;
    case ValueStorage::Boolean:
        p.setBoolean(v.toBool());
        break;
    case ValueStorage::Bytes:
        p.setBlob(v.toByteArray());
        break;
    }
}

} // namespace

// The query belongs to the provider, but the connection is only pointed to and must outlive it.
Provider::Provider(db::Connection &connection)
    : m_connection(&connection), m_query(std::make_unique<db::Query>(connection))
{
}

// unique_ptr can delete a db::Query only where that type is complete, as it is here.
Provider::~Provider() = default;

db::Connection &Provider::connection() const
{
    return *m_connection;
}

void Provider::fetch(ClientDataSet &dataSet, const QString &commandText)
{
    db::Query &q = *m_query;
    endFetch();
    // An empty command reuses the statement the query already has, and an unchanged one is not set
    // again.
    if (!commandText.isEmpty() && commandText != q.sql())
        q.setSql(commandText);
    // endFetch() closes the provider's query only while it is the cursor; this close covers the
    // other cases before it is opened anew.
    q.close();
    q.open();
    startFetch(dataSet, q);
}

// The caller keeps ownership of the query. Only its address is stored, so it must stay alive and
// open until the last packet has been read or the fetch has ended.
void Provider::fetchFrom(ClientDataSet &dataSet, db::Query &openQuery)
{
    endFetch();
    if (!openQuery.isOpen())
        throw DataSetError(QStringLiteral("%1: A consulta não está aberta.").arg(dataSet.objectName));
    startFetch(dataSet, openQuery);
}

void Provider::startFetch(ClientDataSet &dataSet, db::Query &q)
{
    // persistent fields: keep only those; no persistent fields: one field per column
    const bool hasPersistent = dataSet.fieldCount() > 0;
    // With persistent fields, a column without a matching field is passed over. A matching one
    // still goes through defineDynamicField, which receives its origin and relation; applyUpdates
    // depends on both.
    for (int c = 0; c < q.fieldCount(); ++c) {
        const db::FieldInfo &info = q.fieldInfo(c);
        if (hasPersistent && !dataSet.findField(info.name))
            continue;
        const FieldType type = fieldTypeOf(info);
        // The size is the length for strings, the scale for ftBCD and 0 otherwise: 40 for a
        // VARCHAR(40), 2 for a NUMERIC(15,2). The last argument is true only for a column that
        // does not allow null and has an origin, so a computed one does not qualify.
        dataSet.defineDynamicField(
            info.name, type,
            info.type == db::ColumnType::String || info.type == db::ColumnType::FixedString ? info.size
            : type == ftBCD                                                                 ? info.scale
                                                                                            : 0,
            info.origin, info.relation, !info.nullable && !info.origin.isEmpty());
    }
    // Holds one entry per dataset field: its column in the query, or -1 for calculated and lookup
    // fields. It is built aside, so a missing column throws before a cursor or map is set.
    std::vector<int> map;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field &f = dataSet.field(i);
        map.push_back(f.isDataField() ? q.fieldIndex(f.fieldName()) : -1);
        if (f.isDataField() && map.back() < 0)
            throw DataSetError(
                QStringLiteral("%1: Campo '%2' não encontrado.").arg(dataSet.objectName, f.fieldName()));
    }
    // Cursor and map must be in place before readPacket, which works from both.
    m_cursor = &q;
    m_map = std::move(map);
    dataSet.loadRows(readPacket(dataSet, dataSet.packetRecords()));
}

bool Provider::hasMoreRows() const
{
    return m_cursor && m_cursor->isOpen() && !m_cursor->eof();
}

std::vector<QVector<QVariant>> Provider::readPacket(const ClientDataSet &dataSet, int count)
{
    std::vector<QVector<QVariant>> rows;
    if (!hasMoreRows())
        return rows;
    db::Query &q = *m_cursor;
    // A field beyond the end of the map has no known column; its cell stays null.
    const int n = std::min(dataSet.fieldCount(), int(m_map.size()));
    // A count below 1 reads everything. With 120 rows and a count of 50 the packets hold 50, 50
    // and 20. The step to the next row also follows the last row of a packet, so the cursor
    // already stands on the next packet's first row, or at the end.
    for (; !q.eof() && (count < 1 || int(rows.size()) < count); q.next()) {
        QVector<QVariant> row(dataSet.fieldCount());
        for (int i = 0; i < n; ++i)
            if (m_map[std::size_t(i)] >= 0)
                row[i] = readValue(q.field(m_map[std::size_t(i)]), dataSet.field(i).dataType());
        rows.push_back(std::move(row));
    }
    // The cursor is let go as soon as its last row is read, after which hasMoreRows() is false and
    // further packets are empty.
    if (q.eof())
        endFetch();
    return rows;
}

void Provider::endFetch()
{
    // Only the provider's own query is closed; one handed to fetchFrom is left to its caller.
    if (m_cursor == m_query.get())
        m_query->close();
    m_cursor = nullptr;
    m_map.clear();
}

QStringList Provider::primaryKey(const QString &table)
{
    // The system tables pad names with blanks, hence the trim. The table name is compared as
    // stored, case included. The order follows the position in the key, and a table without a
    // primary key gives an empty list.
    db::Query q(
        *m_connection,
        QStringLiteral("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
                       "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                       "where c.RDB$RELATION_NAME = :TABELA and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "order by s.RDB$FIELD_POSITION"));
    q.param(QStringLiteral("TABELA")).setString(table);
    QStringList keys;
    for (q.open(); !q.eof(); q.next())
        keys << q.field(0).asString();
    return keys;
}

void Provider::applyUpdateStatements(ClientDataSet &dataSet, db::Transaction &transaction)
{
    for (const Change &c : dataSet.changes()) {
        const QString &sql = c.kind == Change::Insert   ? m_updateStatements->insertSql
                             : c.kind == Change::Update ? m_updateStatements->modifySql
                                                        : m_updateStatements->deleteSql;
        if (sql.trimmed().isEmpty())
            throw DataSetError(
                QStringLiteral("%1: Não há comando para gravar esta alteração.").arg(dataSet.objectName));
        db::Query q(*m_connection, sql, &transaction);
        for (const QString &name : q.paramNames()) {
            const QString upper = name.toUpper();
            // The prefix picks the record image: OLD_CODIGO binds the old value of CODIGO,
            // NEW_CODIGO or plain CODIGO the new one. For a delete, the old values serve every
            // parameter.
            const bool old = upper.startsWith(QLatin1String("OLD_"));
            const QString fieldName = old || upper.startsWith(QLatin1String("NEW_")) ? name.mid(4) : name;
            const Field *f = dataSet.findField(fieldName);
            if (!f)
                throw DataSetError(
                    QStringLiteral("%1: Campo '%2' não encontrado.").arg(dataSet.objectName, fieldName));
            const QVector<QVariant> &values = old || c.kind == Change::Delete ? c.oldValues : c.newValues;
            // value() gives an invalid variant for an index outside the list, which bind writes as
            // null.
            bind(q.param(name), *f, values.value(f->index()));
        }
        q.execute();
        m_lastStatements << sql;
        if (c.kind != Change::Insert && q.rowsAffected() == 0)
            throw DataSetError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    }
}

void Provider::applyUpdates(ClientDataSet &dataSet, db::Transaction *transaction)
{
    // Configured statements take precedence and need neither a table nor key fields.
    if (m_updateStatements) {
        std::unique_ptr<db::Transaction> own;
        if (!transaction) {
            own = std::make_unique<db::Transaction>(*m_connection);
            transaction = own.get();
        }
        m_lastStatements.clear();
        applyUpdateStatements(dataSet, *transaction);
        // Reached only if no change threw. A transaction passed in is left for the caller to
        // commit.
        if (own)
            own->commit();
        return;
    }
    QString table = m_updateTable;
    // Without a set table, the first field that has a relation decides, which for a join means the
    // table of its first such column.
    for (int i = 0; table.isEmpty() && i < dataSet.fieldCount(); ++i)
        table = dataSet.field(i).relation();
    if (table.isEmpty())
        throw DataSetError(
            QStringLiteral("%1: Não foi possível determinar a tabela a atualizar.").arg(dataSet.objectName));

    // the writable fields: data fields that come from a column of that table
    std::vector<const Field *> columns;
    std::vector<const Field *> keys;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field &f = dataSet.field(i);
        // Columns of other tables in a join are left out, so only one table is written.
        if (!f.isDataField() || f.origin().isEmpty() || f.relation().compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (f.providerFlags() & pfInUpdate)
            columns.push_back(&f);
        // Independent of pfInUpdate: a key field can locate the row without being written itself.
        if (f.isKey())
            keys.push_back(&f);
    }
    // The database is asked for the primary key only when no field is marked as key; its columns
    // are then matched to the writable fields by origin.
    if (keys.empty()) {
        for (const QString &k : primaryKey(table))
            for (const Field *f : columns)
                if (f->origin().compare(k, Qt::CaseInsensitive) == 0)
                    keys.push_back(f);
    }
    if (keys.empty())
        throw DataSetError(QStringLiteral("%1: Não há campos chave para localizar o registro em %2.")
                               .arg(dataSet.objectName, table));

    std::unique_ptr<db::Transaction> own;
    if (!transaction) {
        own = std::make_unique<db::Transaction>(*m_connection);
        transaction = own.get();
    }
    m_lastStatements.clear();

    // Runs twice for an update or delete: first without a query to build the text, then with it to
    // bind. Both runs must see the same old values, or the K names would not match.
    auto whereKeys = [&](db::Query *q, const QVector<QVariant> &old, bool bindNow) {
        QStringList parts;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const QString name = QStringLiteral("K%1").arg(k);
            // In SQL "= null" matches nothing, so a null key needs its own form. Keys ID 7 and SEQ
            // null give "ID = :K0 and SEQ is null".
            if (!old.value(keys[k]->index()).isValid())
                parts << identifier(keys[k]->origin()) + QStringLiteral(" is null");
            else {
                parts << identifier(keys[k]->origin()) + QStringLiteral(" = :") + name;
                if (bindNow)
                    bind(q->param(name), *keys[k], old.value(keys[k]->index()));
            }
        }
        return parts.join(QStringLiteral(" and "));
    };

    for (const Change &c : dataSet.changes()) {
        QString sql;
        std::vector<std::pair<const Field *, QVariant>> values;
        if (c.kind == Change::Insert) {
            QStringList names, params;
            for (const Field *f : columns) {
                const QVariant v = c.newValues.value(f->index());
                if (!v.isValid())
                    continue; // let the column's default apply
                names << identifier(f->origin());
                // The number is taken before the value is appended, so :P0 belongs to values[0],
                // :P1 to values[1], and the binding loop below can go by index.
                params << QStringLiteral(":P%1").arg(values.size());
                values.emplace_back(f, v);
            }
            if (names.isEmpty())
                continue;
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(identifier(table), names.join(QStringLiteral(", ")),
                           params.join(QStringLiteral(", ")));
        } else if (c.kind == Change::Update) {
            QStringList sets;
            for (const Field *f : columns) {
                const QVariant nv = c.newValues.value(f->index());
                const QVariant ov = c.oldValues.value(f->index());
                // Only changed fields are written. Text is compared with case, so "abc" changed to
                // "ABC" counts as a change.
                if (nv.isValid() == ov.isValid() && compareValues(nv, ov, f->dataType()) == 0)
                    continue;
                sets << identifier(f->origin()) + QStringLiteral(" = :P%1").arg(values.size());
                values.emplace_back(f, nv);
            }
            // A record whose fields all kept their values needs no statement and leaves no entry
            // in m_lastStatements.
            if (sets.isEmpty())
                continue;
            // The row is sought by its old key, so a changed key still finds it: ID from 5 to 6
            // gives "set ID = :P0 where ID = :K0" with 6 and 5.
            sql = QStringLiteral("update %1 set %2 where %3")
                      .arg(identifier(table), sets.join(QStringLiteral(", ")),
                           whereKeys(nullptr, c.oldValues, false));
        } else {
            sql = QStringLiteral("delete from %1 where %2")
                      .arg(identifier(table), whereKeys(nullptr, c.oldValues, false));
        }
        db::Query q(*m_connection, sql, transaction);
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(q.param(QStringLiteral("P%1").arg(i)), *values[i].first, values[i].second);
        if (c.kind != Change::Insert)
            whereKeys(&q, c.oldValues, true);
        q.execute();
        // Added after execute(), so a statement that failed to run is not listed.
        m_lastStatements << sql;
        if (c.kind != Change::Insert && q.rowsAffected() == 0)
            throw DataSetError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    }
    if (own)
        own->commit();
}

} // namespace tavil::platform::dataset
