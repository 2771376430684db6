#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/core/datetime.h"
#include "platform/report/report_objects.h"

namespace tavil::platform::report {

class Report;
class ReportDataSet;
class PreparedReport;

enum class BandKind {
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // below the page header on every page
    Header,       // before the first row of its data band (optionally again on each new page)
    MasterData,   // once per row of its dataset
    DetailData,   // once per row of its dataset whose key matches the master's current row
    GroupHeader,  // when its condition changes between rows of its data band
    GroupFooter,  // closing the group of the header that names it
    Footer,       // after the last row of its data band
    ColumnFooter, // after the content of every page
    PageFooter,   // at the bottom of every page
    Summary,      // once, after everything
    Child         // printed right after the band that names it
};

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString &name, BandKind *kind);

class Band;
using BandCallback = std::function<void(Band &)>;

class Band
{
public:
    Band(BandKind kind, const QString &name, double height) : kind(kind), name(name), height(height) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    TextObject &addText(const QString &name, double left, double top, double width, double height,
                        const QString &text = QString());
    PictureObject &addPicture(const QString &name, double left, double top, double width, double height);
    CustomObject &addCustom(const QString &name, double left, double top, double width, double height);
    LineObject &addLine(const QString &name, double left, double top, double width, double height);
    ShapeObject &addShape(const QString &name, double left, double top, double width, double height);
    ReportObject &add(std::unique_ptr<ReportObject> object);
    // Case-insensitive; nullptr when absent.
    ReportObject *findObject(const QString &name) const;

    BandKind kind;
    QString name;
    double height;
    bool visible = true;
    QColor fill;          // shading behind the band's objects
    bool stretch = false; // grows to hold its stretched objects
    // A text that grew pushes down, by as much, what stands under it (below its design bottom, across part
    // of its width), so that the lines that follow never print over its last ones.
    bool shiftBelow = false;

    // Data bands: the dataset name; without one the band prints `rowCount` times.
    QString dataSet;
    int rowCount = 0;
    // Data bands: the rows side by side in `columns` columns of `columnWidth` (report units; 0 shares the
    // page's content width) with `columnGap` between them, left to right and then down (label sheets).
    int columns = 1;
    double columnWidth = 0;
    double columnGap = 0;
    // Detail data: the master data band and the key fields (";"-separated) that link the two.
    QString master;
    QString masterFields;
    QString detailFields;
    // Group header: the template whose value is the group's key (e.g. "[VENDAS.CST]"), and the footer
    // band that closes it. Group headers, headers and footers name the data band they belong to;
    // nested groups follow the order of their headers on the page (outermost first).
    QString condition;
    QString footer;
    QString dataBand;
    // Any band: a child band printed right after it.
    QString child;

    bool keepTogether = false;     // group or row with its details: moved whole to a new page when split
    bool reprintOnNewPage = false; // group headers and headers: printed again at the top of each new page
    bool startNewPage = false;     // a new page before the band (not before the first content)

    BandCallback beforePrint, afterPrint;
    std::vector<std::unique_ptr<ReportObject>> objects;
};

class ReportPage;
using PageCallback = std::function<void(ReportPage &)>;

class ReportPage
{
public:
    explicit ReportPage(const QString &name) : name(name) {}
    ReportPage(const ReportPage &) = delete;
    ReportPage &operator=(const ReportPage &) = delete;

    Band &addBand(BandKind kind, const QString &name, double height);
    Band *findBand(const QString &name) const;
    std::vector<Band *> bandsOfKind(BandKind kind) const;

    // Paper and content sizes in report units (landscape swaps width and height).
    double pageWidth() const;
    double pageHeight() const;
    double contentWidth() const;

    QString name;
    double paperWidth = 210; // millimetres, as in portrait
    double paperHeight = 297;
    bool landscape = false;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10; // millimetres
    // A roll page (80 mm receipts): its height grows with the content, it never breaks.
    bool endless = false;
    bool visible = true;

