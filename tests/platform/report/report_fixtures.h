#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariantList>

#include "platform/core/datetime.h"
#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::report::testing {

// The report engine measures texts: a QGuiApplication (offscreen) must exist.
void ensureGui();

// 17/12/2026 10:30:00, the clock of every test report.
TDateTime fixedNow();

struct FieldSpec
{
    QString name;
    FieldType type;
    int size = 0;
};

// An in-memory dataset with the given fields and rows.
std::unique_ptr<dataset::ClientDataSet> makeDataSet(const QString &name, const std::vector<FieldSpec> &fields,
                                                    const std::vector<QVariantList> &rows);

// A report with its datasets (which must outlive it).
struct Fixture
{
    std::vector<std::unique_ptr<dataset::ClientDataSet>> dataSets;
    std::unique_ptr<Report> report = std::make_unique<Report>();
    dataset::ClientDataSet &add(std::unique_ptr<dataset::ClientDataSet> ds);
};

// A small page (120 x 80 mm, 5 mm margins) so that a few rows fill it.
ReportPage &smallPage(Report &report);

// The golden layout cases, one per folder under golden/.
Fixture masterDetailReport();
Fixture nestedGroupsReport();
Fixture pageTotalsReport();
Fixture totalPagesReport();
Fixture hiddenByCallbackReport();
// The fixture exported four ways.
Fixture exportReport();
// An A4 report of three pages with two groups whose totals are 1.234,56 and 4.321,00.
Fixture threePageReport();
// An 80 mm roll receipt with `items` items.
Fixture rollReport(int items);

// Compares with tests/platform/report/golden/<caseName>/<file>; with TAVIL_UPDATE_GOLDEN=1 in the
// environment (or when the file is missing) the expected file is written and the test fails when it
// was missing.
void expectGolden(const QString &caseName, const QString &file, const QByteArray &actual);

// Runs a program and returns its standard output (empty when it could not run).
QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

// The streams of a PDF file as written (compressed) and inflated.
struct PdfStreams
{
    QList<QByteArray> written, inflated;
};
PdfStreams pdfStreams(const QString &pdf);

} // namespace tavil::platform::report::testing
