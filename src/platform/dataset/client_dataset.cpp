#include "platform/dataset/client_dataset.h"

#include <algorithm>
#include <utility>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/provider.h"

namespace tavil::platform::dataset {

struct ClientDataSet::Record
{
    enum Status { Unmodified, Modified, Inserted };
    QVector<QVariant> values;
    QVector<QVariant> original; // as read (empty for an inserted record)
    Status status = Unmodified;
    int order = 0; // reading order
};

QVariant RecordView::value(const QString &fieldName) const
{
    const Field *f = m_dataSet.findField(fieldName);
    return f ? m_values.value(f->index()) : QVariant();
}

ClientDataSet::ClientDataSet() = default;

ClientDataSet::~ClientDataSet()
{
    for (DataSource *s : m_sources)
        s->m_dataSet = nullptr;
}

// ---------------------------------------------------------------- fields

Field &ClientDataSet::addField(const QString &name, FieldType type, int size)
{
    if (active())
        throw DataSetError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto."));
    // persistent fields come before the dynamic ones
    auto field = std::make_unique<Field>(this, name, type, size);
    m_fields.insert(m_fields.begin() + m_persistentFields, std::move(field));
    forgetFieldLookups();
    ++m_persistentFields;
    for (int i = 0; i < fieldCount(); ++i)
        m_fields[std::size_t(i)]->m_index = i;
    return *m_fields[std::size_t(m_persistentFields - 1)];
}

void ClientDataSet::defineDynamicField(const QString &name, FieldType type, int size, const QString &origin,
                                       const QString &relation, bool required)
{
    Field *f = findField(name);
    if (!f) {
        m_fields.push_back(std::make_unique<Field>(this, name, type, size));
        forgetFieldLookups();
        f = m_fields.back().get();
        f->m_index = fieldCount() - 1;
        f->setRequired(required);
        f->setSize(size);
    }
    if (f->origin().isEmpty())
        f->setOrigin(origin);
    if (f->relation().isEmpty())
        f->setRelation(relation);
}

Field *ClientDataSet::findField(const QString &name) const
{
    // Names are matched without regard to case, the first field of a name winning.
    if (m_fieldLookup.isEmpty())
        for (const auto &f : m_fields) {
            const QString key = f->fieldName().toUpper();
            if (!m_fieldLookup.contains(key))
                m_fieldLookup.insert(key, f.get());
        }
    auto it = m_fieldLookup.constFind(name);
    if (it == m_fieldLookup.constEnd())
        it = m_fieldLookup.constFind(name.toUpper());
    return it == m_fieldLookup.constEnd() ? nullptr : it.value();
}

// A name written in the code (a C string) is remembered by its address: a hit is confirmed against the
// field's own name, so a buffer that holds another name later only costs the look-up by text.
Field *ClientDataSet::findField(const char *name) const
{
    const auto it = m_addressLookup.constFind(name);
    if (it != m_addressLookup.constEnd() &&
        it.value()->fieldName().compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
        return it.value();
    Field *f = findField(QString::fromUtf8(name));
    if (f)
        m_addressLookup.insert(name, f);
    return f;
}

Field &ClientDataSet::fieldByName(const char *name) const
{
    Field *f = findField(name);
    if (!f)
        throw DataSetError(
            QStringLiteral("%1: Campo '%2' não encontrado.").arg(objectName, QString::fromUtf8(name)));
    return *f;
}

void ClientDataSet::forgetFieldLookups()
{
    m_fieldLookup.clear();
    m_addressLookup.clear();
}

Field &ClientDataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(objectName, name));
    return *f;
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->fieldName();
    return names;
}

QVector<int> ClientDataSet::fieldIndexes(const QString &names) const
{
    QVector<int> out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << fieldByName(n.trimmed()).index();
    return out;
}

// ---------------------------------------------------------------- opening

void ClientDataSet::open()
{
    if (active())
        return;
    if (!m_provider)
        throw DataSetError(QStringLiteral("%1: Falta o provedor de dados.").arg(objectName));
    m_provider->fetch(*this, m_commandText);
    fire(afterOpen);
}

