/*
 * Moves a dataset between browsing, editing and inserting, and keeps enough of each record's past
 * to write changes back or undo them. Typed values live in m_buffer until post() copies them into
 * the record; cancel() throws the buffer away. Record status, original values and the deleted rows
 * in m_deleted make up the change log. applyUpdates() hands it to the provider, then
 * mergeChangeLog() takes the current values as the new originals, while cancelUpdates() goes back
 * to the old ones.
 */
#include "platform/dataset/client_dataset.h"

#include <algorithm>
#include <utility>

#include "platform/dataset/client_dataset_record.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/provider.h"

// The states of a ClientDataSet (browse, edit, insert), the edits posted into its records, and the change
// log the provider writes back.
namespace tavil::platform::dataset {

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
    // Without a record there is no m_view[m_cur] to copy, so editing an empty dataset becomes an
    // insert.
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
    // One past the last record, so 7 is followed by 8 and an empty dataset begins at 0; the view
    // uses it to break ties.
    r->order = m_records.empty() ? 0 : m_records.back()->order + 1;
    // m_records owns the record. While this pointer is set, the change log leaves the record out
    // and the filter lets it through.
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
    // Read before append() moves the cursor to the end: with five records and the cursor on 2, the
    // new one goes from index 5 to 2 and the old one there becomes 3.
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
    // Throws before the record is touched, so the buffer and the state survive and the value can
    // still be corrected.
    for (const auto &f : m_fields)
        if (f->required() && f->isDataField() && !m_buffer.value(f->index()).isValid())
            throw DataSetError(QStringLiteral("O campo '%1' deve ter um valor.").arg(f->displayLabel()));
    Record *r = m_view[std::size_t(m_cur)];
    // The old text must be counted out before the values change, because countText() reads it from
    // the record.
    countText(r, -1);
    r->values = m_buffer;
    countText(r, 1);
    // An inserted record keeps that status through later edits, so the log holds one insert with
    // its final values.
    if (r->status == Record::Unmodified && r->values != r->original)
        r->status = Record::Modified;
    // Must come before placePosted(), whose rebuild would otherwise spare this record from the
    // filter.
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
        // Removing index 3 of four records leaves the cursor on 2; an emptied view gives 0, so
        // m_cur alone does not prove that a record exists.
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
    // An insert not yet written back needs no delete. For other records the values as read are
    // kept, since changes() and cancelUpdates() work from those.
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
    // A throw here skips the merge, so the log stays as it was.
    m_provider->applyUpdates(*this, transaction);
    mergeChangeLog();
}

void ClientDataSet::cancelUpdates()
{
    if (!active())
        return;
    // Drops an open insert first, so m_inserted does not point to a record erased below.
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
    // Restored rows were added at the end: orders 0, 1, 3, 2 become 0, 1, 2, 3 again.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
    // Until this call m_view may still point to erased records. It also drops the text counts,
    // which the steps above did not update.
    rebuildView(nullptr);
    m_cur = 0;
    notifyRecords();
    notifyData();
}

void ClientDataSet::mergeChangeLog()
{
    m_deleted.clear();
    // A record still being inserted keeps its status, so posting it later still logs an insert.
    for (const auto &r : m_records)
        if (r.get() != m_inserted) {
            r->original = r->values;
            r->status = Record::Unmodified;
        }
}

} // namespace tavil::platform::dataset
