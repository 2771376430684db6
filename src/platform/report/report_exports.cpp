/*
 * Turns a prepared report into an HTML, CSV, ODS or XLSX file. The four exporters share one path:
 * the report is flattened by buildExportTable, the whole output is built in memory while
 * rowProgress reports the rows, and only then is a TemporaryOutput opened, filled and committed to
 * the requested path. A return of false means the progress callback cancelled, which can happen
 * only before that output is created; failures travel as exceptions. The two spreadsheet formats
 * build their parts with xmlOf and pack them with writeZip. Row fill, bold and alignment are
 * carried over by the HTML alone.
 */
#include <QBuffer>
#include <QXmlStreamWriter>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_writer.h"
#include "platform/core/cp1252.h"
#include "platform/report/export_table.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/report/temporary_output.h"

namespace tavil::platform::report {

namespace {

// Calls the progress every 100 rows; false when cancelled.
bool rowProgress(const ProgressCallback &progress, std::size_t row, std::size_t total)
{
    // Without a callback the export simply runs on. Row 0 always reports, as do 100, 200 and so
    // on; the second test lets the closing call through when the total is not a multiple of 100,
    // so 250 rows report at 0, 100, 200 and 250.
    if (!progress || (row % 100 != 0 && row != total))
        return true;
    return progress(int(row), int(total));
}

// Makes text fit for HTML content and keeps its line breaks visible. The escaping has to come
// first: done after the breaks, it would turn the inserted <br> tags into literal text.
QString htmlEscape(const QString &text)
{
    QString out = text.toHtmlEscaped(); // & < > "
    out.replace(u'\'', QStringLiteral("&#39;"));
    // Folding CR LF into LF first leaves one <br> per break and no stray carriage return before
    // it.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}

// Gives the sheet name used by both spreadsheet formats. Excel refuses the characters listed here
// and names longer than 31 characters, so a title such as "Vendas 01/02" becomes "Vendas 01_02"
// and a long one is cut. The replacement is one character for one, so it does not change the
// length.
QString sheetName(const PreparedReport &report)
{
    QString name = report.title.isEmpty() ? QStringLiteral("Relatório") : report.title;
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar &c : name) {
        if (forbidden.contains(c))
            c = u'_';
    }
    return name.left(31);
}

// Converts a zero-based column index to spreadsheet letters. These are base 26 without a zero
// digit, hence the n - 1 in both the remainder and the division. Column 0 gives "A"; column 27
// starts with n = 28, yields "B", goes on with n = 1, yields "A" in front, and ends as "AB".
QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Packs name and content pairs, in the order given, into the output's temporary file. With
// firstStored the first entry is left uncompressed, which ODS needs for its mimetype entry. The
// caller commits afterwards, so an exception here means the commit is not reached.
void writeZip(TemporaryOutput &output, const std::vector<std::pair<QString, QByteArray>> &entries,
              bool firstStored)
{
    try {
        archive::ZipWriter zip(output.temporaryPath());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            zip.add(entries[i].first, entries[i].second,
                    firstStored && i == 0 ? archive::ZipCompression::Stored
                                          : archive::ZipCompression::Deflated);
        }
        // Closed inside the try so that a failure while finishing the archive is also reported as
        // a ReportError, like one raised while adding an entry.
        zip.close();
    } catch (const archive::ArchiveError &e) {
        throw ReportError(e.message());
    }
}

// Runs the body between the XML declaration and the end of the document and returns the bytes. The
// bodies declare their namespaces before opening the root element, because QXmlStreamWriter
// attaches such declarations to the next element started.
QByteArray xmlOf(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return bytes;
}

} // namespace

