#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/pdf_stream_level.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "platform/report/temporary_output.h"

namespace tavil::platform::report {

namespace {

QPageSize pageSizeOf(const PreparedPage &page)
{
    return QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

QString xmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

// The document's XMP packet: Qt's writer has calls for the title and the creator only, so the author, the
// subject, the keywords and the producer go in the metadata stream it embeds.
QByteArray xmpMetadata(const PreparedReport &report, const QString &creator)
{
    const auto alt = [](const QString &text) {
        return QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>")
            .arg(xmlText(text));
    };
    QString xmp =
        QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) +
        QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                       "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                       "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    xmp += QStringLiteral("<dc:format>application/pdf</dc:format>\n");
    if (!report.title.isEmpty())
        xmp += QStringLiteral("<dc:title>%1</dc:title>\n").arg(alt(report.title));
    if (!report.author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlText(report.author));
    if (!report.subject.isEmpty())
        xmp += QStringLiteral("<dc:description>%1</dc:description>\n").arg(alt(report.subject));
    if (!report.keywords.isEmpty())
        xmp += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n").arg(xmlText(report.keywords));
    if (!report.producer.isEmpty())
        xmp += QStringLiteral("<pdf:Producer>%1</pdf:Producer>\n").arg(xmlText(report.producer));
    xmp += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(xmlText(creator));
    xmp += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return xmp.toUtf8();
}

bool cancelled(const ProgressCallback &progress, int done, int total)
{
    return progress && !progress(done, total);
}

} // namespace

bool exportPdf(const PreparedReport &report, const QString &path, const ProgressCallback &progress)
{
    if (report.pages.empty())
        throw ReportError(QStringLiteral("O relatório não tem páginas."));
    TemporaryOutput output(path);
    {
        const FastPdfStreams fast;
        QPdfWriter writer(output.temporaryPath());
        writer.setResolution(96);
        const QString creator = report.creator.isEmpty() ? QStringLiteral("TAVIL") : report.creator;
        writer.setCreator(creator);
        writer.setTitle(report.title);
        if (!report.author.isEmpty() || !report.subject.isEmpty() || !report.keywords.isEmpty() ||
            !report.producer.isEmpty())
            writer.setDocumentXmpMetadata(xmpMetadata(report, creator));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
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
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageSize(pageSizeOf(report.pages[std::size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    for (int n = first; n <= last; ++n) {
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
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(report.title);
    return printReport(report, printer, progress);
}

} // namespace tavil::platform::report