void ClientDataSet::loadRows(std::vector<QVector<QVariant>> rows)
{
    m_records.clear();
    m_deleted.clear();
    m_inserted = nullptr;
    int order = 0;
    for (auto &row : rows) {
        auto r = std::make_unique<Record>();
        row.resize(fieldCount());
        for (int i = 0; i < fieldCount(); ++i)
            row[i] = field(i).convert(row[i]);
        r->values = row;
        r->original = row;
        r->order = order++;
        m_records.push_back(std::move(r));
    }
    m_state = DataSetState::Browse;
    m_buffer.clear();
    rebuildView(nullptr);
    m_cur = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyState();
    notifyRecords();
    notifyData();
}

void ClientDataSet::appendRows(std::vector<QVector<QVariant>> rows)
{
    if (!active() || rows.empty())
        return;
    int order = 0;
    for (const auto &r : m_records)
        order = std::max(order, r->order + 1);
    const int first = int(m_view.size());
    const bool plainOrder = orderFields().empty() && !(m_filtered && m_filter) && !m_inserted;
    dropTextCounts();
    if (plainOrder && !m_viewOrder.empty())
        m_viewSorted = false; // rows added in reading order to a view left in an order since dropped
    Record *keep = m_view.empty() ? nullptr : m_view[std::size_t(m_cur)];
    for (auto &row : rows) {
        auto r = std::make_unique<Record>();
        row.resize(fieldCount());
        for (int i = 0; i < fieldCount(); ++i)
            row[i] = field(i).convert(row[i]);
        r->values = row;
        r->original = row;
        r->order = order++;
        if (plainOrder)
            m_view.push_back(r.get());
        m_records.push_back(std::move(r));
    }
    if (plainOrder) {
        const int count = int(m_view.size()) - first;
        for (DataSource *s : std::vector<DataSource *>(m_sources))
            Q_EMIT s->recordsAppended(first, count);
        if (!keep) {
            m_cur = 0;
            m_bof = true;
            m_eof = false;
            notifyData();
        }
        return;
    }
    // an order or filter in memory places the new rows among the others
    rebuildView(keep);
    notifyRecords();
    notifyData();
}

bool ClientDataSet::canFetchMore() const
{
    return active() && m_provider && m_provider->hasMoreRows();
}

int ClientDataSet::fetchMore()
{
    if (!canFetchMore())
        return 0;
    auto rows = m_provider->readPacket(*this, m_packetRecords);
    const int n = int(rows.size());
    appendRows(std::move(rows));
    return n;
}

void ClientDataSet::fetchAll()
{
    if (!canFetchMore())
        return;
    appendRows(m_provider->readPacket(*this, -1));
}

void ClientDataSet::createDataSet()
{
    close();
    loadRows({});
}

void ClientDataSet::close()
{
    if (!active())
        return;
    if (m_provider)
        m_provider->endFetch();
    m_state = DataSetState::Inactive;
    m_records.clear();
    m_view.clear();
    m_viewSorted = false;
    dropTextCounts();
    m_deleted.clear();
    m_inserted = nullptr;
    m_buffer.clear();
    m_fields.resize(std::size_t(m_persistentFields));
    forgetFieldLookups();
    notifyState();
    notifyRecords();
    notifyData();
    fire(afterClose);
}

void ClientDataSet::refresh()
{
    requireActive();
    checkBrowseMode();
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("É necessário gravar as alterações antes de atualizar os dados."));
    if (!m_provider)
        throw DataSetError(QStringLiteral("%1: Falta o provedor de dados.").arg(objectName));
    const int rec = recNo();
    m_provider->fetch(*this, m_commandText);
    if (!m_view.empty())
        moveTo(qBound(0, rec - 1, int(m_view.size()) - 1));
    fire(afterRefresh);
}

// ---------------------------------------------------------------- view, order and filter

