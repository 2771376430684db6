/*
 * Adapts three row sources to the one interface a report reads: a live dataset, a query and a
 * table filled by code. The dataset adapter reads through on each call and lends its cursor to the
 * printing row between open and close, while the query adapter answers from a copy made at its
 * first open. Rows and fields count from 0.
 */
#include "platform/report/report_data.h"

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"

namespace tavil::platform::report {

int ReportDataSet::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList ClientDataSetReportData::fieldNames() const
{
    return m_dataSet.fieldNames();
}

int ClientDataSetReportData::rowCount() const
{
    return m_dataSet.active() ? m_dataSet.recordCount() : 0;
}

QVariant ClientDataSetReportData::value(int row, int field) const
{
    return m_dataSet.valueAt(row, field);
}

void ClientDataSetReportData::moveTo(int row)
{
    // Row 0 is record 1; a cursor already there is left alone.
    if (m_dataSet.active() && row >= 0 && row < m_dataSet.recordCount() && m_dataSet.recNo() != row + 1)
        m_dataSet.setRecNo(row + 1);
}

void ClientDataSetReportData::open()
{
    // 0 means there is no record to go back to.
    m_savedRecNo = m_dataSet.active() ? m_dataSet.recNo() : 0;
}

void ClientDataSetReportData::close()
{
    if (m_dataSet.active() && m_savedRecNo > 0 && m_savedRecNo <= m_dataSet.recordCount())
        m_dataSet.setRecNo(m_savedRecNo);
}

void QueryReportData::open()
{
    if (m_read)
        return;
    // Set before the open check, so a query found closed here stays without rows.
    m_read = true;
    m_names = m_query.fieldNames();
    if (!m_query.isOpen())
        return;
    const int count = m_query.fieldCount();
    for (; !m_query.eof(); m_query.next()) {
        QVector<QVariant> row(count);
        for (int i = 0; i < count; ++i) {
            const db::Field f = m_query.field(i);
            if (f.isNull())
                continue;
            if (f.info().type == db::ColumnType::Numeric)
                row[i] = QVariant::fromValue(f.asCurrency());
            else
                row[i] = f.asVariant();
        }
        m_rows.push_back(std::move(row));
    }
}

void TableReportData::addRow(const QVariantList &values)
{
    m_rows.push_back(values);
}

QVariant TableReportData::value(int row, int field) const
{
    const QVariantList &r = m_rows.at(std::size_t(row));
    // With 3 fields and 2 values given, field 2 reads as NULL.
    return field < r.size() ? r.at(field) : QVariant();
}

} // namespace tavil::platform::report
