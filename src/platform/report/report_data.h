#pragma once

#include <vector>

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Query;
}

namespace tavil::platform::report {

// The rows a report reads: fields by name and values by row number. Values are QVariants of the
// dataset layer's types (QString, qint64, double, Currency, QDate, QTime, QDateTime, bool, QByteArray);
// an invalid QVariant is NULL.
class ReportDataSet
{
public:
    virtual ~ReportDataSet() = default;
    // Called at the start of each preparation.
    virtual void open() {}
    // Called when the preparation ends (also on failure).
    virtual void close() {}
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The row being printed (so that callbacks reading the underlying dataset see it).
    virtual void moveTo(int row) { (void)row; }
    // Case-insensitive; -1 when absent.
    int fieldIndex(const QString &name) const;
};

// Over a ClientDataSet: its visible records in their order; the cursor follows the printing row and is
// put back on the record it stood on when the preparation ends.
class ClientDataSetReportData : public ReportDataSet
{
public:
    explicit ClientDataSetReportData(dataset::ClientDataSet &dataSet) : m_dataSet(dataSet) {}
    QStringList fieldNames() const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    void moveTo(int row) override;
    void open() override;
    void close() override;

private:
    dataset::ClientDataSet &m_dataSet;
    int m_savedRecNo = 0;
};

// Over an open Query: its rows from the current one to the end are read once into memory (a query
// reads forwards only), NUMERIC columns as Currency.
class QueryReportData : public ReportDataSet
{
public:
    explicit QueryReportData(db::Query &query) : m_query(query) {}
    void open() override;
    QStringList fieldNames() const override { return m_names; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override { return m_rows.at(std::size_t(row)).at(field); }

private:
    db::Query &m_query;
    bool m_read = false;
    QStringList m_names;
    std::vector<QVector<QVariant>> m_rows;
};

// Rows given by code (fixed lists, tests, computed tables).
class TableReportData : public ReportDataSet
{
public:
    explicit TableReportData(const QStringList &fieldNames) : m_names(fieldNames) {}
    void addRow(const QVariantList &values);
    QStringList fieldNames() const override { return m_names; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override;

private:
    QStringList m_names;
    std::vector<QVariantList> m_rows;
};

} // namespace tavil::platform::report