bool exportHtml(const PreparedReport &report, const QString &path, const ProgressCallback &progress)
{
    const ExportTable table = buildExportTable(report);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                .arg(htmlEscape(report.title));
    html += QStringLiteral(
        "<style>\ntable { border-collapse: collapse; font-family: 'DejaVu Sans', Arial, sans-serif; "
        "font-size: 10pt; }\ntd { padding: 1px 4px; vertical-align: top; white-space: nowrap; }\n"
        "td.n, td.r { text-align: right; }\ntd.c { text-align: center; }\ntd.b { font-weight: bold; }\n"
        "</style>\n</head>\n<body>\n<table>\n");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Leaving here costs nothing on disk, since the page exists only as a string until the
        // loop is over.
        if (!rowProgress(progress, r, table.rows.size()))
            return false;
        const ExportRow &row = table.rows[r];
        html += row.fill.isValid() ? QStringLiteral("<tr style=\"background: %1\">").arg(row.fill.name())
                                   : QStringLiteral("<tr>");
        for (int c = 0; c < table.columnCount; ++c) {
            // Rows may hold fewer cells than the table has columns; the missing ones are filled
            // with empty cells so that each row spans the full width and the row's background
            // covers it.
            if (c >= int(row.cells.size())) {
                html += QStringLiteral("<td></td>");
                continue;
            }
            const ExportCell &cell = row.cells[std::size_t(c)];
            QStringList classes;
            // An explicit right or centre alignment wins. Class n applies only to a number with
            // neither of them, so that figures line up on the right by default. A bold centred
            // cell ends up with class="c b".
            if (cell.align == HAlign::Right)
                classes << QStringLiteral("r");
            else if (cell.align == HAlign::Center)
                classes << QStringLiteral("c");
            else if (cell.isNumber())
                classes << QStringLiteral("n");
            if (cell.bold)
                classes << QStringLiteral("b");
            html += classes.isEmpty() ? QStringLiteral("<td>")
                                      : QStringLiteral("<td class=\"%1\">").arg(classes.join(u' '));
            html += htmlEscape(cell.text) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    // The closing call, with row equal to total, is the last chance to cancel; from here on the
    // file is written to the end.
    if (!rowProgress(progress, table.rows.size(), table.rows.size()))
        return false;
    TemporaryOutput output(path);
    output.write(html.toUtf8());
    output.commit();
    return true;
}

bool exportCsv(const PreparedReport &report, const QString &path, const QString &separator,
               const ProgressCallback &progress)
{
    // Refused before any work is done: contains() is true for an empty string, so each field would
    // be quoted, and the joined fields would have nothing between them.
    if (separator.isEmpty())
        throw ReportError(QStringLiteral("Favor informe um separador"));
    const ExportTable table = buildExportTable(report);
    QString csv;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (!rowProgress(progress, r, table.rows.size()))
            return false;
        // Rows are written with the cells they have, without padding to the table's column count
        // as the HTML does.
        const ExportRow &row = table.rows[r];
        QStringList fields;
        for (const ExportCell &cell : row.cells) {
            QString f = cell.text;
            // A field is quoted only when it holds the separator, a quote or a line break, any of
            // which would otherwise split or corrupt the record. Inner quotes are doubled: with
            // ";" as separator, the text a;"b" is written as "a;""b""".
            if (f.contains(separator) || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r'))
                f = u'"' + f.replace(u'"', QStringLiteral("\"\"")) + u'"';
            fields << f;
        }
        csv += fields.join(separator) + QStringLiteral("\r\n");
    }
    if (!rowProgress(progress, table.rows.size(), table.rows.size()))
        return false;
    TemporaryOutput output(path);
    // Unlike the HTML, which is UTF-8, the CSV text goes through toCp1252.
    output.write(toCp1252(csv));
    output.commit();
    return true;
}

bool exportOds(const PreparedReport &report, const QString &path, const ProgressCallback &progress)
{
    const ExportTable table = buildExportTable(report);
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    // The rows are written inside a lambda, which cannot return from the export itself, so
    // cancelling is recorded here and acted on once the XML has been closed.
    bool cancelled = false;
    const QByteArray content = xmlOf([&](QXmlStreamWriter &w) {
        w.writeNamespace(office, QStringLiteral("office"));
        w.writeNamespace(tableNs, QStringLiteral("table"));
        w.writeNamespace(textNs, QStringLiteral("text"));
        w.writeStartElement(office, QStringLiteral("document-content"));
        w.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
        w.writeStartElement(office, QStringLiteral("body"));
        w.writeStartElement(office, QStringLiteral("spreadsheet"));
        w.writeStartElement(tableNs, QStringLiteral("table"));
        w.writeAttribute(tableNs, QStringLiteral("name"), sheetName(report));
        // A repeat count must be positive, so a table without columns gets no column element.
        // Attributes written after writeEmptyElement still belong to that element.
        if (table.columnCount > 0) {
            w.writeEmptyElement(tableNs, QStringLiteral("table-column"));
            w.writeAttribute(tableNs, QStringLiteral("number-columns-repeated"),
                             QString::number(table.columnCount));
        }
        for (std::size_t r = 0; r < table.rows.size() && !cancelled; ++r) {
            // On cancelling, the current row is still written so that start and end calls stay
            // paired; the loop then stops and the content is discarded.
            cancelled = !rowProgress(progress, r, table.rows.size());
            w.writeStartElement(tableNs, QStringLiteral("table-row"));
            for (const ExportCell &cell : table.rows[r].cells) {
                // ODS cells have no address and are placed by their order, so an empty one must
                // still be written or the cells after it would shift left.
                if (cell.text.isEmpty()) {
                    w.writeEmptyElement(tableNs, QStringLiteral("table-cell"));
                    continue;
                }
                w.writeStartElement(tableNs, QStringLiteral("table-cell"));
                // The value attribute carries the number for calculation, while the paragraphs
                // below carry the text as the report shows it.
                if (cell.isNumber()) {
                    w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("float"));
                    w.writeAttribute(office, QStringLiteral("value"), plainNumber(cell.value));
                } else {
                    w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
                }
                // Line breaks inside a cell are expressed as separate paragraphs, so "a\nb"
                // becomes two text:p elements.
                for (const QString &line : cell.text.split(u'\n'))
                    w.writeTextElement(textNs, QStringLiteral("p"), line);
                w.writeEndElement();
            }
            // The format requires at least one cell in a row, so a blank row gets an empty one.
            if (table.rows[r].cells.empty())
                w.writeEmptyElement(tableNs, QStringLiteral("table-cell"));
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
    if (cancelled || !rowProgress(progress, table.rows.size(), table.rows.size()))
        return false;
    // Lists the package's parts with their types. The type given for "/" must equal the content of
    // the mimetype entry written below, and the file names must match the zip entries.
    const QByteArray manifest = xmlOf([](QXmlStreamWriter &w) {
        const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
        w.writeNamespace(ns, QStringLiteral("manifest"));
        w.writeStartElement(ns, QStringLiteral("manifest"));
        w.writeAttribute(ns, QStringLiteral("version"), QStringLiteral("1.2"));
        auto entry = [&](const QString &file, const QString &type) {
            w.writeEmptyElement(ns, QStringLiteral("file-entry"));
            w.writeAttribute(ns, QStringLiteral("full-path"), file);
            w.writeAttribute(ns, QStringLiteral("media-type"), type);
        };
        entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
        entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
        entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
        w.writeEndElement();
    });
    // Holds only the root element, as no styles are defined, but the part must exist because the
    // manifest lists it.
    const QByteArray styles = xmlOf([&](QXmlStreamWriter &w) {
        w.writeNamespace(office, QStringLiteral("office"));
        w.writeStartElement(office, QStringLiteral("document-styles"));
        w.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
        w.writeEndElement();
    });
    TemporaryOutput output(path);
    writeZip(
        output,
        {{QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet")},
         {QStringLiteral("META-INF/manifest.xml"), manifest},
         {QStringLiteral("content.xml"), content},
         {QStringLiteral("styles.xml"), styles}},
        true);
    output.commit();
    return true;
}

bool exportXlsx(const PreparedReport &report, const QString &path, const ProgressCallback &progress)
{
    const ExportTable table = buildExportTable(report);
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relNs =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    bool cancelled = false;
    const QByteArray sheet = xmlOf([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(main);
        w.writeStartElement(main, QStringLiteral("worksheet"));
        w.writeStartElement(main, QStringLiteral("sheetData"));
        for (std::size_t r = 0; r < table.rows.size() && !cancelled; ++r) {
            cancelled = !rowProgress(progress, r, table.rows.size());
            // Row numbers in the sheet start at 1, while the table's index starts at 0.
            const QString rowNumber = QString::number(r + 1);
            w.writeStartElement(main, QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), rowNumber);
            const auto &cells = table.rows[r].cells;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const ExportCell &cell = cells[c];
                // Empty cells can be left out here, unlike in the ODS, because each written cell
                // carries its own address: the third cell of the first row is "C1" whether or not
                // "B1" exists.
                if (cell.text.isEmpty())
                    continue;
                w.writeStartElement(main, QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("r"), columnName(int(c)) + rowNumber);
                // The s attribute is an index into the cellXfs list of the styles part below,
                // where 1 is the two-decimal format. The choice follows the displayed text:
                // "1.234,50" has a comma and gets it, "1.234" does not and keeps style 0.
                if (cell.isNumber()) {
                    // Amounts shown with decimals keep the "#,##0.00" look; others the general one.
                    if (cell.text.contains(u','))
                        w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                    w.writeTextElement(main, QStringLiteral("v"), plainNumber(cell.value));
                } else {
                    // Text is stored in the cell itself, so the package needs no shared strings
                    // part. The preserve attribute keeps leading and trailing spaces, which a
                    // reader could otherwise drop.
                    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                    w.writeStartElement(main, QStringLiteral("is"));
                    w.writeStartElement(main, QStringLiteral("t"));
                    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    w.writeCharacters(cell.text);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
    if (cancelled || !rowProgress(progress, table.rows.size(), table.rows.size()))
        return false;
    // Declares the content type of each part. The defaults go by file extension; the overrides
    // give the workbook, sheet and styles their specific types, since the plain "xml" default
    // would not identify them. Part names start with a slash but otherwise match the zip entries.
    const QByteArray types = xmlOf([](QXmlStreamWriter &w) {
        const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
        w.writeDefaultNamespace(ns);
        w.writeStartElement(ns, QStringLiteral("Types"));
        auto def = [&](const QString &ext, const QString &type) {
            w.writeEmptyElement(ns, QStringLiteral("Default"));
            w.writeAttribute(QStringLiteral("Extension"), ext);
            w.writeAttribute(QStringLiteral("ContentType"), type);
        };
        auto over = [&](const QString &part, const QString &type) {
            w.writeEmptyElement(ns, QStringLiteral("Override"));
            w.writeAttribute(QStringLiteral("PartName"), part);
            w.writeAttribute(QStringLiteral("ContentType"), type);
        };
        def(QStringLiteral("rels"),
            QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        def(QStringLiteral("xml"), QStringLiteral("application/xml"));
        over(QStringLiteral("/xl/workbook.xml"),
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
        over(QStringLiteral("/xl/worksheets/sheet1.xml"),
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"));
        over(QStringLiteral("/xl/styles.xml"),
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
        w.writeEndElement();
    });
    struct Relationship
    {
        QString id, type, target;
    };
    // Builds one relationships part. Targets are relative to the folder of the part that owns the
    // list, so the workbook's list says "worksheets/sheet1.xml" and the root list says
    // "xl/workbook.xml".
    auto relationships = [](const std::vector<Relationship> &list) {
        return xmlOf([&](QXmlStreamWriter &w) {
            const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
            w.writeDefaultNamespace(ns);
            w.writeStartElement(ns, QStringLiteral("Relationships"));
            for (const Relationship &r : list) {
                w.writeEmptyElement(ns, QStringLiteral("Relationship"));
                w.writeAttribute(QStringLiteral("Id"), r.id);
                w.writeAttribute(QStringLiteral("Type"), r.type);
                w.writeAttribute(QStringLiteral("Target"), r.target);
            }
            w.writeEndElement();
        });
    };
    // The relationship types share the prefix of the namespace used for r:id in the workbook; it
    // differs from the package namespace of the Relationships element itself.
    const QString relTypes = relNs + u'/';
    const QByteArray workbookRels = relationships(
        {{QStringLiteral("rId1"), relTypes + QStringLiteral("worksheet"),
          QStringLiteral("worksheets/sheet1.xml")},
         {QStringLiteral("rId2"), relTypes + QStringLiteral("styles"), QStringLiteral("styles.xml")}});
    const QByteArray rootRels =
        relationships({{QStringLiteral("rId1"), relTypes + QStringLiteral("officeDocument"),
                        QStringLiteral("xl/workbook.xml")}});
    const QByteArray workbook = xmlOf([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(main);
        w.writeNamespace(relNs, QStringLiteral("r"));
        w.writeStartElement(main, QStringLiteral("workbook"));
        w.writeStartElement(main, QStringLiteral("sheets"));
        w.writeEmptyElement(main, QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), sheetName(report));
        w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        // Links the sheet to its part: this id must be the one given to the worksheet in
        // workbookRels. It is the one attribute here that needs the relationships namespace.
        w.writeAttribute(relNs, QStringLiteral("id"), QStringLiteral("rId1"));
        w.writeEndElement();
        w.writeEndElement();
    });
    const QByteArray styles = xmlOf([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(main);
        w.writeStartElement(main, QStringLiteral("styleSheet"));
        // Writes a counted collection. The count is passed by hand and is not checked against what
        // the items write, so it must be changed whenever an element is added or removed.
        auto list = [&](const QString &name, const std::function<void()> &items, int count) {
            w.writeStartElement(main, name);
            w.writeAttribute(QStringLiteral("count"), QString::number(count));
            items();
            w.writeEndElement();
        };
        list(
            QStringLiteral("fonts"),
            [&] {
                w.writeStartElement(main, QStringLiteral("font"));
                w.writeEmptyElement(main, QStringLiteral("sz"));
                w.writeAttribute(QStringLiteral("val"), QStringLiteral("10"));
                w.writeEmptyElement(main, QStringLiteral("name"));
                w.writeAttribute(QStringLiteral("val"), QStringLiteral("Arial"));
                w.writeEndElement();
            },
            1);
        // Excel reserves the first two fills for "none" and "gray125", so both are present even
        // though no cell refers to them.
        list(
            QStringLiteral("fills"),
            [&] {
                w.writeStartElement(main, QStringLiteral("fill"));
                w.writeEmptyElement(main, QStringLiteral("patternFill"));
                w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("none"));
                w.writeEndElement();
                w.writeStartElement(main, QStringLiteral("fill"));
                w.writeEmptyElement(main, QStringLiteral("patternFill"));
                w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("gray125"));
                w.writeEndElement();
            },
            2);
        list(
            QStringLiteral("borders"), [&] { w.writeEmptyElement(main, QStringLiteral("border")); }, 1);
        list(
            QStringLiteral("cellStyleXfs"), [&] { w.writeEmptyElement(main, QStringLiteral("xf")); }, 1);
        // The order matters, because cells refer to these entries by position: 0 is the general
        // format used when a cell has no s attribute, and 1 is built-in number format 4,
        // "#,##0.00". A new format should be appended so that the existing indexes keep their
        // meaning.
        list(
            QStringLiteral("cellXfs"),
            [&] {
                w.writeEmptyElement(main, QStringLiteral("xf"));
                w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
                w.writeEmptyElement(main, QStringLiteral("xf"));
                w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("4"));
                w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            },
            2);
        w.writeEndElement();
    });
    TemporaryOutput output(path);
    writeZip(output,
             {{QStringLiteral("[Content_Types].xml"), types},
              {QStringLiteral("_rels/.rels"), rootRels},
              {QStringLiteral("xl/workbook.xml"), workbook},
              {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
              {QStringLiteral("xl/styles.xml"), styles},
              {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}},
             false);
    output.commit();
    return true;
}

} // namespace tavil::platform::report
