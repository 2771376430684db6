/*
 * Checks what individual report objects become once prepared and painted: pictures, custom
 * drawings and bar codes, texts that wrap, stretch, turn or justify, and pages or groups that move
 * or hide. Geometry and texts are read from prepared(), while rules about ink are checked by
 * passing a prepared page to renderPage() with a painter on a QImage and looking at its pixels.
 * Sizes given in millimetres go through mmToUnits(), so the expected positions are in the layout's
 * own units. Reports are defined in code or taken from the shared fixtures, and some are changed
 * and prepared again to show that the design values were kept.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/core/currency.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_error.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_json.h"
#include "platform/report/report_render.h"
#include "report_fixtures.h"

using namespace tavil::platform;
using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

// Stateless base that makes sure fonts can be measured. Although it sits in an unnamed namespace,
// the tests further down can use it from outside, because they belong to the same translation
// unit.
class ObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureGui(); }
};

// Produces the bytes a blob field would hold. The solid colour lets a test recognise the picture
// by a single pixel after it has been scaled.
QByteArray pngOf(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named explicitly because a buffer has no file name from which it could be
    // deduced.
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ObjectsTest, PicturesComeFromABlobFieldAFileOrCode)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    // The picture's content is left unset on purpose: only its size of 30 by 10 is checked. Each
    // source in this test has a different size, so a picture taken from the wrong one would be
    // noticed.
    QImage(30, 10, QImage::Format_ARGB32).save(file);
    Report r;
    auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("LOGO")});
    data->addRow({pngOf(QSize(40, 10), Qt::red)});
    r.setDataSet(QStringLiteral("frxDBDSEmitente"), data);
    ReportPage &page = smallPage(r);
    Band &b = page.addBand(BandKind::PageHeader, QStringLiteral("PH"), 60);
    // The field is named as dataset.field because a page header has no dataset of its own to read
    // a bare name from.
    b.addPicture(QStringLiteral("PLogo"), 0, 0, 114, 58).dataField = QStringLiteral("frxDBDSEmitente.LOGO");
    b.addPicture(QStringLiteral("PArquivo"), 120, 0, 50, 50).fileName = file;
    b.addPicture(QStringLiteral("PCodigo"), 180, 0, 50, 50).image = QImage(5, 6, QImage::Format_RGB32);
    b.addPicture(QStringLiteral("PFaltando"), 240, 0, 50, 50).fileName =
        dir.filePath(QStringLiteral("nao.png"));
    ASSERT_TRUE(r.prepare());
    const auto &objects = r.prepared().pages[0].bands[0].objects;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].image.size(), QSize(40, 10));
    EXPECT_EQ(objects[1].image.size(), QSize(30, 10));
    EXPECT_EQ(objects[2].image.size(), QSize(5, 6));
    EXPECT_TRUE(objects[3].image.isNull()); // a missing file prints nothing

    // Kept in proportion and centred: the 40 x 10 logo fills the width of 114 x 58, not its height.
    QImage page1(qCeil(r.prepared().pages[0].width), qCeil(r.prepared().pages[0].height),
                 QImage::Format_ARGB32);
    // Filled first, since a new QImage has undefined pixels and the test below depends on the
    // unpainted area being white.
    page1.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&page1);
        renderPage(p, r.prepared().pages[0], 96);
    }
    const QPointF c = objects[0].rect.center();
    EXPECT_EQ(QColor(page1.pixel(c.toPoint())), QColor(Qt::red));
    // The 40 x 10 logo is scaled by 114 / 40 = 2,85 to a height of 28,5. Centred in 58, that
    // leaves 14,75 free above, so a point 2 below the top must still show the white page.
    EXPECT_EQ(QColor(page1.pixel(QPoint(int(c.x()), int(objects[0].rect.top()) + 2))), QColor(Qt::white));
}

TEST_F(ObjectsTest, CustomObjectsArePaintedByTheirCallbackWithTheirValue)
{
    Fixture f = exportReport();
    Band *md = f.report->findBand(QStringLiteral("MDClientes"));
    // Both lists are filled by the callback during renderPage(), so they are declared outside it
    // and captured by reference.
    QStringList painted;
    QList<QRectF> rects;
    CustomObject &code = md->addCustom(QStringLiteral("BCCodigo"), 700, 0, 18, 18);
    // The value is a template resolved for each row during the preparation; the callback later
    // receives the finished text, including characters such as "<" that must arrive unescaped.
    code.value = QStringLiteral("[COMPRAS]-[NOME]");
    code.draw = [&](QPainter &painter, const QRectF &rect, const QString &value) {
        painted << value;
        rects << rect;
        painter.fillRect(rect, Qt::black);
    };
    ASSERT_TRUE(f.report->prepare());
    const PreparedPage &page = f.report->prepared().pages[0];
    QImage image(qCeil(page.width), qCeil(page.height), QImage::Format_ARGB32);
    QPainter p(&image);
    renderPage(p, page, 96);
    p.end();
    // Three entries for three rows also show that the callback runs once per row, when the page is
    // rendered, and not during the preparation as well.
    EXPECT_EQ(painted, (QStringList{QStringLiteral("3-<b>Zé</b>"), QStringLiteral("12-Ana; Maria"),
                                    QStringLiteral("0-João \"Jota\"")}));
    ASSERT_EQ(rects.size(), 3);
    // The callback gets the rectangle on the page: rows 18 apart, and a left edge made of the 10
    // mm margin plus the object's own 700.
    EXPECT_DOUBLE_EQ(rects[1].top() - rects[0].top(), 18.0);
    EXPECT_DOUBLE_EQ(rects[0].left(), mmToUnits(10) + 700);
}

TEST_F(ObjectsTest, LongTextsWrapAndStretchTheirBand)
{
    Report r;
    auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("DESCRICAO")});
    data->addRow({QStringLiteral("Curta")});
    data->addRow(
        {QStringLiteral("Uma descrição bem comprida que não cabe numa linha só da coluna estreita")});
    // There is no space to break at, so this word has to be split between letters to stay within
    // the column.
    data->addRow({QStringLiteral("Palavragigantesemespaçosquenãocabedejeitonenhum")});
    r.setDataSet(QStringLiteral("T"), data);
    ReportPage &page = smallPage(r);
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 16);
    md.dataSet = QStringLiteral("T");
    // Two flags work together: the text's flag lets its box grow with the lines, and the band's
    // flag lets the band follow. The short first row keeps the designed 16, which shows that
    // stretching only adds height when it is needed.
    md.stretch = true;
    TextObject &t = md.addText(QStringLiteral("MMDescricao"), 0, 0, 120, 16, QStringLiteral("[DESCRICAO]"));
    t.stretch = true;
    md.addText(QStringLiteral("MMFixo"), 200, 0, 100, 16, QStringLiteral("fixo"));
    ASSERT_TRUE(r.prepare());
    const auto &bands = r.prepared().pages[0].bands;
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].objects[0].lines.size(), 1);
    EXPECT_DOUBLE_EQ(bands[0].height, 16);
    const double lh = lineHeight(t.style);
    for (int i : {1, 2}) {
        const PreparedObject &o = bands[std::size_t(i)].objects[0];
        EXPECT_GT(o.lines.size(), 2);
        for (const QString &line : o.lines)
            EXPECT_LE(textWidth(t.style, line), 120 - 2 * TextGapX) << line.toStdString();
        // Spaces may disappear where a line ends, so both sides are compared without them; what
        // remains shows that no letter was lost or repeated by the wrapping.
        EXPECT_EQ(o.lines.join(QString()).remove(u' '), QString(o.text).remove(u' '));
        // The box is exactly the lines plus a gap above and below, and the band takes the height
        // of its tallest object.
        EXPECT_DOUBLE_EQ(o.rect.height(), o.lines.size() * lh + 2 * TextGapY);
        EXPECT_DOUBLE_EQ(bands[std::size_t(i)].height, o.rect.height());
        EXPECT_DOUBLE_EQ(bands[std::size_t(i)].objects[1].rect.height(), 16); // not stretched
    }
    EXPECT_DOUBLE_EQ(bands[1].top, bands[0].top + 16);
    // The next band starts where the grown one ends, not at its designed height.
    EXPECT_DOUBLE_EQ(bands[2].top, bands[1].top + bands[1].height);
}

TEST_F(ObjectsTest, ATextThatGrowsPushesDownWhatStandsUnderItWhenTheBandSaysSo)
{
    Report r;
    ReportPage &page = smallPage(r);
    Band &b = page.addBand(BandKind::ReportTitle, QStringLiteral("B"), 40);
    b.stretch = true;
    // Objects move only when this flag is set. "Abaixo" and "Depois" stand under the long text and
    // overlap its width, whereas "AoLado" begins at 130, past the right edge at 120, and so counts
    // as beside it.
    b.shiftBelow = true;
    TextObject &t = b.addText(QStringLiteral("Longo"), 0, 0, 120, 16,
                              QStringLiteral("Uma linha comprida que não cabe na largura estreita do texto"));
    t.stretch = true;
    b.addText(QStringLiteral("Abaixo"), 0, 18, 120, 16, QStringLiteral("abaixo"));
    b.addText(QStringLiteral("Depois"), 10, 36, 60, 16, QStringLiteral("depois"));
    b.addText(QStringLiteral("AoLado"), 130, 18, 100, 16, QStringLiteral("ao lado"));
    ASSERT_TRUE(r.prepare());
    const auto &objetos = r.prepared().pages[0].bands.at(0).objects;
    ASSERT_EQ(objetos.size(), 4u);
    // All expected positions are relative to this growth, so the test does not depend on exact
    // font measures. If the text grew by 28, "Abaixo" would move from 18 to 46, "Depois" from 36
    // to 64, and the band would end at 80.
    const double cresceu = objetos[0].rect.height() - 16;
    // Without real growth the checks below would hold even if nothing were pushed, so the test
    // stops here in that case.
    ASSERT_GT(cresceu, 0);
    EXPECT_DOUBLE_EQ(objetos[1].rect.top() - r.prepared().pages[0].bands.at(0).top, 18 + cresceu);
    EXPECT_DOUBLE_EQ(objetos[2].rect.top() - objetos[1].rect.top(), 18); // the push carries on down
    EXPECT_DOUBLE_EQ(objetos[3].rect.top(), r.prepared().pages[0].bands.at(0).top + 18); // beside: stays
    EXPECT_DOUBLE_EQ(r.prepared().pages[0].bands.at(0).height, 36 + cresceu + 16);
    // without the band's word nothing moves (the layouts drawn before keep their places)
    b.shiftBelow = false;
    // The second run starts from the designed positions: the push was applied to the prepared
    // copy, and the top of "Abaixo" in the definition is still 18.
    ASSERT_TRUE(r.prepare());
    EXPECT_DOUBLE_EQ(
        r.prepared().pages[0].bands.at(0).objects[1].rect.top() - r.prepared().pages[0].bands.at(0).top, 18);
}

TEST_F(ObjectsTest, CellsStretchedToTheBandAreAsTallAsTheTallestOfTheRow)
{
    Report r;
    auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("DESCRICAO")});
    data->addRow({QStringLiteral("Curta")});
    data->addRow(
        {QStringLiteral("Uma descrição bem comprida que não cabe numa linha só da coluna estreita")});
    r.setDataSet(QStringLiteral("T"), data);
    ReportPage &page = smallPage(r);
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 16);
    md.dataSet = QStringLiteral("T");
    md.stretch = true;
    TextObject &t = md.addText(QStringLiteral("MMDescricao"), 0, 0, 120, 16, QStringLiteral("[DESCRICAO]"));
    // The description both drives the row's height and is fitted to it, so it stays flush with its
    // neighbours when another cell is the taller one.
    t.stretch = t.stretchToBand = true;
    TextObject &celula = md.addText(QStringLiteral("MMCelula"), 120, 0, 60, 16, QStringLiteral("1,00"));
    // Only this flag is set: the cell does not ask for height itself, but takes the final height
    // of the band so that its frame closes level with the tallest text.
    celula.stretchToBand = true;
    celula.frame = FrameAll;
    md.addText(QStringLiteral("MMFixo"), 200, 2, 100, 10, QStringLiteral("fixo"));
    ASSERT_TRUE(r.prepare());
    const auto &bands = r.prepared().pages[0].bands;
    ASSERT_EQ(bands.size(), 2u);
    // In the short row nothing grows, so the cell keeps its 16.
    EXPECT_DOUBLE_EQ(bands[0].objects[1].rect.height(), 16);
    const auto &alta = bands[1];
    EXPECT_GT(alta.height, 16);
    EXPECT_DOUBLE_EQ(alta.objects[0].rect.bottom(), alta.top + alta.height);
    EXPECT_DOUBLE_EQ(alta.objects[1].rect.bottom(), alta.top + alta.height); // grown with the row
    // The box is taller but the content is not wrapped anew: still one line.
    EXPECT_EQ(alta.objects[1].lines, QStringList{QStringLiteral("1,00")});
    EXPECT_DOUBLE_EQ(alta.objects[2].rect.height(), 10); // not stretched

    // The flag is part of a definition file.
    Report copia;
    reportFromJson(copia, reportToJson(r));
    // findObject() returns the base type. The cast is valid because the object was added as a text
    // and its type is part of the definition; the null check comes before the first use.
    auto *lido = static_cast<TextObject *>(copia.findObject(QStringLiteral("MMCelula")));
    ASSERT_NE(lido, nullptr);
    EXPECT_TRUE(lido->stretchToBand);
    EXPECT_FALSE(static_cast<TextObject *>(copia.findObject(QStringLiteral("MMFixo")))->stretchToBand);
}

TEST_F(ObjectsTest, PagesAreShownOrHiddenByCodeAndNumberedTogether)
{
    Fixture f = totalPagesReport();
    // A second page of another kind, an 80 mm roll without a fixed height, joins the three sheets
    // of the fixture. Numbering runs through all of them, so its text reads 4/4.
    ReportPage &second = f.report->addPage(QStringLiteral("Page2"));
    second.paperWidth = 80;
    second.endless = true;
    Band &b = second.addBand(BandKind::ReportTitle, QStringLiteral("RT2"), 20);
    b.addText(QStringLiteral("MMRolo"), 0, 0, 200, 20, QStringLiteral("Rolo [Page#]/[TotalPages#]"));
    ASSERT_TRUE(f.report->prepare());
    ASSERT_EQ(f.report->prepared().pageCount(), 4);
    EXPECT_EQ(f.report->prepared().pages[3].pageName, QStringLiteral("Page2"));
    EXPECT_EQ(f.report->prepared().pages[3].bands[0].objects[0].text, QStringLiteral("Rolo 4/4"));

    // A hidden page takes no part in the count: the roll becomes page 1 of 1, not 4 of 4 or 1 of
    // 4.
    f.report->findPage(QStringLiteral("page1"))->visible = false;
    ASSERT_TRUE(f.report->prepare());
    ASSERT_EQ(f.report->prepared().pageCount(), 1);
    EXPECT_EQ(f.report->prepared().pages[0].bands[0].objects[0].text, QStringLiteral("Rolo 1/1"));
    EXPECT_NEAR(f.report->prepared().pages[0].width, mmToUnits(80), 0.01);
}

TEST_F(ObjectsTest, WindowsFontsMapToDejaVu)
{
    // Sans, serif and fixed-width families each map to their own DejaVu face, and the last entry
    // shows that an unknown name falls back to the sans one.
    const struct
    {
        const char *windows, *mapped;
    } cases[] = {{"Arial", "DejaVu Sans"},
                 {"Tahoma", "DejaVu Sans"},
                 {"MS Sans Serif", "DejaVu Sans"},
                 {"Times New Roman", "DejaVu Serif"},
                 {"Courier New", "DejaVu Sans Mono"},
                 {"Consolas", "DejaVu Sans Mono"},
                 {"Desconhecida", "DejaVu Sans"}};
    for (const auto &c : cases)
        EXPECT_EQ(mappedFontFamily(QString::fromLatin1(c.windows)).toStdString(), c.mapped);
    // QFontInfo describes the font really used, not the one asked for, so this fails when DejaVu
    // Sans is not available and another font takes its place. Text measures, and with them the
    // golden layouts, depend on it.
    const QFontInfo info(reportFont(TextStyle()));
    EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
}

} // namespace

namespace {

// A kept-together group taller than a sheet (here "Rio de Janeiro", starting with its state "RJ") moves
// once to a new sheet and then flows on.
TEST_F(ObjectsTest, KeepTogetherLargerThanASheetEnds)
{
    // With rowKeeps both the group and its rows ask to be kept together, so the two rules meet on
    // the same page break.
    for (bool rowKeeps : {false, true}) {
        Fixture f = nestedGroupsReport();
        Report &r = *f.report;
        r.findBand(QStringLiteral("GHEstado"))->keepTogether = true;
        r.findBand(QStringLiteral("MDVendas"))->keepTogether = rowKeeps;
        auto &ds = *f.dataSets.front();
        // Forty more rows make the RJ group too tall for one sheet. An engine that kept moving the
        // group until it fitted would never return from prepare().
        for (int i = 0; i < 40; ++i) {
            ds.append();
            ds.fieldByName(QStringLiteral("UF")).setValue(QStringLiteral("RJ"));
            ds.fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Rio de Janeiro"));
            ds.fieldByName(QStringLiteral("CLIENTE")).setValue(QStringLiteral("Extra %1").arg(i));
            ds.fieldByName(QStringLiteral("VALOR")).setValue(QVariant::fromValue(Currency(1)));
            ds.post();
        }
        ASSERT_TRUE(r.prepare());
        const PreparedReport &p = r.prepared();
        EXPECT_GE(p.pageCount(), 5);
        int rows = 0;
        for (const PreparedPage &page : p.pages) {
            for (const PreparedBand &band : page.bands)
                rows += band.name == u"MDVendas";
        }
        // The fixture's 16 rows plus the 40 added here: moving the group to a new sheet must
        // neither drop nor repeat a line.
        EXPECT_EQ(rows, 56);
        // The RJ group starts a sheet of its own, right after the page header.
        int rjPage = -1;
        // Stops at the first sheet with the RJ header, since the same text might print again
        // further on.
        for (int i = 0; i < p.pageCount() && rjPage < 0; ++i) {
            for (const PreparedBand &band : p.pages[std::size_t(i)].bands) {
                if (band.name == u"GHEstado" && band.objects[0].text == u"Estado: RJ")
                    rjPage = i;
            }
        }
        ASSERT_GT(rjPage, 0);
        // Index 0 is the page header, so index 1 being the group header means that nothing of the
        // previous state stands above it on that sheet.
        EXPECT_EQ(p.pages[std::size_t(rjPage)].bands[1].objects[0].text, QStringLiteral("Estado: RJ"));
    }
}

} // namespace

TEST_F(ObjectsTest, RotatedTextsRunAlongTheHeightAndTurnAboutTheirCentre)
{
    Report r;
    ReportPage &page = smallPage(r);
    // The fixture's sheet is made taller to hold the 400-unit band.
    page.paperHeight = 150;
    Band &b = page.addBand(BandKind::PageHeader, QStringLiteral("PH"), 400);
    // a tall, narrow box: upright the words would break into many lines, turned they fit on one
    const QString frase = QStringLiteral("RECEBEMOS DE TAVIL OS PRODUTOS");
    // "esperado" is the rotation after preparation, which is brought to a quarter turn between 0
    // and 270: -80 is the same as 280, and the nearest quarter is 270.
    struct Caso
    {
        const char *nome;
        int graus, esperado;
        double left;
    };
    const Caso casos[] = {{"Em pe", 0, 0, 0},
                          {"Quarto", 90, 90, 60},
                          {"Meia", 180, 180, 120},
                          {"Tres", 270, 270, 180},
                          {"Arredonda", -80, 270, 240}};
    // The five boxes are 40 wide and start 60 apart, so the ink of one cannot fall inside another.
    for (const Caso &c : casos) {
        TextObject &t = b.addText(QLatin1String(c.nome), c.left, 0, 40, 380, frase);
        t.rotation = c.graus;
        t.style.fontSize = 12;
        t.frame = FrameAll;
    }
    ASSERT_TRUE(r.prepare());
    const auto &objetos = r.prepared().pages[0].bands[0].objects;
    ASSERT_EQ(objetos.size(), 5u);
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        EXPECT_EQ(objetos[i].rotation, casos[i].esperado) << casos[i].nome;
        // turned a quarter, the 380-unit height is the line's length: one line
        EXPECT_EQ(objetos[i].lines.size() == 1, casos[i].esperado % 180 != 0) << casos[i].nome;
    }

    QImage imagem(qCeil(r.prepared().pages[0].width), qCeil(r.prepared().pages[0].height),
                  QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        QPainter p(&imagem);
        renderPage(p, r.prepared().pages[0], 96);
    }
    // The picture is kept for a person to look at and no check reads it. The folder is created
    // first because saving does not create it.
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    imagem.save(QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR)).filePath(QStringLiteral("texto_girado.png")));
    // the ink of the quarter-turned text: a column inside its box, taller than wide
    const QRectF caixa = objetos[1].rect.adjusted(2, 2, -2, -2);
    // The limits start inverted, so the first dark pixel sets all four, and maxX stays -1 if there
    // is none. The box was shrunk by 2 on each side to keep its frame out of the count.
    int minX = imagem.width(), maxX = -1, minY = imagem.height(), maxY = -1;
    for (int y = int(caixa.top()); y < int(caixa.bottom()); ++y)
        for (int x = int(caixa.left()); x < int(caixa.right()); ++x)
            if (qGray(imagem.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // A line of letters turned by a quarter is far longer in height than in width; upright,
    // wrapped text would not reach this ratio.
    EXPECT_GT(maxY - minY, 6 * (maxX - minX));
    // read from the bottom up: the first letter ("R") lies at the bottom of the box
    EXPECT_GT(maxY, caixa.center().y() + 80);
}

TEST_F(ObjectsTest, DefinitionBarCodesAndObjectsShownByAVariable)
{
    Report r;
    ReportPage &p = r.addPage(QStringLiteral("Page1"));
    Band &b = p.addBand(BandKind::ReportTitle, QStringLiteral("RT"), 100);
    CustomObject &barras = b.addCustom(QStringLiteral("BarCode1"), 0, 0, 200, 60);
    barras.value = QStringLiteral("7891234567895");
    barras.barcode = QStringLiteral("ean13");
    // The condition is the name of a variable, read when the report is prepared.
    b.addText(QStringLiteral("MMParcelas"), 0, 70, 200, 16, QStringLiteral("[Parcelas]x")).visibleWhen =
        QStringLiteral("ImprimirParcelamento");
    r.setVariable(QStringLiteral("ImprimirParcelamento"), false);
    r.setVariable(QStringLiteral("Parcelas"), QStringLiteral("3"));

    // read back from a definition, the bar code draws itself
    Report lido;
    // Variables travel with the definition: no value is set on the second report before its first
    // run, yet it hides the text, and later it prints the 3.
    reportFromJson(lido, reportToJson(r));
    auto *c = static_cast<CustomObject *>(lido.findObject(QStringLiteral("BarCode1")));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->barcode, QStringLiteral("ean13"));
    // A callback cannot be stored in JSON, so the reader has to create one from the symbology's
    // name.
    ASSERT_TRUE(bool(c->draw));
    QImage imagem(200, 60, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        QPainter pintor(&imagem);
        c->draw(pintor, QRectF(0, 0, 200, 60), c->value);
    }
    int pretos = 0;
    // Counts black pixels along one row at half height, which crosses the bars. A blank or failed
    // drawing would stay near zero.
    for (int x = 0; x < 200; ++x)
        pretos += imagem.pixelColor(x, 30) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(pretos, 40);

    ASSERT_TRUE(lido.prepare());
    // An object that is not shown is left out of the prepared band altogether, so it takes no
    // place in the list; once the variable is true, the list has two entries.
    EXPECT_EQ(lido.prepared().pages[0].bands[0].objects.size(), 1u); // the text is not shown
    lido.setVariable(QStringLiteral("ImprimirParcelamento"), true);
    ASSERT_TRUE(lido.prepare());
    ASSERT_EQ(lido.prepared().pages[0].bands[0].objects.size(), 2u);
    EXPECT_EQ(lido.prepared().pages[0].bands[0].objects[1].text, QStringLiteral("3x"));

    // an unknown symbology or a condition naming nothing is refused
    QByteArray json = reportToJson(r);
    // The replacement works on a copy of the JSON. The refused read leaves the report as it was,
    // and the next line relies on that to find the text still there.
    EXPECT_THROW(reportFromJson(lido, QByteArray(json).replace("\"ean13\"", "\"xyz\"")), ReportError);
    lido.findObject(QStringLiteral("MMParcelas"))->visibleWhen = QStringLiteral("Nada");
    // The condition is just a name until the report runs, so the mistake is reported by the
    // preparation and not when it is assigned.
    EXPECT_THROW(lido.prepare(), ReportError);
}

namespace {

// A dataset put in place while the report runs is the one its fields are read from from then on (the
// engine keeps where each "dataset.field" name points only while the datasets stay as they were).
TEST_F(ObjectsTest, ADataSetReplacedDuringTheRunIsReadFromThen)
{
    Report r;
    auto linhas = std::make_shared<TableReportData>(QStringList{QStringLiteral("N")});
    linhas->addRow({1});
    linhas->addRow({2});
    r.setDataSet(QStringLiteral("linhas"), linhas);
    auto primeiro = std::make_shared<TableReportData>(QStringList{QStringLiteral("A")});
    primeiro->addRow({QStringLiteral("primeiro")});
    r.setDataSet(QStringLiteral("outro"), primeiro);
    // Field A is the second column here but the first in the dataset it replaces. Keeping the old
    // column position would print "b", and keeping the old dataset would print "primeiro".
    auto segundo = std::make_shared<TableReportData>(QStringList{QStringLiteral("B"), QStringLiteral("A")});
    segundo->addRow({QStringLiteral("b"), QStringLiteral("segundo")});
    ReportPage &page = smallPage(r);
    Band &b = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 20);
    b.dataSet = QStringLiteral("linhas");
    b.addText(QStringLiteral("MMA"), 0, 0, 200, 18, QStringLiteral("[outro.A]"));
    int impressas = 0;
    // Runs before the line's texts are worked out, so the swap made for the second row already
    // applies to that row.
    b.beforePrint = [&](Band &) {
        if (++impressas == 2)
            r.setDataSet(QStringLiteral("outro"), segundo);
    };
    ASSERT_TRUE(r.prepare());
    QStringList textos;
    for (const auto &band : r.prepared().pages[0].bands)
        if (band.name == QLatin1String("MD"))
            textos << band.objects.at(0).text;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("primeiro"), QStringLiteral("segundo")}));
}

} // namespace

namespace {

// The right edge of the ink of the rows [top, bottom) of a page picture (-1: none).
int bordaDireita(const QImage &imagem, int topo, int base)
{
    // Stays -1 when no pixel is darker than mid-grey; pale edge pixels left by smoothing do not
    // count as ink.
    int direita = -1;
    // The lower limit is cut to the picture's height, so a range that runs past the page is
    // accepted; the top must not be negative.
    for (int y = topo; y < base && y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128)
                direita = std::max(direita, x);
    return direita;
}

TEST_F(ObjectsTest, JustifiedTextsReachTheRightEdgeButTheLastLineOfAParagraph)
{
    // The line break makes two paragraphs: a long one that wraps, and "Fim.", whose only line is
    // also its last.
    const QString texto =
        QStringLiteral("Aguardamos contato para que a situação seja regularizada com a maior "
                       "brevidade possível, pois as parcelas seguem em aberto.\nFim.");
    // Draws the same text with the given alignment and returns the page as a picture, so any
    // difference between two results comes from the alignment alone.
    auto desenha = [&texto](HAlign alinhamento) {
        Report r;
        ReportPage &p = r.addPage(QStringLiteral("Page1"));
        Band &b = p.addBand(BandKind::ReportTitle, QStringLiteral("RT"), 80);
        TextObject &t = b.addText(QStringLiteral("MMTexto"), 0, 0, 300, 80, texto);
        t.hAlign = alinhamento;
        // An ASSERT would not compile here, as it returns without a value from a lambda that must
        // return a picture.
        EXPECT_TRUE(r.prepare());
        const PreparedPage &page = r.prepared().pages[0];
        QImage imagem(qCeil(page.width), qCeil(page.height), QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        renderPage(pintor, page, 96);
        // Painting is finished before the picture is returned, because an image should not be
        // handed on while a painter is still active on it.
        pintor.end();
        return imagem;
    };
    const QImage esquerda = desenha(HAlign::Left);
    const QImage justificado = desenha(HAlign::Justify);
    // The page is left with its default margins of 10 mm, which give both the top of the first
    // line and the left edge of the text.
    const int topo = qCeil(mmToUnits(10));
    const int linha = qCeil(lineHeight(TextStyle{}));
    const int margem = qCeil(mmToUnits(10));
    // the first line reaches (nearly) the object's right edge only when justified
    EXPECT_GT(bordaDireita(justificado, topo, topo + linha), margem + 300 - 8);
    // Also comparing with the left-aligned drawing shows that the wide first line is due to the
    // justification and not to words that happen to fill it.
    EXPECT_LT(bordaDireita(esquerda, topo, topo + linha), bordaDireita(justificado, topo, topo + linha));
    // "Fim." ends its paragraph: drawn as it stands
    const QList<QString> linhas = wrapText(TextStyle{}, texto, 300 - 2 * TextGapX, true);
    // Wrapping with the same inner width as the object, 300 less a gap on both sides, gives the
    // number of lines; all but the last are skipped to reach "Fim.". The line height is rounded
    // up, but both pictures are read at the same rows.
    const int ultima = topo + int(linhas.size() - 1) * linha;
    EXPECT_EQ(bordaDireita(justificado, ultima, ultima + linha),
              bordaDireita(esquerda, ultima, ultima + linha));
}

} // namespace
