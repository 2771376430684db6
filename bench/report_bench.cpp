// The report engine on 10,000 and 100,000 rows in three group levels: preparation and PDF (linear).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_report

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/core/currency.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"

using namespace tavil::platform;
using namespace tavil::platform::report;

namespace {

// Builds a sales report over rows made in memory and times its two costs apart: BM_Prepare lays
// the pages out, BM_Pdf exports a report prepared once beforehand. groupedReport gives both the
// same definition, with only the number of rows changing, taken from each registration's Arg. The
// parts of the definition find each other by name: the group headers and the sums name the band
// MD, each header names its footer, and each footer's text names its sum, so a name changed in one
// place has to change in all.
std::unique_ptr<Report> groupedReport(int rows)
{
    auto report = std::make_unique<Report>();
    auto data = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("UF"), QStringLiteral("CIDADE"), QStringLiteral("CLIENTE"),
                    QStringLiteral("PRODUTO"), QStringLiteral("VALOR")});
    // The rows come already sorted by the three levels, which keeps each group in one run. Integer
    // division sets the sizes, 2,500 rows a UF, 250 a city and 25 a client: row 2600 falls in UF1,
    // Cidade 10, Cliente 104.
    for (int i = 0; i < rows; ++i) {
        data->addRow({QStringLiteral("UF%1").arg(i / 2500), QStringLiteral("Cidade %1").arg(i / 250),
                      QStringLiteral("Cliente %1").arg(i / 25), QStringLiteral("Produto número %1").arg(i),
                      QVariant::fromValue(Currency::fromRaw(qint64(i % 997) * 1234))});
    }
    report->setDataSet(QStringLiteral("VENDAS"), data);
    ReportPage &page = report->addPage(QStringLiteral("Page1"));
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PH"), 20);
    ph.addText(QStringLiteral("MMPagina"), 518, 0, 200, 18, QStringLiteral("Página [Page#]/[TotalPages#]"))
        .hAlign = HAlign::Right;
    const char *levels[] = {"UF", "CIDADE", "CLIENTE"};
    for (const char *level : levels) {
        const QString name = QString::fromLatin1(level);
        Band &gh = page.addBand(BandKind::GroupHeader, QStringLiteral("GH") + name, 18);
        gh.dataBand = QStringLiteral("MD");
        gh.condition = name;
        gh.footer = QStringLiteral("GF") + name;
        // Set for the innermost level alone, whose groups are short: 25 rows of 16 between a
        // header and a footer of 18 make 436 in height.
        gh.keepTogether = name == u"CLIENTE";
        gh.reprintOnNewPage = true;
        gh.addText(QStringLiteral("MMGH") + name, 0, 0, 718, 18,
                   QStringLiteral("[") + name + QStringLiteral("]"))
            .style.bold = true;
        report->addAggregate(QStringLiteral("Soma") + name, AggregateFunction::Sum, QStringLiteral("VALOR"),
                             QStringLiteral("MD"), AggregateReset::Group, QStringLiteral("GH") + name);
    }
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 16);
    md.dataSet = QStringLiteral("VENDAS");
    md.addText(QStringLiteral("MMProduto"), 20, 0, 400, 16, QStringLiteral("[PRODUTO]"));
    md.addText(QStringLiteral("MMValor"), 518, 0, 200, 16, QStringLiteral("[VALOR #,##0.00]")).hAlign =
        HAlign::Right;
    // Footers are added from the inside out, the reverse of the headers, so that a client's total
    // comes before its city's and the city's before its UF's.
    for (int l = 2; l >= 0; --l) {
        const QString name = QString::fromLatin1(levels[l]);
        Band &gf = page.addBand(BandKind::GroupFooter, QStringLiteral("GF") + name, 18);
        gf.addText(QStringLiteral("MMGF") + name, 318, 0, 400, 18,
                   QStringLiteral("Total [") + name + QStringLiteral("]: [Soma") + name +
                       QStringLiteral(" #,##0.00]"))
            .hAlign = HAlign::Right;
    }
    Band &pf = page.addBand(BandKind::PageFooter, QStringLiteral("PF"), 18);
    pf.addText(QStringLiteral("MMRodape"), 0, 0, 718, 18,
               QStringLiteral("[Date #ddd/mm/yyyy] [Time #dhh:mm]"));
    return report;
}

void BM_Prepare(benchmark::State &state)
{
    auto report = groupedReport(int(state.range(0)));
    int progressCalls = 0;
    PrepareOptions options;
    options.progress = [&](int, int) {
        ++progressCalls;
        return true;
    };
    int pages = 0;
    for (auto _ : state) {
        report->prepare(options);
        pages = report->prepared().pageCount();
    }
    state.counters["pages"] = pages;
    // The counter ran over all iterations; the division gives the calls of one preparation.
    state.counters["progress_calls"] = double(progressCalls) / double(state.iterations());
}

void BM_Pdf(benchmark::State &state)
{
    auto report = groupedReport(int(state.range(0)));
    report->prepare();
    QTemporaryDir dir;
    int progressCalls = 0;
    for (auto _ : state) {
        exportPdf(report->prepared(), dir.filePath(QStringLiteral("bench.pdf")), [&](int, int) {
            ++progressCalls;
            return true;
        });
    }
    state.counters["pages"] = report->prepared().pageCount();
    state.counters["progress_calls"] = double(progressCalls) / double(state.iterations());
}

// Arg reaches the functions as state.range(0). Tenfold rows should cost about tenfold time if the
// preparation is linear.
BENCHMARK(BM_Prepare)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs, since laying out text needs Qt's fonts; it also takes
    // Qt's own options out of argv before Initialize reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