std::vector<std::pair<int, bool>> ClientDataSet::orderFields() const
{
    std::vector<std::pair<int, bool>> order;
    if (m_indexName.isEmpty() && m_indexFieldNames.isEmpty())
        return order; // the reading order (asked at every post)
    QString names = m_indexFieldNames;
    bool descending = false;
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexDefs)
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0) {
                names = d.fields;
                descending = d.descending;
            }
    }
    for (int i : fieldIndexes(names))
        order.emplace_back(i, descending);
    return order;
}

bool ClientDataSet::lessThan(const Record *a, const Record *b,
                             const std::vector<std::pair<int, bool>> &order) const
{
    for (const auto &[index, descending] : order) {
        const int c = compareValues(a->values[index], b->values[index], field(index).dataType());
        if (c != 0)
            return descending ? c > 0 : c < 0;
    }
    return a->order < b->order;
}

void ClientDataSet::rebuildView(Record *keep)
{
    m_view.clear();
    for (const auto &r : m_records) {
        if (m_filtered && m_filter && r.get() != m_inserted && !m_filter(RecordView(*this, r->values)))
            continue;
        m_view.push_back(r.get());
    }
    const auto order = orderFields();
    if (!order.empty())
        std::stable_sort(m_view.begin(), m_view.end(),
                         [this, &order](const Record *a, const Record *b) { return lessThan(a, b, order); });
    auto it = std::find(m_view.begin(), m_view.end(), keep);
    m_cur = it == m_view.end() ? 0 : int(it - m_view.begin());
    m_viewOrder = order;
    m_viewSorted = true;
    dropTextCounts();
}

// The current record, just posted, takes its place in the view: when the other records still follow the
// order it was sorted by, by a binary search (the same place a whole sort gives it, the order being total
// by the reading order); otherwise the view is made again. Under a filter only the posted record is
// judged again (the others kept their values, so they keep their verdicts): one that no longer passes
// leaves the view and the cursor goes to the first record, as a view made again puts it.
void ClientDataSet::placePosted(Record *posted)
{
    const auto order = orderFields();
    if (!m_viewSorted || order != m_viewOrder) {
        rebuildView(posted);
        return;
    }
    m_view.erase(m_view.begin() + m_cur);
    if (m_filtered && m_filter && !m_filter(RecordView(*this, posted->values))) {
        countText(posted, -1);
        m_cur = 0;
        return;
    }
    const auto it =
        std::upper_bound(m_view.begin(), m_view.end(), posted,
                         [this, &order](const Record *a, const Record *b) { return lessThan(a, b, order); });
    m_cur = int(it - m_view.begin());
    m_view.insert(it, posted);
}

void ClientDataSet::dropTextCounts() const
{
    m_textField = -1;
    m_textCounts.clear();
}

void ClientDataSet::countText(const Record *record, int delta) const
{
    if (m_textField < 0)
        return;
    const QString text = record->values.value(m_textField).toString();
    auto it = m_textCounts.find(text);
    if (it == m_textCounts.end())
        it = m_textCounts.insert(text, 0);
    if ((*it += delta) <= 0)
        m_textCounts.erase(it);
}

bool ClientDataSet::containsText(int fieldIndex, const QString &text) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return false;
    if (m_textField != fieldIndex) {
        dropTextCounts();
        m_textField = fieldIndex;
        for (const Record *r : m_view)
            countText(r, 1);
    }
    int n = m_textCounts.value(text);
    if ((m_state == DataSetState::Edit || m_state == DataSetState::Insert) && !m_view.empty()) {
        if (m_buffer.value(fieldIndex).toString() == text)
            return true;
        if (m_view[std::size_t(m_cur)]->values.value(fieldIndex).toString() == text)
            --n; // the stored value, replaced by the edit buffer
    }
    return n > 0;
}

void ClientDataSet::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (m_filtered && active()) {
        checkBrowseMode();
        rebuildView(nullptr);
        notifyRecords();
        first();
    }
}

void ClientDataSet::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (active()) {
        checkBrowseMode();
        rebuildView(nullptr);
        notifyRecords();
        first();
    }
}

