#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/pdf_report_writer.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "platform/report/report_text_glyphs.h"
#include "report_fixtures.h"

using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

struct Texto
{
    const char *texto;
    double x, y, largura, altura;
    HAlign alinhamento;
    VAlign vertical;
    bool negrito, italico;
    double tamanho;
    int rotacao;
};

// Two pages of texts in the report's styles (plain ones, ligatures, combining marks, the Portuguese
// letters, justified, aligned, turned, clipped), framed, filled, with lines and rectangles.
PreparedReport paginasDeTextos()
{
    const Texto textos[] = {
        {"AÇÚCAR CRISTAL 5 KG (FARDO C/ 10)", 20, 0, 300, 16, HAlign::Left, VAlign::Top, false, false, 8, 0},
        {"1.234.567,89", 330, 0, 120, 16, HAlign::Right, VAlign::Top, true, false, 8, 0},
        {"Arroz Tio João tipo 1, 5 kg", 460, 0, 200, 16, HAlign::Center, VAlign::Center, false, true, 10, 0},
        {"café fino, fluxo e afinação", 20, 20, 250, 16, HAlign::Left, VAlign::Top, false, false, 11, 0},
        {"Inventário com espaço ", 280, 20, 200, 16, HAlign::Left, VAlign::Bottom, true, true, 7, 0},
        {"a\u0301gua e ma\u0303e", 500, 20, 150, 16, HAlign::Left, VAlign::Top, false, false, 9, 0},
        {"Justificado em duas linhas de texto para o teste de hoje", 20, 40, 180, 50, HAlign::Justify,
         VAlign::Top, false, false, 8, 0},
        {"Girado 90 ÁÉÍ", 220, 40, 20, 120, HAlign::Left, VAlign::Top, false, true, 8, 90},
        {"Girado 180", 250, 40, 120, 16, HAlign::Left, VAlign::Top, true, false, 8, 180},
        {"Girado 270", 380, 40, 20, 120, HAlign::Right, VAlign::Top, false, false, 8, 270},
        {"Cortado: um texto longo demais para a sua caixa estreita", 420, 40, 90, 14, HAlign::Left,
         VAlign::Top, false, false, 8, 0},
        {"Total Geral 92.110,00", 520, 60, 200, 16, HAlign::Right, VAlign::Top, true, false, 12, 0},
    };
    PreparedReport relatorio;
    relatorio.title = QStringLiteral("Inventário");
    for (int numero = 1; numero <= 2; ++numero) {
        PreparedPage &pagina = relatorio.pages.emplace_back();
        pagina.width = 794;
        pagina.height = 1123;
        PreparedBand &banda = pagina.bands.emplace_back();
        banda.top = 40;
        banda.height = 180;
        banda.width = 794;
        if (numero == 2)
            banda.fill = QColor(230, 240, 250);
        for (const Texto &t : textos) {
            PreparedObject &o = banda.objects.emplace_back();
            o.text = QString::fromUtf8(t.texto);
            o.rect = QRectF(t.x, banda.top + t.y + 10 * numero, t.largura, t.altura);
            o.style.bold = t.negrito;
            o.style.italic = t.italico;
            o.style.fontSize = t.tamanho;
            o.hAlign = t.alinhamento;
            o.vAlign = t.vertical;
            o.rotation = t.rotacao;
            o.frame = numero == 1 ? FrameAll : FrameBottom;
            o.style.color = numero == 2 ? QColor(Qt::darkBlue) : QColor();
            o.fill = numero == 2 && t.negrito ? QColor(255, 255, 200) : QColor();
            o.lines =
                wrapText(o.style, o.text, (t.rotacao % 180 ? t.altura : t.largura) - 2 * TextGapX, true);
        }
        PreparedObject &linha = banda.objects.emplace_back();
        linha.kind = ObjectKind::Line;
        linha.rect = QRectF(20, 230, 700, 0);
        linha.penWidth = 2;
        PreparedObject &retangulo = banda.objects.emplace_back();
        retangulo.kind = ObjectKind::Shape;
        retangulo.rect = QRectF(20, 240, 100, 30);
        retangulo.color = Qt::red;
        retangulo.fill = numero == 2 ? QColor(Qt::yellow) : QColor();
    }
    return relatorio;
}

