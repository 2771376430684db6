/*
 * Drives the report preview widget as a user would and checks the pages it shows, the exports it
 * offers and the files it writes. The fixture builds and prepares a three page report before each
 * test, and each test puts its own preview on that report. Controls are looked up by object name,
 * so renaming one in the widget breaks these tests. Exported and printed files go to temporary
 * folders and are read back with command line PDF tools or the zip reader.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/archive/zip_reader.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"
#include "report_fixtures.h"

using namespace tavil::platform;
using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

// Creates the application on first use and never deletes it, so all tests share one. QApplication
// keeps a reference to argc and uses argv for as long as it lives, which is why they are static
// and not locals on the stack.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "test_platform_report_ui";
    static char *argv[] = {name, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // Prepared before a preview exists, because the tests expect its pages as soon as it is
        // constructed.
        m_fixture = threePageReport();
        ASSERT_TRUE(m_fixture.report->prepare());
    }
    // Outlives the previews, which are locals of the test bodies and refer to this report.
    Fixture m_fixture;
};

TEST_F(PreviewTest, ShowsThePagesAndNavigates)
{
    ReportPreview preview(*m_fixture.report);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    auto *total = preview.findChild<QLabel *>(QStringLiteral("lblTotalPaginas"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), QStringLiteral("de 3"));

    // Page 1 at 100 %: the A4 page in report units, not blank.
    const QImage page1 = preview.pageImage();
    // A4 is 210 x 297 mm, which at 96 units per inch gives 793.7 x 1122.5. Dividing by the device
    // pixel ratio keeps the check valid on scaled screens, where the image has more pixels.
    EXPECT_NEAR(page1.width() / page1.devicePixelRatio(), 794, 1);
    EXPECT_NEAR(page1.height() / page1.devicePixelRatio(), 1123, 1);
    // Looks at every third pixel both ways, about 99,000 samples at ratio 1, and counts those
    // darker than mid grey. An empty white page would give none.
    int dark = 0;
    for (int y = 0; y < page1.height(); y += 3) {
        for (int x = 0; x < page1.width(); x += 3)
            dark += qGray(page1.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 500);
    // QPixmap::save does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(preview.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/report_preview_page1.png")));

    auto *next = preview.findChild<QToolButton *>(QStringLiteral("btnProxima"));
    auto *first = preview.findChild<QToolButton *>(QStringLiteral("btnPrimeira"));
    ASSERT_TRUE(next && first);
    EXPECT_FALSE(first->isEnabled());
    next->click();
    EXPECT_EQ(preview.currentPage(), 2);
    next->click();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(next->isEnabled());
    // A page past the end lands on the last one, 3, and not on an error or a blank view.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), 3);
    first->click();
    EXPECT_EQ(preview.currentPage(), 1);

    preview.setZoom(0.5);
    // Half of the 794 units measured at 100 %.
    EXPECT_NEAR(preview.pageImage().width() / preview.pageImage().devicePixelRatio(), 397, 1);
}

TEST_F(PreviewTest, OffersOnlyTheAllowedExports)
{
    ReportPreview preview(*m_fixture.report);
    auto *button = preview.findChild<QToolButton *>(QStringLiteral("btnExportar"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->menu()->actions().size(), 5);
    // The menu is read again after the mask changes; the comparison covers the order of the
    // actions too, PDF before HTML.
    preview.setAllowedExports(ExportPdf | ExportHtml);
    QStringList names;
    for (QAction *a : button->menu()->actions())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("actExportarPDF"), QStringLiteral("actExportarHTM")}));
    // With no export left the button itself is disabled, so it cannot open an empty menu.
    preview.setAllowedExports(0);
    EXPECT_FALSE(button->isEnabled());
}

// The preview's exports: the PDF from the pages shown, the spreadsheet from one endless page.
TEST_F(PreviewTest, ExportsFromThePreview)
{
    QTemporaryDir dir;
    ReportPreview preview(*m_fixture.report);
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(preview.exportTo(ExportPdf, pdf));
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    // The newline in the pattern ends the number, so 30 pages would not pass as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    const QString ods = dir.filePath(QStringLiteral("a.ods"));
    ASSERT_TRUE(preview.exportTo(ExportOds, ods));
    const QByteArray content = archive::readZipEntry(ods, QStringLiteral("content.xml"));
    // One page header for the endless page; the texts of every row.
    EXPECT_EQ(content.count("Página 1/1"), 1);
    EXPECT_TRUE(content.contains("Produto de limpeza 100"));
    EXPECT_EQ(preview.pageCount(), 3); // the preview keeps its pages
}

// Printing without a dialog to a PDF printer gives the pages of the PDF output.
TEST_F(PreviewTest, PrintsToAPdfPrinterWithoutADialog)
{
    QTemporaryDir dir;
    ReportPreview preview(*m_fixture.report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_TRUE(preview.printTo(printer));
    ASSERT_TRUE(exportPdf(m_fixture.report->prepared(), dir.filePath(QStringLiteral("exportado.pdf"))));
    // The PDF files can differ in bytes, so their text is compared; the final "-" makes pdftotext
    // write to standard output.
    const QByteArray printed = runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), dir.filePath(QStringLiteral("impresso.pdf")), QStringLiteral("-")});
    const QByteArray exported = runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), dir.filePath(QStringLiteral("exportado.pdf")), QStringLiteral("-")});
    // Two failed extractions would both be empty and compare equal, hence this check first.
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed, exported);
}

} // namespace