void ClientDataSet::setIndexFieldNames(const QString &fieldNames)
{
    m_indexFieldNames = fieldNames;
    if (!fieldNames.isEmpty())
        m_indexName.clear();
    if (active()) {
        checkBrowseMode();
        Record *keep = m_view.empty() ? nullptr : m_view[std::size_t(m_cur)];
        rebuildView(keep);
        notifyRecords();
        notifyData();
    }
}

void ClientDataSet::addIndexDef(const QString &name, const QString &fieldNames, bool descending)
{
    fieldIndexes(fieldNames); // checks the names
    m_indexDefs.push_back({name, fieldNames, descending});
}

void ClientDataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    m_indexName.clear();
}

void ClientDataSet::setIndexName(const QString &name)
{
    if (!name.isEmpty()) {
        const bool known = std::any_of(m_indexDefs.begin(), m_indexDefs.end(), [&](const IndexDef &d) {
            return d.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw DataSetError(QStringLiteral("Índice '%1' não encontrado.").arg(name));
        m_indexFieldNames.clear();
    }
    m_indexName = name;
    setIndexFieldNames(m_indexFieldNames);
}

// ---------------------------------------------------------------- navigation

void ClientDataSet::moveTo(int index)
{
    checkBrowseMode();
    const int old = m_cur;
    m_cur = m_view.empty() ? 0 : qBound(0, index, int(m_view.size()) - 1);
    m_bof = m_view.empty() || (index <= 0);
    m_eof = m_view.empty() || (index >= int(m_view.size()) - 1 && index > old);
    Q_UNUSED(old);
    notifyData();
    fire(afterScroll);
}

void ClientDataSet::setRecNo(int recNo)
{
    requireActive();
    moveTo(recNo - 1);
    m_eof = m_view.empty();
    m_bof = m_view.empty();
}

void ClientDataSet::first()
{
    requireActive();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void ClientDataSet::last()
{
    requireActive();
    fetchAll();
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void ClientDataSet::next()
{
    requireActive();
    if (!m_view.empty() && m_cur >= int(m_view.size()) - 1 && m_state == DataSetState::Browse)
        fetchMore();
    if (m_view.empty() || m_cur >= int(m_view.size()) - 1) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    moveTo(m_cur + 1);
    m_bof = false;
    m_eof = false;
}

void ClientDataSet::prior()
{
    requireActive();
    if (m_view.empty() || m_cur == 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    moveTo(m_cur - 1);
    m_bof = false;
    m_eof = false;
}

// ---------------------------------------------------------------- values

const QVariant &ClientDataSet::currentValueRef(int fieldIndex) const
{
    static const QVariant nulo;
    const QVector<QVariant> *valores = nullptr;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        valores = &m_buffer;
    else if (!m_view.empty() && m_state != DataSetState::Inactive)
        valores = &m_view[std::size_t(m_cur)]->values;
    if (!valores || fieldIndex < 0 || fieldIndex >= valores->size())
        return nulo;
    return valores->at(fieldIndex);
}

QVariant ClientDataSet::currentValue(int fieldIndex) const
{
    return currentValueRef(fieldIndex);
}

void ClientDataSet::setCurrentValue(Field &f, QVariant value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DataSetError(QStringLiteral("%1: O conjunto de dados não está em modo de edição ou inserção.")
                               .arg(objectName));
    if (f.readOnly())
        throw DataSetError(QStringLiteral("O campo '%1' não pode ser modificado.").arg(f.fieldName()));
    m_buffer[f.index()] = std::move(value);
    notifyField(f);
    if (onFieldChange)
        onFieldChange(f);
}

QVariant ClientDataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_view.size()))
        return {};
    if (row == m_cur && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer.value(fieldIndex);
    return m_view[std::size_t(row)]->values.value(fieldIndex);
}

QVariant ClientDataSet::oldValue(int fieldIndex) const
{
    if (m_view.empty())
        return {};
    return m_view[std::size_t(m_cur)]->original.value(fieldIndex);
}

QVariant ClientDataSet::oldValueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_view.size()))
        return {};
    return m_view[std::size_t(row)]->original.value(fieldIndex);
}

// ---------------------------------------------------------------- states

