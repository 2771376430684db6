/*
 * Builds the metadata packet by joining fixed RDF markup with the report's escaped fields, and
 * returns it as UTF-8. The format and the creator tool are written in every packet, the other
 * fields only when they hold something. exportPdf passes the same creator name that it sets on the
 * writer, so the two agree.
 */
#include "platform/report/report_pdf_metadata.h"

#include "platform/report/prepared_report.h"

namespace tavil::platform::report {

namespace {

QString xmlText(const QString &text)
{
    // The entities written for <, >, & and the double quote are valid in XML too, so a title such
    // as "A & B" can't break the markup.
    return text.toHtmlEscaped();
}

} // namespace

// The document's XMP packet: Qt's writer has calls for the title and the creator only, so the author, the
// subject, the keywords and the producer go in the metadata stream it embeds.
QByteArray pdfXmpMetadata(const PreparedReport &report, const QString &creator)
{
    // XMP holds the title and the description as lists of language alternatives, so even a single
    // text needs this wrapping.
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
    // Field texts go in only as arguments of arg(), one per pattern, so a "%1" inside a title
    // stays as typed.
    if (!report.title.isEmpty())
        xmp += QStringLiteral("<dc:title>%1</dc:title>\n").arg(alt(report.title));
    // In Dublin Core the creator is the document's author; the `creator` argument is the program
    // and goes to xmp:CreatorTool below.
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

} // namespace tavil::platform::report
