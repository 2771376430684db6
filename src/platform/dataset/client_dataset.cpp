/*
 * Keeps rows in memory with a cursor, an edit buffer and the values as first read, and tells the
 * linked data sources of changes. Opening has the provider fetch, and rows enter through
 * `loadRows` or, for later packets, `appendRows`. `m_records` owns the records, while `m_view`
 * holds plain pointers to the visible ones and `m_cur` is an index into it, so both must be
 * brought up to date whenever records go. Reading and writing values goes through `m_buffer`
 * during an edit or insert. Whatever changes `m_fields` must also call `forgetFieldLookups`.
 */
#include "platform/dataset/client_dataset.h"

#include <algorithm>
#include <utility>

#include "platform/dataset/client_dataset_record.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/provider.h"

namespace tavil::platform::dataset {

// A name that is not a field gives a null value instead of raising an error, so a filter naming it
// sees null.
QVariant RecordView::value(const QString &fieldName) const
{
    const Field *f = m_dataSet.findField(fieldName);
    return f ? m_values.value(f->index()) : QVariant();
}

ClientDataSet::ClientDataSet() = default;

ClientDataSet::~ClientDataSet()
{
    // The sources may outlive the dataset; without this they would keep a pointer to a destroyed
    // object.
    for (DataSource *s : m_sources)
        s->m_dataSet = nullptr;
}

// ---------------------------------------------------------------- fields

Field &ClientDataSet::addField(const QString &name, FieldType type, int size)
{
    // The values of a record are placed by field index, so inserting a field while rows are loaded
    // would shift them against their fields.
    if (active())
        throw DataSetError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto."));
    // persistent fields come before the dynamic ones
    auto field = std::make_unique<Field>(this, name, type, size);
    m_fields.insert(m_fields.begin() + m_persistentFields, std::move(field));
    forgetFieldLookups();
    ++m_persistentFields;
    // Dynamic fields behind the new one move up a place, so the indexes are given again. With two
    // persistent fields already there, the new one gets index 2 and the count becomes 3.
    for (int i = 0; i < fieldCount(); ++i)
        m_fields[std::size_t(i)]->m_index = i;
    return *m_fields[std::size_t(m_persistentFields - 1)];
}

// Adds the field only when the name is new. An existing field, persistent or dynamic, keeps its
// type, size and required mark, and receives the origin and relation only where it has none.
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
    // The keys are upper-case, so a name already written that way is found without building
    // another text.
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
    // Only a field that was found is remembered; an absent name is looked up by text again each
    // time.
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

// Both tables hold plain pointers to fields. Left in place after a change to `m_fields`, they
// could miss a new field or point to a destroyed one.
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

// Spaces around a name are trimmed and empty parts skipped: "A; B;" gives two indexes. An unknown
// name raises DataSetError.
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
    // The dataset becomes active when the fetch hands its rows to `loadRows`, which sets the
    // Browse state.
    m_provider->fetch(*this, m_commandText);
    fire(afterOpen);
}

void ClientDataSet::loadRows(std::vector<QVector<QVariant>> rows)
{
    m_records.clear();
    m_deleted.clear();
    // The record it pointed to has just been destroyed with the others.
    m_inserted = nullptr;
    int order = 0;
    for (auto &row : rows) {
        auto r = std::make_unique<Record>();
        // A row shorter than the field list is filled with nulls and a longer one is cut, so every
        // record has one value per field. The converted row is stored both as the current and as
        // the read values, so a fresh record has no change.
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
    // With no order, no working filter and no record being inserted, the new rows simply go to the
    // end of the view and nothing needs sorting again.
    const bool plainOrder = orderFields().empty() && !(m_filtered && m_filter) && !m_inserted;
    dropTextCounts();
    if (plainOrder && !m_viewOrder.empty())
        m_viewSorted = false; // rows added in reading order to a view left in an order since dropped
    // The pointer stays good while rows are added, because the records are held by unique_ptr and
    // do not move when the vector grows. Null means the view was empty.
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
        // With 50 rows visible and a packet of 20, the sources are told first 50, count 20, and
        // need not reread the earlier rows.
        const int count = int(m_view.size()) - first;
        for (DataSource *s : std::vector<DataSource *>(m_sources))
            Q_EMIT s->recordsAppended(first, count);
        // The view had no current record, so the cursor goes to the first of the new rows and the
        // sources are told that the data changed.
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
    // Counted before the rows are moved away.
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

// Needs no provider: loading zero rows is enough to make the dataset active. `afterOpen` is not
// fired here.
void ClientDataSet::createDataSet()
{
    close();
    loadRows({});
}

// Drops everything, a pending edit included, without posting it. Does nothing when already closed,
// so `afterClose` fires once per closing.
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
    // Only the persistent fields stay; the dynamic ones are defined again by the next fetch. The
    // look-ups must be forgotten right after, since they may point to the fields just destroyed.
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
    // A pending edit is posted first, so that it counts among the changes tested next and is not
    // lost in the fetch.
    checkBrowseMode();
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("É necessário gravar as alterações antes de atualizar os dados."));
    if (!m_provider)
        throw DataSetError(QStringLiteral("%1: Falta o provedor de dados.").arg(objectName));
    const int rec = recNo();
    m_provider->fetch(*this, m_commandText);
    // Fewer rows may come back than before: from record 8 with 5 rows returned, the index 7 is
    // held to 4, which is record 5.
    if (!m_view.empty())
        moveTo(qBound(0, rec - 1, int(m_view.size()) - 1));
    fire(afterRefresh);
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
    // A jump by number is not a run past either end, so the flags `moveTo` set on the first or
    // last row are cleared unless the view is empty.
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
    // Without this the cursor would stop at the last row read so far.
    fetchAll();
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void ClientDataSet::next()
{
    requireActive();
    // On the last row read, the next packet is fetched before deciding that the end was reached.
    if (!m_view.empty() && m_cur >= int(m_view.size()) - 1 && m_state == DataSetState::Browse)
        fetchMore();
    if (m_view.empty() || m_cur >= int(m_view.size()) - 1) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    moveTo(m_cur + 1);
    // Arriving on the last row is not yet the end: with 3 rows, `m_eof` turns true only at the
    // call made from the third, so a loop until eof() also visits that row.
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

// Writes to the buffer only; the record in the view keeps its stored values meanwhile. The sources
// are told before `onFieldChange` runs, and both find the new value in place.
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
    // The row being edited shows what is in the buffer, so a grid displays the values not yet
    // posted.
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

// ---------------------------------------------------------------- notifications

void ClientDataSet::attach(DataSource *source)
{
    // Linking the same source twice has no effect, so it gets each signal once.
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void ClientDataSet::detach(DataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void ClientDataSet::notifyState()
{
    // A slot may attach or detach a source while the signal is being sent, which would invalidate
    // a loop over `m_sources` itself; the loop therefore runs over a copy, here and in the other
    // notifications.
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
    // Calling an empty std::function throws, so an event nobody set is skipped.
    if (event)
        event(*this);
}

} // namespace tavil::platform::dataset