void ClientDataSet::requireActive() const
{
    if (!active())
        throw DataSetError(
            QStringLiteral("%1: Não é possível executar esta operação com o conjunto de dados fechado.")
                .arg(objectName));
}

void ClientDataSet::requireBrowse()
{
    requireActive();
    checkBrowseMode();
}

void ClientDataSet::checkBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void ClientDataSet::edit()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_view.empty()) {
        append();
        return;
    }
    fire(beforeEdit);
    m_buffer = m_view[std::size_t(m_cur)]->values;
    m_state = DataSetState::Edit;
    notifyState();
    fire(afterEdit);
}

void ClientDataSet::append()
{
    requireBrowse();
    fire(beforeInsert);
    auto r = std::make_unique<Record>();
    r->status = Record::Inserted;
    r->values.resize(fieldCount());
    r->order = m_records.empty() ? 0 : m_records.back()->order + 1;
    m_inserted = r.get();
    m_records.push_back(std::move(r));
    m_view.push_back(m_inserted);
    countText(m_inserted, 1);
    m_cur = int(m_view.size()) - 1;
    m_buffer = m_inserted->values;
    m_state = DataSetState::Insert;
    m_bof = m_eof = true;
    notifyRecords();
    notifyState();
    if (onNewRecord)
        onNewRecord(*this);
    notifyData();
    fire(afterInsert);
}

void ClientDataSet::insert()
{
    requireBrowse();
    const int at = m_view.empty() ? 0 : m_cur;
    append();
    // place it before the record that was current
    m_view.pop_back();
    m_view.insert(m_view.begin() + at, m_inserted);
    m_cur = at;
    notifyRecords();
    notifyData();
}

void ClientDataSet::updateRecord()
{
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        Q_EMIT s->updateData();
}

void ClientDataSet::post()
{
    requireActive();
    updateRecord();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    fire(beforePost);
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return; // the handler cancelled or removed the record
    for (const auto &f : m_fields)
        if (f->required() && f->isDataField() && !m_buffer.value(f->index()).isValid())
            throw DataSetError(QStringLiteral("O campo '%1' deve ter um valor.").arg(f->displayLabel()));
    Record *r = m_view[std::size_t(m_cur)];
    countText(r, -1);
    r->values = m_buffer;
    countText(r, 1);
    if (r->status == Record::Unmodified && r->values != r->original)
        r->status = Record::Modified;
    m_inserted = nullptr;
    m_buffer = QVector<QVariant>(); // the record keeps the values (clear() would allocate a list anew)
    m_state = DataSetState::Browse;
    placePosted(r);
    notifyState();
    notifyRecords();
    notifyData();
    fire(afterPost);
}

void ClientDataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    fire(beforeCancel);
    const bool inserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    m_state = DataSetState::Browse;
    if (inserting && m_inserted) {
        Record *gone = m_inserted;
        m_inserted = nullptr;
        countText(gone, -1);
        m_view.erase(std::remove(m_view.begin(), m_view.end(), gone), m_view.end());
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [gone](const auto &r) { return r.get() == gone; }),
                        m_records.end());
        m_cur = qBound(0, m_cur, qMax(0, int(m_view.size()) - 1));
        notifyRecords();
    }
    notifyState();
    notifyData();
    fire(afterCancel);
}

void ClientDataSet::deleteRecord()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        throw DataSetError(
            QStringLiteral("%1: Não é possível executar esta operação com o conjunto de dados vazio.")
                .arg(objectName));
    if (m_state == DataSetState::Edit)
        cancel();
    fire(beforeDelete);
    Record *gone = m_view[std::size_t(m_cur)];
    if (gone->status != Record::Inserted)
        m_deleted.emplace_back(gone->order, gone->original);
    countText(gone, -1);
    m_view.erase(m_view.begin() + m_cur);
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(), [gone](const auto &r) { return r.get() == gone; }),
        m_records.end());
    m_cur = qBound(0, m_cur, qMax(0, int(m_view.size()) - 1));
    m_eof = m_bof = m_view.empty();
    notifyRecords();
    notifyData();
    fire(afterDelete);
}

// ---------------------------------------------------------------- locate