// The same pages as a painter draws them on a PDF page.
void pdfDoPintor(const PreparedReport &relatorio, const QString &caminho)
{
    QPdfWriter writer(caminho);
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(
        QSizeF(relatorio.pages.front().width / UnitsPerMm, relatorio.pages.front().height / UnitsPerMm),
        QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < relatorio.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        renderPage(painter, relatorio.pages[i], writer.resolution());
    }
}

// The words of a page with their boxes in points to a hundredth, as pdftotext places them.
QString palavras(const QString &pdf, int pagina)
{
    const QString n = QString::number(pagina);
    const QString html = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                              QStringLiteral("-l"), n, pdf, QStringLiteral("-")}));
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QString r;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r += QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(m.captured(1).toDouble(), 0, 'f', 2)
                 .arg(m.captured(2).toDouble(), 0, 'f', 2)
                 .arg(m.captured(3).toDouble(), 0, 'f', 2)
                 .arg(m.captured(4).toDouble(), 0, 'f', 2)
                 .arg(m.captured(5));
    }
    return r;
}

class PdfReportWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGui();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// The file written for the pages has every word at the place the painter's PDF page gives it, each text
// one text operation (no glyph placed on its own), the faces embedded as subsets and the same pixels for
// the texts.
TEST_F(PdfReportWriterTest, TextsKeepTheWordsAndPlacesOfThePaintersPage)
{
    const PreparedReport relatorio = paginasDeTextos();
    ASSERT_TRUE(PdfReportWriter::writes(relatorio));
    const QString nosso = path(QStringLiteral("nosso.pdf")), pintor = path(QStringLiteral("pintor.pdf"));
    int chamadas = 0;
    ASSERT_TRUE(exportPdf(relatorio, nosso, [&](int, int) {
        ++chamadas;
        return true;
    }));
    EXPECT_GE(chamadas, 2);
    pdfDoPintor(relatorio, pintor);
    for (int pagina = 1; pagina <= 2; ++pagina) {
        const QString esperadas = palavras(pintor, pagina);
        ASSERT_FALSE(esperadas.isEmpty());
        EXPECT_EQ(palavras(nosso, pagina).toStdString(), esperadas.toStdString()) << pagina;
    }
    const QString texto =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {nosso, QStringLiteral("-")}));
    for (const QString &esperado :
         {QStringLiteral("AÇÚCAR CRISTAL"), QStringLiteral("João"), QStringLiteral("café"),
          QStringLiteral("Inventário"), QStringLiteral("Total Geral 92.110,00"), QStringLiteral("ÁÉÍ")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();

    // one text operation per piece of text: the glyphs of a piece in one array, none placed by a move
    const PdfStreams streams = pdfStreams(nosso);
    int paginas = 0;
    for (const QByteArray &s : streams.inflated) {
        if (!s.contains(" Tf"))
            continue;
        ++paginas;
        EXPECT_FALSE(s.contains(" Td")) << s.left(400).toStdString();
        EXPECT_FALSE(s.contains(" Tj")) << s.left(400).toStdString();
        EXPECT_GE(s.count(" TJ"), 12);
    }
    EXPECT_EQ(paginas, 2);

    // the faces embedded as subsets (TrueType glyphs under a CID font)
    const QString fontes = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {nosso}));
    const QStringList linhas = fontes.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(linhas.size(), 3) << fontes.toStdString(); // regular, bold, italic, bold italic
    for (const QString &linha : linhas) {
        EXPECT_TRUE(linha.startsWith(QStringLiteral("AAAAAA+DejaVu"))) << linha.toStdString();
        EXPECT_TRUE(linha.contains(QStringLiteral("CID TrueType"))) << linha.toStdString();
        EXPECT_TRUE(linha.contains(QRegularExpression(QStringLiteral("yes +yes +yes"))))
            << linha.toStdString();
    }
    EXPECT_LT(QFile(nosso).size(), QFile(pintor).size() * 3);
}

