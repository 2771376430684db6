#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QMap>

#include "platform/core/currency.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_template.h"

namespace tavil::platform::report {

// Lays a report out into pages (used by Report::prepare; see docs/reports.md for the passes).
class Engine
{
public:
    Engine(Report &report, const PrepareOptions &options);
    ~Engine();
    // False when cancelled through the progress callback.
    bool run(PreparedReport &out);

    QVariant value(const QString &name) const;
    QString evaluate(const QString &templateText) const;
    int pageNumber() const { return m_pageNo; }
    int totalPages() const { return m_totalPages; }
    int line() const { return m_dataStack.empty() ? 0 : m_dataStack.back().line; }

private:
    struct AggState
    {
        bool any = false;
        bool useDouble = false;
        Currency sum;
        double dsum = 0;
        qint64 count = 0;
        QVariant min, max;
    };
    struct DataContext
    {
        Band *band = nullptr;
        ReportDataSet *dataSet = nullptr;
        int line = 0;
    };
    struct Checkpoint
    {
        std::size_t pages = 0;
        std::size_t bands = 0;
        double y = 0;
        int column = 0;
        double columnTop = 0;
        int pageNo = 0;
        bool pageHasContent = false;
        std::vector<AggState> aggs;
        QMap<QString, QPair<QString, QVariant>> variables;
        std::map<ReportDataSet *, int> rows;
        std::vector<Band *> reprint;
        std::vector<DataContext> dataStack;
    };
    struct DesignState;
    struct Cancelled
    {
    };

    void validate();
    void validateTemplate(const QString &text);
    void checkName(const QString &name);
    bool usesTotalPages() const;
    void runPass();
    void runPage(ReportPage &page);
    void runDataBand(Band &data);
    std::vector<int> rowsOf(Band &data, ReportDataSet *ds);
    bool printBand(Band &band, bool allowBreak = true);
    PreparedBand buildBand(Band &band, const std::vector<ReportObject *> &shown);
    void buildObject(ReportObject &object, PreparedObject &out);
    void startPage(bool first);
    void endPage();
    void newPage();
    double contentLimit() const;
    bool endless() const;
    Checkpoint checkpoint() const;
    void rollback(const Checkpoint &cp);
    void accumulate(Band &band);
    void resetAggregates(AggregateReset reset, const QString &band);
    QVariant aggregateValue(int index) const;
    bool resolve(const QString &name, QVariant *out) const;
    QString expandMask(const QString &mask) const;
    const std::vector<TemplatePart> &parsed(const QString &text) const;
    QString evaluateParts(const std::vector<TemplatePart> &parts, const QString &displayFormat,
                          QVariant *single) const;
    void setRow(ReportDataSet *ds, int row);
    ReportDataSet *requireDataSet(const QString &name) const;
    void reportProgress();

    Report &m_report;
    PrepareOptions m_options;
    PreparedReport *m_out = nullptr;
    ReportPage *m_page = nullptr;
    double m_y = 0;
    // A columned data band being laid out: the next column (0 = a new row) and the top of the current row.
    int m_column = 0;
    double m_columnTop = 0;
    int m_pageNo = 0;
    int m_totalPages = 0;
    bool m_pageHasContent = false;
    TDateTime m_now;
    std::vector<AggState> m_aggs;
    std::map<ReportDataSet *, int> m_rows;
    std::vector<DataContext> m_dataStack;
    std::vector<Band *> m_reprint;
    mutable QHash<QString, std::vector<TemplatePart>> m_parsed;
    struct FieldRef
    {
        ReportDataSet *dataSet = nullptr;
        int field = -1;
    };
    // "dataset.field" names already looked up, while the report's datasets stay as they were
    mutable QHash<QString, FieldRef> m_fieldRefs;
    mutable quint64 m_fieldRefsVersion = ~quint64(0);
    // a data set's fields by the names asked (the same few names on every line), under the same rule
    mutable std::map<const ReportDataSet *, QHash<QString, int>> m_fieldIndexes;
    int fieldIndexOf(const ReportDataSet &dataSet, const QString &name) const;
    // A name found, when last read, as a field of the data set of the band being printed: read again by
    // that field's index while that data set is printed and no dataset or variable has changed since.
    struct FieldMemo
    {
        QString name; // trimmed
        FieldRef field;
        quint64 dataSetsVersion = 0;
        quint64 variablesVersion = 0;
    };
    mutable std::unordered_map<const TemplatePart *, FieldMemo> m_partFields;
    // the aggregates' expressions as last read (the memo's name is the expression without brackets)
    mutable std::vector<std::pair<QString, FieldMemo>> m_aggregateFields;
    QVariant partValue(const TemplatePart &part) const;
    QVariant memoValue(FieldMemo &memo) const;
    bool resolve(const QString &name, QVariant *out, FieldRef *printedField) const;
    QVariant rowValue(ReportDataSet *dataSet, int field) const;
    void restoreVariables(const DesignState &design);
    std::map<Band *, std::multimap<QString, int>> m_detailIndex;
    std::map<const CustomObject *, std::shared_ptr<const CustomObject::DrawFunction>> m_draws;
    int m_progressDone = 0;
    int m_progressTotal = 0;
};

} // namespace tavil::platform::report