    // Called when each sheet of this page starts (before its page header) and when it ends.
    PageCallback beforePrint, afterPrint;
    std::vector<std::unique_ptr<Band>> bands;
};

enum class AggregateFunction { Sum, Count, Min, Max, Avg };
enum class AggregateReset {
    Report, // never: running totals, totals carried from page to page, the summary
    Page,   // at every new page: page totals
    Group   // when the group header named by resetBand starts, or when the rows of the data band named by
            // resetBand start (a detail's rows under each master row)
};

// A total kept while the rows of a data band print: shown in templates as "[Name]" like a variable.
// A row adds to it just before its band's texts are read, so the row itself shows the total with it;
// a row moved to the next page is not in the page totals of the page it left.
struct Aggregate
{
    QString name;
    AggregateFunction function = AggregateFunction::Sum;
    QString expression; // "dataset.FIELD" or "FIELD" (ignored for Count or when compute is set)
    std::function<QVariant()> compute;
    QString dataBand;
    AggregateReset reset = AggregateReset::Report;
    QString resetBand; // the group header of a Group reset
};

// The values the engine shows for the system names; replaceable for repeatable output.
using Clock = std::function<TDateTime()>;

// Progress of a long operation: return false to cancel.
using ProgressCallback = std::function<bool(int done, int total)>;

struct PrepareOptions
{
    // Every page laid out as one endless sheet (file exports).
    bool endless = false;
    ProgressCallback progress;
};

// A band report: pages of bands of objects, datasets by name, variables and totals.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name; // display name (label models)

    ReportPage &addPage(const QString &name);
    ReportPage *findPage(const QString &name) const;
    Band *findBand(const QString &name) const;
    // Any object of any band of any page, by name regardless of case; nullptr when absent.
    ReportObject *findObject(const QString &name) const;
    TextObject *findText(const QString &name) const;
    std::vector<std::unique_ptr<ReportPage>> pages;

    Aggregate &addAggregate(const QString &name, AggregateFunction function, const QString &expression,
                            const QString &dataBand, AggregateReset reset = AggregateReset::Report,
                            const QString &resetBand = QString());
    std::vector<Aggregate> aggregates;

    // Datasets by the name templates use; the report shares ownership of the adapters.
    void setDataSet(const QString &name, std::shared_ptr<ReportDataSet> dataSet);
    ReportDataSet *dataSet(const QString &name) const;
    QStringList dataSetNames() const;

    // Variables by name (case-insensitive). Declare every variable a callback sets before preparing.
    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name) const;
    bool hasVariable(const QString &name) const;
    QStringList variableNames() const;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    TDateTime now() const;

    // Lays the report out. Returns false when the progress callback cancelled it; throws ReportError on
    // a bad definition or template (nothing is kept then).
    bool prepare(const PrepareOptions &options = {});
    const PreparedReport &prepared() const;
    bool isPrepared() const { return m_prepared != nullptr; }

    // While preparing (for callbacks): values as templates see them.
    QVariant value(const QString &name) const; // field, variable, total or system name
    QString evaluate(const QString &templateText) const;
    int pageNumber() const;
    int totalPages() const;
    int line() const;

private:
    friend class Engine;
    struct DataSetEntry
    {
        QString name;
        std::shared_ptr<ReportDataSet> dataSet;
    };
    std::vector<DataSetEntry> m_dataSets;
    quint64 m_dataSetsVersion = 0; // counts the changes of m_dataSets (the engine's field lookups follow it)
    QMap<QString, QPair<QString, QVariant>> m_variables; // upper-case name -> (name, value)
    // counts the changes of m_variables (the engine's field lookups follow it)
    quint64 m_variablesVersion = 0;
    Clock m_clock;
    std::unique_ptr<PreparedReport> m_prepared;
    class Engine *m_engine = nullptr;
};

} // namespace tavil::platform::report
