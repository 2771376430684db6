/*
 * Checks what the report exporters write by reading the result back: poppler's command-line tools
 * for PDF, an XML reader for the spreadsheets, raw bytes for HTML and CSV. Most tests build a
 * report, call prepare(), and pass prepared() to an export function that writes into a temporary
 * directory held by the test object; one fills in its PreparedReport by hand. Later tests export
 * the same report in four formats, with ODS and XLSX reduced to a common Sheet so that one table
 * of expected cells serves both. A stopped export shows up as a false return from the export
 * function, a failed one as a ReportError.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <thread>

#include <zlib.h>

#include "platform/archive/zip_reader.h"
#include "platform/core/cp1252.h"
#include "platform/report/pdf_stream_level.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "platform/report/report_text_glyphs.h"
#include "report_fixtures.h"

using namespace tavil::platform;
using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

// gtest builds a new object for each test, so each test has its own empty directory and cannot see
// files left by another.
class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGui();
        ASSERT_TRUE(m_dir.isValid());
    }
    // Only joins the name to the directory; it neither creates the file nor checks for it, so the
    // QFile::exists checks on these paths depend on the exporters alone.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The final "-" sends pdftotext's output to stdout, where runTool collects it. The exit code
    // is tested with EXPECT because gtest's ASSERT macros return without a value and so cannot be
    // used in a function returning QString.
    static QString pdfText(const QString &pdf)
    {
        int rc = 0;
        const QByteArray out =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &rc);
        EXPECT_EQ(rc, 0) << "pdftotext (poppler-utils) must be installed";
        return QString::fromUtf8(out);
    }
    // Giving the same number to -f (first page) and -l (last page) limits the text to that one
    // page, so pages can be compared with each other.
    static QString pageText(const QString &pdf, int page)
    {
        const QString n = QString::number(page);
        return QString::fromUtf8(
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                  QStringLiteral("-l"), n, pdf, QStringLiteral("-")}));
    }
    // Turns pdfinfo's "Key: value" lines into a map, so that "Pages:  3" gives "Pages" -> "3". A
    // key that is not in the output reads as an empty string through value().
    static QMap<QString, QString> pdfInfo(const QString &pdf)
    {
        QMap<QString, QString> info;
        const QString out = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
        for (const QString &line : out.split(u'\n')) {
            // Only the first colon splits the line, so a value with colons of its own, such as a
            // time, stays whole. Lines with no colon (-1) or with an empty key (0) are skipped.
            const int colon = line.indexOf(u':');
            if (colon > 0)
                info.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        return info;
    }

    // QTemporaryDir deletes the directory and its contents when the test object is destroyed, so
    // the tests need no cleanup of their own.
    QTemporaryDir m_dir;
};

TEST_F(OutputTest, ThreePagePdfKeepsItsTextsAsText)
{
    Fixture f = threePageReport();
    ASSERT_TRUE(f.report->prepare());
    ASSERT_EQ(f.report->prepared().pageCount(), 3);
    const QString pdf = path(QStringLiteral("vendas.pdf"));
    int calls = 0;
    // The callback must return true for the export to go on; returning false cancels it, as
    // ACancelledOrFailedExportWritesNoFile relies on.
    ASSERT_TRUE(exportPdf(f.report->prepared(), pdf, [&](int, int) {
        ++calls;
        return true;
    }));
    // A lower bound only: at least one progress call per page, with room for extra calls.
    EXPECT_GE(calls, 3);
    const QString text = pdfText(pdf);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1/3").arg(page))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Total do grupo: 1.234,56")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total do grupo: 4.321,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório gerado em 17/12/2026 10:30")));
    const auto info = pdfInfo(pdf);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("3"));
    // pdfinfo gives the size in points: an A4 width of 210 mm is 210 / 25.4 * 72 = 595.28, so only
    // the whole part is compared.
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("595")))
        << info.value(QStringLiteral("Page size")).toStdString();

    // Page 1 rendered for review.
    const QString shots = QStringLiteral(TAVIL_SCREENSHOT_DIR);
    // pdftoppm does not create missing folders, so the directory has to exist before it runs.
    QDir().mkpath(shots);
    int rc = 0;
    // With -singlefile pdftoppm adds no page number to the name, so the output is exactly
    // report_three_pages_page1.png, the name checked below.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             pdf, shots + QStringLiteral("/report_three_pages_page1")},
            &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(QFile::exists(shots + QStringLiteral("/report_three_pages_page1.png")));
}

TEST_F(OutputTest, RollReceiptIsOnePageThatGrowsWithItsItems)
{
    // Page heights in points, keyed by the number of items, kept so that both receipts can be
    // compared after the loop.
    QMap<int, double> heights;
    for (int items : {5, 50}) {
        Fixture f = rollReport(items);
        ASSERT_TRUE(f.report->prepare());
        const QString pdf = path(QStringLiteral("cupom_%1.pdf").arg(items));
        ASSERT_TRUE(exportPdf(f.report->prepared(), pdf));
        const auto info = pdfInfo(pdf);
        EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        // Takes width and height from text such as "226.77 x 500 pts"; anything pdfinfo adds after
        // the unit is ignored because the pattern has no end anchor.
        static const QRegularExpression size(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
        const auto m = size.match(info.value(QStringLiteral("Page size")));
        ASSERT_TRUE(m.hasMatch()) << info.value(QStringLiteral("Page size")).toStdString();
        // 80 / 25.4 * 72 is 226.77 points; the half point of tolerance absorbs rounding in the
        // page size.
        EXPECT_NEAR(m.captured(1).toDouble(), 80 / 25.4 * 72, 0.5); // 80 mm wide
        heights[items] = m.captured(2).toDouble();
        // Both totals come from 3.25 per item: 5 * 3.25 = 16.25 and 50 * 3.25 = 162.50. They show
        // that the last line of the receipt data is still on the single page.
        EXPECT_TRUE(
            pdfText(pdf).contains(QStringLiteral("Total: %1")
                                      .arg(items == 5 ? QStringLiteral("16,25") : QStringLiteral("162,50"))));
    }
    // The 45 extra items must add more than 300 points, about 6.7 points each, so a page of fixed
    // height fails here even when its text is complete.
    EXPECT_GT(heights[50], heights[5] + 300);
}

TEST_F(OutputTest, PrintingToAPdfPrinterGivesThePdfPages)
{
    Fixture f = threePageReport();
    ASSERT_TRUE(f.report->prepare());
    const QString exported = path(QStringLiteral("exportado.pdf"));
    ASSERT_TRUE(exportPdf(f.report->prepared(), exported));
    // The output format and file name are set before printReport gets the printer, so the job goes
    // to a file and needs no real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = path(QStringLiteral("impresso.pdf"));
    printer.setOutputFileName(printed);
    ASSERT_TRUE(printReport(f.report->prepared(), printer));
    EXPECT_EQ(pdfInfo(printed).value(QStringLiteral("Pages")), QStringLiteral("3"));
    // The extracted text with its layout is compared, not the bytes, since the two files are
    // produced through different Qt paint devices.
    EXPECT_EQ(pdfText(printed).toStdString(), pdfText(exported).toStdString());
}

// A text drawn again (from the glyphs it was shaped into the first time it was drawn) looks exactly as its
// first drawing: three pages of the same texts at the same places give the same pixels and the same text.
TEST_F(OutputTest, TextsDrawnAgainLookAsTheirFirstDrawing)
{
    // One text to draw. x and y are relative to the page's left edge and the band's top; largura
    // and altura are the size of the box before any thought of rotation, so a text turned by 90
    // degrees runs along altura.
    struct Texto
    {
        const char *texto;
        double x, y, largura, altura;
        HAlign alinhamento;
        bool negrito, italico, sublinhado;
        int rotacao;
    };
    // The samples vary what could differ between a first and a repeated drawing: alignment, bold,
    // italic, underline, a trailing space, a justified text over more than one line, and a rotated
    // text with "fi" and "fl", which a font may join into ligatures.
    const Texto textos[] = {
        {"Repetido: ação número 12 — fim", 20, 0, 260, 16, HAlign::Left, false, false, false, 0},
        {"R$ 1.234,56", 290, 0, 120, 16, HAlign::Right, true, false, false, 0},
        {"Repetido centrado", 420, 0, 140, 16, HAlign::Center, false, true, false, 0},
        {"Repetido sublinhado", 570, 0, 150, 16, HAlign::Left, false, false, true, 0},
        {"Repetido com espaço ", 20, 30, 200, 16, HAlign::Left, false, false, false, 0},
        {"Repetido justificado em duas linhas de texto para o teste", 230, 30, 180, 50, HAlign::Justify,
         false, false, false, 0},
        {"Girado fi fl", 430, 30, 20, 120, HAlign::Left, false, true, false, 90},
    };
    PreparedReport relatorio;
    // The three pages must stay identical: page 1 holds the first drawing of each text, and pages
    // 2 and 3 are measured against it.
    for (int copia = 0; copia < 3; ++copia) {
        PreparedPage &pagina = relatorio.pages.emplace_back();
        pagina.width = 794;
        pagina.height = 1123;
        PreparedBand &banda = pagina.bands.emplace_back();
        banda.top = 40;
        banda.height = 160;
        banda.width = 794;
        for (const Texto &t : textos) {
            PreparedObject &o = banda.objects.emplace_back();
            o.text = QString::fromUtf8(t.texto);
            // Object rectangles are in page coordinates, so the band's top is added: a text with y
            // = 30 in a band at 40 starts at 70. The lowest one ends at 40 + 30 + 120 = 190,
            // inside the band, which ends at 200.
            o.rect = QRectF(t.x, banda.top + t.y, t.largura, t.altura);
            o.style.bold = t.negrito;
            o.style.italic = t.italico;
            o.style.underline = t.sublinhado;
            o.hAlign = t.alinhamento;
            o.rotation = t.rotacao;
            // Lines are wrapped along the direction of the text: a rotated text uses the box
            // height (120 for "Girado fi fl"), the others the width, less the gap on both sides.
            // This hand-made report does not go through prepare(), so the lines are filled in
            // here.
            o.lines = wrapText(o.style, o.text, (t.rotacao ? t.altura : t.largura) - 2 * TextGapX, true);
        }
    }
    const QString pdf = path(QStringLiteral("repetidos.pdf"));
    ASSERT_TRUE(exportPdf(relatorio, pdf));
    int rc = 0;
    const QString png = path(QStringLiteral("repetidos"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), pdf, png}, &rc);
    ASSERT_EQ(rc, 0);
    // Without -singlefile pdftoppm appends the page number, padded to the digits of the page
    // count; with three pages the names end in -1, -2 and -3.
    const QImage primeira(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(primeira.isNull());
    EXPECT_NE(primeira, QImage(primeira.size(), primeira.format()));
    // The text is checked beside the pixels, because glyphs can look right while the PDF maps them
    // to the wrong characters.
    const QString textoPrimeira = pageText(pdf, 1);
    EXPECT_TRUE(textoPrimeira.contains(QStringLiteral("R$ 1.234,56")));
    EXPECT_TRUE(textoPrimeira.contains(QStringLiteral("Repetido centrado")));
    for (int copia = 2; copia <= 3; ++copia) {
        EXPECT_TRUE(QImage(png + QStringLiteral("-%1.png").arg(copia)) == primeira) << copia;
        EXPECT_EQ(pageText(pdf, copia).toStdString(), textoPrimeira.toStdString()) << copia;
    }
}

// A plain text's glyphs taken straight from the font are those a layout gives it, at the same places: every
// plain character alone and beside every other (no ligature, no kerning among them), and whole texts as a
// report prints them, in the styles of the reports, on a PDF page; texts with other characters are not plain.
TEST_F(OutputTest, PlainTextsHaveTheGlyphsOfTheirLayout)
{
    // No painter is opened on this writer; it is the device passed to shapedTextLine, so that the
    // layouts are made for a PDF page at this resolution.
    QPdfWriter writer(path(QStringLiteral("glifos.pdf")));
    writer.setResolution(96);
    QString plain;
    // The set is taken from isPlainText itself over U+0020 to U+00FF, so a character added to the
    // plain ones in that range is tested without changing this loop.
    for (char16_t u = 0x20; u < 0x100; ++u) {
        if (isPlainText(QString(QChar(u))))
            plain += QChar(u);
    }
    // Guards the loops below: with an empty or tiny set they would pass while comparing almost
    // nothing.
    ASSERT_TRUE(plain.contains(u'Ç') && plain.contains(u'7') && plain.contains(u',') && plain.contains(u' '));
    QStringList texts;
    // n plain characters give n single texts and n * n ordered pairs, so 100 of them would give
    // 10,100 texts. Both orders count, as kerning of "AV" and "VA" are separate cases.
    for (const QChar a : plain) {
        texts << QString(a);
        for (const QChar b : plain)
            texts << QString(a) + b;
    }
    texts << QStringLiteral("PRODUTO 12345") << QStringLiteral("1.234.567,89") << QStringLiteral("61091000")
          << QStringLiteral("AÇÚCAR CRISTAL 5 KG (FARDO C/ 10)") << QStringLiteral("...")
          << QStringLiteral("ÀÉÎÕÜ") << QStringLiteral("Arroz Tio João tipo 1, 5 kg")
          << QStringLiteral("Açúcar cristal; pão de queijo");
    // The pairs above are all asserted plain further down, so "fi" being rejected here means that
    // f and i cannot both belong to the plain set. A null string is not plain either, so callers
    // need another path for empty text.
    for (const QString &notPlain : {QStringLiteral("fi"), QStringLiteral("café"), QStringLiteral("a\u0301"),
                                    QStringLiteral("×"), QString()})
        EXPECT_FALSE(isPlainText(notPlain)) << notPlain.toStdString();
    struct Style
    {
        double size;
        bool bold, italic;
    };
    for (const Style st : {Style{8, false, false}, Style{8, true, false}, Style{10, false, true},
                           Style{11, true, false}, Style{7, false, false}}) {
        TextStyle style;
        style.fontSize = st.size;
        style.bold = st.bold;
        style.italic = st.italic;
        const QFont font = reportFont(style);
        // Shaping "0" through the normal layout yields the QRawFont that Qt picked for this style.
        // plainTextLine needs that same raw font, or the glyph indexes would belong to different
        // fonts.
        const QList<QGlyphRun> sample = shapedTextLine(QStringLiteral("0"), font, &writer, Qt::LeftToRight);
        ASSERT_EQ(sample.size(), 1);
        for (const QString &text : texts) {
            ASSERT_TRUE(isPlainText(text)) << text.toStdString();
            const QGlyphRun plainRun = plainTextLine(text, sample.front().rawFont());
            // the painter's own direction on a page is the automatic one
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::LayoutDirectionAuto}) {
                const QList<QGlyphRun> laid = shapedTextLine(text, font, &writer, direction);
                // More than one run would mean that the layout changed font or direction within
                // the text, which a single plain run cannot reproduce.
                ASSERT_EQ(laid.size(), 1) << text.toStdString();
                EXPECT_TRUE(laid.front().rawFont() == plainRun.rawFont()) << text.toStdString();
                // Indexes and positions are both needed: a ligature changes the glyph indexes,
                // while kerning leaves them alone and only moves the positions.
                EXPECT_EQ(laid.front().glyphIndexes(), plainRun.glyphIndexes()) << text.toStdString();
                EXPECT_EQ(laid.front().positions(), plainRun.positions())
                    << text.toStdString() << " " << st.size;
            }
        }
    }
}

// The page streams the painter writes (pages with a picture) are compressed at a faster level than the
// writer's default: the same content (the same streams once inflated, the same pixels), other compressed
// bytes. Only a PDF export on its own thread gets the faster level.
TEST_F(OutputTest, PageStreamsCompressedFasterHoldTheSameContent)
{
    Fixture f = threePageReport();
    ASSERT_TRUE(f.report->prepare());
    // A copy, so that the pictures are added to these pages and not to the fixture's own prepared
    // report.
    PreparedReport relatorio = f.report->prepared();
    QImage quadrado(8, 8, QImage::Format_RGB32);
    quadrado.fill(Qt::darkGreen);
    // Each page gets a picture, since that is what sends it through the painter's streams; a page
    // without one would not exercise the faster level.
    for (PreparedPage &pagina : relatorio.pages) {
        PreparedObject figura;
        figura.kind = ObjectKind::Picture;
        figura.rect = QRectF(10, 10, 16, 16);
        figura.image = quadrado;
        pagina.bands.front().objects.push_back(figura);
    }
    const QString rapido = path(QStringLiteral("rapido.pdf"));
    ASSERT_TRUE(exportPdf(relatorio, rapido));
    // the same pages through the writer at its own level
    const QString padrao = path(QStringLiteral("padrao.pdf"));
    {
        QPdfWriter writer(padrao);
        writer.setResolution(96);
        writer.setTitle(relatorio.title);
        writer.setCreator(QStringLiteral("TAVIL"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Converts the page size from report units to millimetres. ExactMatch keeps Qt from
        // replacing it with a standard size that is merely close, which would make the two files
        // differ.
        writer.setPageSize(QPageSize(
            QSizeF(relatorio.pages.front().width / UnitsPerMm, relatorio.pages.front().height / UnitsPerMm),
            QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < relatorio.pages.size(); ++i) {
            // The painter already starts on a first page, so calling newPage() for i = 0 would put
            // a blank page in front.
            if (i > 0)
                writer.newPage();
            renderPage(painter, relatorio.pages[i], writer.resolution());
        }
    }
    const PdfStreams a = pdfStreams(rapido), b = pdfStreams(padrao);
    ASSERT_GE(a.inflated.size(), 3);
    // The loop below uses one index for both files, so the counts must match before any stream is
    // compared.
    ASSERT_EQ(a.inflated.size(), b.inflated.size());
    int paginas = 0;
    for (qsizetype i = 0; i < a.inflated.size(); ++i) {
        EXPECT_EQ(a.inflated[i], b.inflated[i]) << i;
        // Tf is the PDF operator that selects a font, so it marks the streams that hold page text.
        // Other streams need only inflate to the same content; the page streams must also differ
        // as compressed bytes, which shows that another level was used.
        if (a.inflated[i].contains(" Tf ")) {
            ++paginas;
            EXPECT_NE(a.written[i], b.written[i]) << "page stream " << i << " at the writer's level";
        }
    }
    // Makes sure that the check on compressed bytes ran once per page and was not skipped for lack
    // of a match.
    EXPECT_EQ(paginas, 3);
    int rc = 0;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), rapido,
             path(QStringLiteral("rapido"))},
            &rc);
    ASSERT_EQ(rc, 0);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), padrao,
             path(QStringLiteral("padrao"))},
            &rc);
    ASSERT_EQ(rc, 0);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QImage imagem(path(QStringLiteral("rapido-%1.png").arg(pagina)));
        ASSERT_FALSE(imagem.isNull()) << pagina;
        EXPECT_TRUE(imagem == QImage(path(QStringLiteral("padrao-%1.png").arg(pagina)))) << pagina;
    }

    EXPECT_EQ(FastPdfStreams::levelForDefault(), Z_DEFAULT_COMPRESSION);
    {
        // The faster level lasts as long as this object: the checks before, inside and after the
        // block show it being set by the constructor and undone by the destructor.
        const FastPdfStreams rapidas;
        EXPECT_NE(FastPdfStreams::levelForDefault(), Z_DEFAULT_COMPRESSION);
        int outraThread = 0;
        // join() comes before the result is read, so the write from the other thread is complete.
        // The starting value 0 differs from Z_DEFAULT_COMPRESSION (-1), so a thread that stored
        // nothing would fail the check.
        std::thread([&] { outraThread = FastPdfStreams::levelForDefault(); }).join();
        EXPECT_EQ(outraThread, Z_DEFAULT_COMPRESSION);
    }
    EXPECT_EQ(FastPdfStreams::levelForDefault(), Z_DEFAULT_COMPRESSION);
}

TEST_F(OutputTest, ACancelledOrFailedExportWritesNoFile)
{
    Fixture f = threePageReport();
    ASSERT_TRUE(f.report->prepare());
    const QString pdf = path(QStringLiteral("cancelado.pdf"));
    // The callback lets the export go on while done is 0 and cancels it once one step is reported,
    // so the stop comes after work has begun. Neither the target nor a ".tmp" file beside it may
    // remain.
    EXPECT_FALSE(exportPdf(f.report->prepared(), pdf, [](int done, int) { return done < 1; }));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".tmp")));
    EXPECT_FALSE(exportCsv(f.report->prepared(), path(QStringLiteral("c.csv")), QStringLiteral(";"),
                           [](int, int) { return false; }));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("c.csv"))));
    // An unwritable target is an error and not a cancellation: the folder sem_pasta does not
    // exist, so the exporter throws instead of returning false.
    EXPECT_THROW(exportHtml(f.report->prepared(), path(QStringLiteral("sem_pasta/x.htm"))), ReportError);
}

// A template naming a missing field stops before anything is written.
TEST_F(OutputTest, AMissingFieldWritesNoFile)
{
    Fixture f = exportReport();
    // The template has to be changed before prepare(), which is where the field names in brackets
    // meet the data.
    f.report->findText(QStringLiteral("MMCidade"))->text = QStringLiteral("[CIDADES]");
    const QString pdf = path(QStringLiteral("x.pdf"));
    try {
        if (f.report->prepare())
            exportPdf(f.report->prepared(), pdf);
        // Reached only if nothing was thrown, so a report that accepts the unknown field fails the
        // test.
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo não encontrado: CIDADES."));
    }
    EXPECT_FALSE(QFile::exists(pdf));
    // Looks at the whole directory, so a temporary file under any other visible name is caught
    // too.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

// --- one fixture exported four ways

struct Cell
{
    // Content of a text cell; for a number cell expectSameCells ignores it and uses value.
    QString text;
    bool number = false;
    // The number as stored in the XML, with a decimal point and no grouping, such as 1234.56 for a
    // cell printed as 1.234,56.
    QString value;
};
using Sheet = QList<QList<Cell>>;

// Reads the XML in one pass: a row start opens a list, a cell start resets the current cell, and
// the cell end appends it to the last row. Elements are matched by local name, while attributes
// are looked up with their prefix. Repeat counts are not read, so each cell element gives one
// Cell.
Sheet readOdsSheet(const QByteArray &xml)
{
    Sheet sheet;
    QXmlStreamReader r(xml);
    Cell cell;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"table-row") {
            sheet.append(QList<Cell>());
        } else if (r.isStartElement() && r.name() == u"table-cell") {
            cell = Cell();
            cell.number = r.attributes().value(QStringLiteral("office:value-type")) == u"float";
            cell.value = r.attributes().value(QStringLiteral("office:value")).toString();
            // Paragraphs count only inside a cell, so text elsewhere in the document is not taken
            // for content.
            inCell = true;
        } else if (r.isStartElement() && r.name() == u"p" && inCell) {
            // Appends, so several paragraphs in one cell are joined without a separator.
            // readElementText also consumes the paragraph's end tag, leaving the cell's end tag
            // for the loop.
            cell.text += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"table-cell") {
            sheet.last().append(cell);
            inCell = false;
        }
    }
    // Malformed or cut-off XML also ends the loop, so the error state is what tells a complete
    // read from a partial one.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return sheet;
}

// Gives the same Sheet as readOdsSheet, but places cells by their reference, as XLSX may leave
// empty cells out of a row.
Sheet readXlsxSheet(const QByteArray &xml)
{
    Sheet sheet;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"row") {
            sheet.append(QList<Cell>());
        } else if (r.isStartElement() && r.name() == u"c") {
            const QString ref = r.attributes().value(QStringLiteral("r")).toString();
            // Only the first letter of the reference counts, so this covers columns A to Z: "D5"
            // gives 3, and blanks are appended until the row holds three cells before D is added.
            const int column = ref.at(0).unicode() - 'A';
            while (sheet.last().size() < column)
                sheet.last().append(Cell());
            Cell cell;
            // In XLSX a cell without a t attribute is a number; text cells carry a type, and their
            // text is read from a t element inside the cell itself.
            cell.number = r.attributes().value(QStringLiteral("t")).isEmpty();
            // Runs to the end tag of this cell, so v and t elements are credited to the right one.
            // The atEnd() test stops the loop on truncated XML, where that tag would not come.
            while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v")
                    cell.value = r.readElementText();
                else if (r.isStartElement() && r.name() == u"t")
                    cell.text = r.readElementText();
            }
            sheet.last().append(cell);
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return sheet;
}

class ExportTest : public OutputTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it calls ensureGui() and checks the directory before a
        // report is built and prepared.
        OutputTest::SetUp();
        m_fixture = exportReport();
        PrepareOptions options;
        options.endless = true;
        ASSERT_TRUE(m_fixture.report->prepare(options));
    }
    const PreparedReport &prepared() const { return m_fixture.report->prepared(); }

    // Text cells as printed and numbers as stored, row by row, trailing empty cells dropped.
    static void expectSameCells(const Sheet &sheet)
    {
        // A leading # marks a cell stored as a number, so "3" written as text does not pass for
        // the number 3. The last row's total follows from the rows above: 1234.56 - 80.1 + 0 =
        // 1154.46.
        const QStringList expected[] = {
            {QStringLiteral("Clientes & saldos")},
            {QStringLiteral("Nome"), QStringLiteral("Cidade"), QStringLiteral("Compras"),
             QStringLiteral("Saldo")},
            {QStringLiteral("<b>Zé</b>"), QStringLiteral("Belo Horizonte"), QStringLiteral("#3"),
             QStringLiteral("#1234.56")},
            {QStringLiteral("Ana; Maria"), QStringLiteral("São Paulo"), QStringLiteral("#12"),
             QStringLiteral("#-80.1")},
            {QStringLiteral("João \"Jota\""), QStringLiteral("Curitiba"), QStringLiteral("#0"),
             QStringLiteral("#0")},
            {QString(), QStringLiteral("Total"), QString(), QStringLiteral("#1154.46")},
        };
        // Stops before the loop when the count is off, since sheet[r] must not be read past the
        // end.
        ASSERT_EQ(sheet.size(), 6);
        for (int r = 0; r < 6; ++r) {
            QStringList got;
            for (const Cell &c : sheet[r])
                got << (c.number ? u'#' + c.value : c.text);
            // Only blanks at the end are removed. Leading and inner ones keep their place, so the
            // total row compares as "|Total||#1154.46".
            while (!got.isEmpty() && got.last().isEmpty())
                got.removeLast();
            EXPECT_EQ(got.join(u'|').toStdString(), expected[r].join(u'|').toStdString()) << "row " << r;
        }
    }

    Fixture m_fixture;
};

TEST_F(ExportTest, HtmlEscapesEveryText)
{
    const QString file = path(QStringLiteral("clientes.htm"));
    ASSERT_TRUE(exportHtml(prepared(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    // The name holds markup on purpose: it must appear escaped, and the raw tag must be absent.
    // The é is compared as the UTF-8 bytes of this source file.
    EXPECT_TRUE(html.contains("&lt;b&gt;Zé&lt;/b&gt;"));
    EXPECT_FALSE(html.contains("<b>Zé"));
    expectGolden(QStringLiteral("export_clientes"), QStringLiteral("clientes.htm"), html);
}

TEST_F(ExportTest, CsvIsWindows1252WithTheChosenSeparator)
{
    const QString file = path(QStringLiteral("clientes.csv"));
    ASSERT_TRUE(exportCsv(prepared(), file, QStringLiteral(";")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // \xE3 is ã in Windows-1252. A hex escape takes in every hex digit after it, so it ends here
    // only because "o" is not one; a following letter from a to f would need a split literal.
    EXPECT_TRUE(bytes.contains("\"Ana; Maria\";S\xE3o Paulo;12;-80,10\r\n"));
    // A field with quotes is itself quoted and its inner quotes are doubled, so "Jota" becomes
    // ""Jota"" inside the outer pair.
    EXPECT_TRUE(bytes.contains("\"Jo\xE3o \"\"Jota\"\"\";Curitiba;0;0,00\r\n"));
    expectGolden(QStringLiteral("export_clientes"), QStringLiteral("clientes.csv"), bytes);

    // Quoting follows the separator: with a comma the printed number 1.234,56 has to be quoted,
    // while with a semicolon -80,10 above needs no quotes.
    ASSERT_TRUE(exportCsv(prepared(), file, QStringLiteral(",")));
    QFile g(file);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(g.readAll().contains("<b>Z\xE9</b>,Belo Horizonte,3,\"1.234,56\"\r\n"));
    // An empty separator would run the fields together, so it is refused with an error.
    EXPECT_THROW(exportCsv(prepared(), file, QString()), ReportError);
}

TEST_F(ExportTest, OdsHoldsTheSameCellsWithNumbersAsNumbers)
{
    const QString file = path(QStringLiteral("clientes.ods"));
    ASSERT_TRUE(exportOds(prepared(), file));
    const QList<archive::ZipEntry> entries = archive::listZip(file);
    ASSERT_FALSE(entries.isEmpty());
    // OpenDocument packages put the mimetype entry first so that the file type can be recognised
    // from the start of the archive; the order is therefore checked, not just the presence.
    EXPECT_EQ(entries.first().name, QStringLiteral("mimetype"));
    EXPECT_EQ(archive::readZipEntry(file, QStringLiteral("mimetype")),
              QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    EXPECT_TRUE(archive::readZipEntry(file, QStringLiteral("META-INF/manifest.xml")).contains("content.xml"));
    expectSameCells(readOdsSheet(archive::readZipEntry(file, QStringLiteral("content.xml"))));
}

TEST_F(ExportTest, XlsxHoldsTheSameCellsWithNumbersAsNumbers)
{
    const QString file = path(QStringLiteral("clientes.xlsx"));
    ASSERT_TRUE(exportXlsx(prepared(), file));
    QStringList names;
    // Names are gathered into a list because only their presence is checked here, not their order
    // as for the ODS file.
    for (const archive::ZipEntry &e : archive::listZip(file))
        names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("[Content_Types].xml")));
    EXPECT_TRUE(names.contains(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(archive::readZipEntry(file, QStringLiteral("xl/workbook.xml")).contains("name=\"Clientes\""));
    expectSameCells(readXlsxSheet(archive::readZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"))));
}

} // namespace