bool ClientDataSet::matches(const QVector<QVariant> &values, const QVector<int> &fields,
                            const QVariantList &wanted, int options) const
{
    for (int i = 0; i < fields.size(); ++i) {
        const Field &f = field(fields[i]);
        const QVariant want = f.convert(wanted.value(i));
        const QVariant have = values.value(fields[i]);
        if ((options & loPartialKey) && f.isText() && have.isValid() && want.isValid()) {
            const auto cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (!have.toString().startsWith(want.toString(), cs))
                return false;
            continue;
        }
        if (compareValues(have, want, f.dataType(), options & loCaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool ClientDataSet::locate(const QString &fieldNames, const QVariantList &values, int options)
{
    requireActive();
    checkBrowseMode();
    const QVector<int> fields = fieldIndexes(fieldNames);
    fetchAll();
    for (int i = 0; i < int(m_view.size()); ++i)
        if (matches(m_view[std::size_t(i)]->values, fields, values, options)) {
            moveTo(i);
            m_eof = m_bof = false;
            return true;
        }
    return false;
}

QVariant ClientDataSet::lookup(const QString &keyFields, const QVariantList &keyValues,
                               const QString &resultField) const
{
    if (!active())
        return {};
    const QVector<int> fields = fieldIndexes(keyFields);
    const int result = fieldByName(resultField).index();
    for (const Record *r : m_view)
        if (matches(r->values, fields, keyValues, 0))
            return r->values.value(result);
    return {};
}

// ---------------------------------------------------------------- change log

int ClientDataSet::changeCount() const
{
    int n = int(m_deleted.size());
    for (const auto &r : m_records)
        if (r.get() != m_inserted && r->status != Record::Unmodified)
            ++n;
    return n;
}

std::vector<Change> ClientDataSet::changes() const
{
    std::vector<Change> out;
    for (const auto &old : m_deleted)
        out.push_back({Change::Delete, old.second, {}});
    for (const auto &r : m_records) {
        if (r.get() == m_inserted)
            continue;
        if (r->status == Record::Modified)
            out.push_back({Change::Update, r->original, r->values});
        else if (r->status == Record::Inserted)
            out.push_back({Change::Insert, {}, r->values});
    }
    return out;
}

void ClientDataSet::applyUpdates(db::Transaction *transaction)
{
    requireActive();
    checkBrowseMode();
    if (changeCount() == 0)
        return;
    if (!m_provider)
        throw DataSetError(QStringLiteral("%1: Falta o provedor de dados.").arg(objectName));
    m_provider->applyUpdates(*this, transaction);
    mergeChangeLog();
}

void ClientDataSet::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const auto &r) { return r->status == Record::Inserted; }),
                    m_records.end());
    for (const auto &r : m_records) {
        r->values = r->original;
        r->status = Record::Unmodified;
    }
    for (auto &[order, old] : m_deleted) {
        auto r = std::make_unique<Record>();
        r->values = r->original = old;
        r->order = order;
        m_records.push_back(std::move(r));
    }
    m_deleted.clear();
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
    rebuildView(nullptr);
    m_cur = 0;
    notifyRecords();
    notifyData();
}

void ClientDataSet::mergeChangeLog()
{
    m_deleted.clear();
    for (const auto &r : m_records)
        if (r.get() != m_inserted) {
            r->original = r->values;
            r->status = Record::Unmodified;
        }
}

// ---------------------------------------------------------------- notifications

void ClientDataSet::attach(DataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void ClientDataSet::detach(DataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void ClientDataSet::notifyState()
{
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        Q_EMIT s->stateChanged();
}

void ClientDataSet::notifyData()
{
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        Q_EMIT s->dataChanged();
}

void ClientDataSet::notifyRecords()
{
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        Q_EMIT s->recordsChanged();
}

void ClientDataSet::notifyField(Field &f)
{
    for (DataSource *s : std::vector<DataSource *>(m_sources))
        Q_EMIT s->fieldChanged(&f);
}

void ClientDataSet::fire(const Event &event)
{
    if (event)
        event(*this);
}

} // namespace tavil::platform::dataset
