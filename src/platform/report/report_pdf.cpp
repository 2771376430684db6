/*
 * Paints laid-out pages into a PDF file or onto a printer, giving each page its own size and
 * leaving the drawing to renderPage. exportPdf first offers the report to PdfReportWriter and
 * falls back on QPdfWriter when that one declines it or ends neither written nor cancelled. Both
 * routes fill the same temporary output, which becomes the requested file only at commit().
 * Printing has no such last step: pages go to the printer as they are painted. In both, false
 * means that the progress callback cancelled, while an empty report or a painter that can't begin
 * throws.
 */
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/pdf_report_writer.h"
#include "platform/report/pdf_stream_level.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "platform/report/report_pdf_metadata.h"
#include "platform/report/report_render.h"
#include "platform/report/temporary_output.h"

namespace tavil::platform::report {

namespace {

// ExactMatch keeps a page that is nearly a standard size from being turned into that standard
// size.
QPageSize pageSizeOf(const PreparedPage &page)
{
    return QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

// The callback returns true to go on; without a callback nothing is ever cancelled.
bool cancelled(const ProgressCallback &progress, int done, int total)
{
    return progress && !progress(done, total);
}

} // namespace

bool exportPdf(const PreparedReport &report, const QString &path, const ProgressCallback &progress)
{
    if (report.pages.empty())
        throw ReportError(QStringLiteral("O relatório não tem páginas."));
    // Declared ahead of both writers, so it outlives them and commit() can run once they are done.
    TemporaryOutput output(path);
    if (PdfReportWriter::writes(report)) {
        QByteArray file;
        const PdfReportWriter::Result result = PdfReportWriter::write(report, progress, file);
        if (result == PdfReportWriter::Result::Cancelled)
            return false;
        if (result == PdfReportWriter::Result::Written) {
            output.write(file);
            // The last call reports all pages done (5 of 5) and can still cancel, so it must come
            // before commit().
            if (cancelled(progress, report.pageCount(), report.pageCount()))
                return false;
            output.commit();
            return true;
        }
    }
    {
        // Declared before the writer, so it is destroyed after it. The block around both ends
        // before commit(), which needs the writer gone and its file closed.
        const FastPdfStreams fast;
        QPdfWriter writer(output.temporaryPath());
        // At 96 dots per inch renderPage's scale is 96 / 96 = 1, so page units are the writer's
        // own units.
        writer.setResolution(96);
        const QString creator = report.creator.isEmpty() ? QStringLiteral("TAVIL") : report.creator;
        writer.setCreator(creator);
        writer.setTitle(report.title);
        if (!report.author.isEmpty() || !report.subject.isEmpty() || !report.keywords.isEmpty() ||
            !report.producer.isEmpty())
            writer.setDocumentXmpMetadata(pdfXmpMetadata(report, creator));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page starts with begin(), so its size and margins must be set by then. For
        // later pages setPageSize() comes before newPage(), as a new size holds from the next page
        // on.
        writer.setPageSize(pageSizeOf(report.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));
        const int total = report.pageCount();
        for (int i = 0; i < total; ++i) {
            if (cancelled(progress, i, total)) {
                painter.end();
                return false;
            }
            const PreparedPage &page = report.pages[std::size_t(i)];
            if (i > 0) {
                writer.setPageSize(pageSizeOf(page));
                writer.newPage();
            }
            renderPage(painter, page, writer.resolution());
        }
        painter.end();
    }
    if (cancelled(progress, report.pageCount(), report.pageCount()))
        return false;
    output.commit();
    return true;
}

bool printReport(const PreparedReport &report, QPrinter &printer, const ProgressCallback &progress)
{
    if (report.pages.empty())
        throw ReportError(QStringLiteral("O relatório não tem páginas."));
    int first = 1, last = report.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        // An end of 0 leaves the range open, and one past the report stops at its last page: 3 to
        // 9 of 5 pages prints 3 to 5.
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // Full page and no margins put the painter's origin at the paper's corner, where renderPage
    // expects it.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageSize(pageSizeOf(report.pages[std::size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    for (int n = first; n <= last; ++n) {
        // Progress counts within the range: pages 3 to 5 report 0, 1 and 2 of 3.
        if (cancelled(progress, n - first, last - first + 1)) {
            printer.abort();
            return false;
        }
        const PreparedPage &page = report.pages[std::size_t(n - 1)];
        if (n > first) {
            printer.setPageSize(pageSizeOf(page));
            printer.newPage();
        }
        renderPage(painter, page, printer.resolution());
    }
    painter.end();
    return true;
}

bool printToDefaultPrinter(const PreparedReport &report, const ProgressCallback &progress)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("Nenhuma impressora padrão está configurada."));
    // A new QPrinter has no page range set, so printReport prints the whole report.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(report.title);
    return printReport(report, printer, progress);
}

} // namespace tavil::platform::report