// A page of texts looks as the painter's: the same glyphs at the same places, each pixel within a tenth of
// the scale of grey (the painter embeds outlines it has redrawn, this writer the face's own; ligatures,
// redrawn the most, are left to the test of the words).
TEST_F(PdfReportWriterTest, APageOfTextsLooksAsThePaintersPage)
{
    PreparedReport relatorio = paginasDeTextos();
    relatorio.pages.resize(1);
    auto &objetos = relatorio.pages.front().bands.front().objects;
    objetos.erase(std::remove_if(objetos.begin(), objetos.end(),
                                 [](const PreparedObject &o) {
                                     return o.kind != ObjectKind::Text || o.text.contains(u'f');
                                 }),
                  objetos.end());
    for (PreparedObject &o : objetos)
        o.frame = FrameNone;
    const QString nosso = path(QStringLiteral("nosso.pdf")), pintor = path(QStringLiteral("pintor.pdf"));
    ASSERT_TRUE(exportPdf(relatorio, nosso));
    pdfDoPintor(relatorio, pintor);
    for (const QString &pdf : {nosso, pintor}) {
        int rc = 0;
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                 QStringLiteral("-singlefile"), pdf, pdf.chopped(4)},
                &rc);
        ASSERT_EQ(rc, 0);
    }
    const QImage a(nosso.chopped(4) + QStringLiteral(".png")), b(pintor.chopped(4) + QStringLiteral(".png"));
    ASSERT_FALSE(a.isNull());
    EXPECT_NE(a, QImage(a.size(), a.format()));
    EXPECT_FALSE(a == b) << "the painter's file drawn instead";
    ASSERT_EQ(a.size(), b.size());
    int diferentes = 0, maior = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            diferentes += d > 0;
            maior = std::max(maior, d);
        }
    }
    EXPECT_LE(maior, 24) << diferentes << " pixels differ";
}

// Every plain character (the glyph ids of some of them are bytes a PDF string escapes: "(", ")", "\\" and a
// carriage return) comes back from the file as it was drawn, in each of the report's faces.
TEST_F(PdfReportWriterTest, EveryPlainCharacterIsReadBackAsDrawn)
{
    QString plain;
    for (char16_t u = 0x21; u < 0x100; ++u) {
        if (isPlainText(QString(QChar(u))))
            plain += QChar(u);
    }
    ASSERT_TRUE(plain.contains(u'E') && plain.contains(u'y') && plain.contains(u'*') && plain.contains(u'Ç'));
    PreparedReport relatorio;
    PreparedPage &pagina = relatorio.pages.emplace_back();
    pagina.width = 794;
    pagina.height = 1123;
    PreparedBand &banda = pagina.bands.emplace_back();
    banda.width = 794;
    banda.height = 1000;
    QStringList esperado;
    int linha = 0;
    for (const bool negrito : {false, true}) {
        for (const bool italico : {false, true}) {
            for (qsizetype at = 0; at < plain.size(); at += 40) {
                PreparedObject &o = banda.objects.emplace_back();
                o.text = plain.mid(at, 40);
                o.style.bold = negrito;
                o.style.italic = italico;
                o.rect = QRectF(20, 20 + 24 * linha++, 750, 20);
                o.lines = QStringList{o.text};
                esperado << o.text;
            }
        }
    }
    const QString nosso = path(QStringLiteral("caracteres.pdf"));
    ASSERT_TRUE(exportPdf(relatorio, nosso));
    const QString lido =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {nosso, QStringLiteral("-")}));
    EXPECT_EQ(lido.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("\\S"))),
              esperado)
        << lido.toStdString();
}

// Pages with a picture or a custom drawing, an underlined or struck-out text or a see-through colour are
// left to the painter.
TEST_F(PdfReportWriterTest, WhatItDoesNotDrawIsLeftToThePainter)
{
    EXPECT_FALSE(PdfReportWriter::writes(PreparedReport()));
    const auto com = [](const std::function<void(PreparedObject &)> &muda) {
        PreparedReport r = paginasDeTextos();
        muda(r.pages.back().bands.front().objects.front());
        return PdfReportWriter::writes(r);
    };
    EXPECT_TRUE(com([](PreparedObject &) {}));
    EXPECT_FALSE(com([](PreparedObject &o) { o.kind = ObjectKind::Picture; }));
    EXPECT_FALSE(com([](PreparedObject &o) { o.kind = ObjectKind::Custom; }));
    EXPECT_FALSE(com([](PreparedObject &o) { o.style.underline = true; }));
    EXPECT_FALSE(com([](PreparedObject &o) { o.style.strikeOut = true; }));
    EXPECT_FALSE(com([](PreparedObject &o) { o.fill = QColor(0, 0, 0, 100); }));
    EXPECT_FALSE(com([](PreparedObject &o) { o.style.color = QColor(0, 0, 0, 100); }));
}

} // namespace
