#include "platform/dataset/client_dataset.h"

#include <algorithm>
#include <utility>

#include "platform/dataset/client_dataset_record.h"
#include "platform/dataset/dataset_error.h"

// The visible records of a ClientDataSet: their order (index fields, named orders), the filter, the
// counted texts of one field, and the searches over them.
namespace tavil::platform::dataset {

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

} // namespace tavil::platform::dataset
