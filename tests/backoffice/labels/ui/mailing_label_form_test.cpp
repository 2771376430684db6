// The mailing-label form offscreen on the test database: the listed customers' labels, the warning for CEPs
// that are no CEP, the PostNet bars as drawn, and the sheet in PDF.
#include "backoffice/labels/mailing_labels.h"
#include "backoffice/labels/ui/mailing_label_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "labels_ui_support.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using namespace tavil::test::etiquetas;

// Tests the mailing labels from the bar pattern up to the finished sheet. The first test paints a
// PostNet code into an image and reads the bars back pixel by pixel, comparing them with a
// hand-written pattern and with the text from BarrasPostNet. The second seeds two customers,
// passes their identifiers to the form through a property and lets montaRelatorio fill a report.
// That report must be prepared before it can be exported to PDF or its objects counted. A message
// hook records the warning that montaRelatorio gives.
TEST(PostNetDesenho, TheDrawnBarsAreTheHandDrawnPattern)
{
    App();
    // Eight digits of the CEP 88010-000 and the check digit: 8 + 8 + 0 + 1 + 0 + 0 + 0 + 0 = 17,
    // and 3 brings the sum to a multiple of ten.
    const QString digitos = QStringLiteral("880100003");
    const QString padrao = BarrasPostNet(digitos);
    const int barras = int(padrao.size());
    // Bars and gaps are 4 pixels wide each, with no gap after the last bar. Nine digits of five
    // bars plus two frame bars make 47 bars, so the width is 4 * 93 = 372.
    QImage img(4 * (2 * barras - 1), 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        DesenhaPostNet(p, QRectF(0, 0, img.width(), img.height()), digitos);
    }
    QString lido;
    for (int i = 0; i < barras; ++i) {
        // Bar i starts at pixel 8 * i, and 2 more reaches its middle. Row 18 is near the foot,
        // where tall and short bars both have ink; row 2 is near the top, where only tall ones do.
        const int x = 8 * i + 2;
        const bool embaixo = qGray(img.pixel(x, 18)) < 128, emcima = qGray(img.pixel(x, 2)) < 128;
        EXPECT_TRUE(embaixo) << i;
        // The last bar has no gap after it: x + 4 would be 374, outside the image.
        if (i + 1 < barras) {
            EXPECT_FALSE(qGray(img.pixel(x + 4, 18)) < 128) << i; // the gap
        }
        lido += emcima ? QLatin1Char('|') : QLatin1Char('.');
    }
    // drawn by hand: frame, 8 8 0 1 0 0 0 0 3, frame
    EXPECT_EQ(lido, QStringLiteral("|"
                                   "|..|."
                                   "|..|."
                                   "||..."
                                   "...||"
                                   "||..."
                                   "||..."
                                   "||..."
                                   "||..."
                                   "..||."
                                   "|"));
    // Ties the drawing to BarrasPostNet too, so the two cannot drift apart unnoticed.
    EXPECT_EQ(lido, padrao);
}

TEST(MalaDiretaForm, ListedCustomersOnTheSheetWithTheWarning)
{
    App();
    test::TestDatabase::instance().emptyTables({"TB_CLI_END_CMPL", "TB_CLIENTE", "TB_CIDADE_SIS"});
    Exec(QStringLiteral(
        "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'FLORIANOPOLIS', 'SC')"));
    Exec(QStringLiteral(
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, CONTATO, END_TIPO, END_LOGRAD, END_NUMERO, "
        "END_BAIRRO, END_CEP, ID_CIDADE) values (1, 'ZECA', 'A', 'MARIA', 'RUA', 'DAS FLORES', '10', "
        "'CENTRO', '88010-000', 1)"));
    // ANA's CEP has five digits. She must still get a label, but with a warning and without bars.
    Exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_CEP, ID_CIDADE) values "
                        "(2, 'ANA', 'A', '89010', 1)"));
    // Installed before the form does any work, so that its messages are recorded for the checks
    // below.
    auto hook = test::RecordingMessageHook::install();
    TFormEtiquetaMalaDireta f(Conexao());
    f.setProperty("identificadores", QVariantList{1, 2});
    f.show();
    EXPECT_EQ(f.ComboBoxModelos->count(), 5);
    EXPECT_EQ(f.ComboBoxModelos->currentText(),
              QStringLiteral("50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas na folha) | 1"));
    // The limit follows the chosen sheet, which has 5 rows.
    EXPECT_EQ(f.SpinEditLinha->maximum(), 5);
    f.grab().save(QStringLiteral("screenshots/TFormEtiquetaMalaDireta.png"));
    platform::report::Report r;
    ASSERT_TRUE(f.montaRelatorio(r));
    ASSERT_EQ(hook->texts().size(), 1);
    // One message covers the run, with the customer's name on its own line at the end. ZECA's CEP
    // is complete, so he is not named.
    EXPECT_TRUE(hook->texts()[0].endsWith(QStringLiteral("\rANA")));
    ASSERT_TRUE(r.prepare());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("mala.pdf"));
    ASSERT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
    const QString texto = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("À ZECA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("A/C MARIA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RUA DAS FLORES, 10")));
    EXPECT_TRUE(texto.contains(QStringLiteral("88010-000 - FLORIANOPOLIS - SC")));
    EXPECT_TRUE(texto.contains(QStringLiteral("À ANA")));
    EXPECT_TRUE(testes::danfe::PaginaPng(
        pdf, 1, QDir(testes::danfe::PastaImagens()).filePath(QStringLiteral("etiquetas_mala_DEZ_1.png"))));
    // the bars: only the label with a CEP of eight digits has them
    int barras = 0;
    // The bars are the custom-drawn objects of the page, so counting that kind counts the labels
    // that have them: ZECA's alone.
    for (const auto &b : r.prepared().pages[0].bands)
        for (const auto &o : b.objects)
            if (o.kind == platform::report::ObjectKind::Custom)
                ++barras;
    EXPECT_EQ(barras, 1);

    // the additional text of the 10-label sheet in its size, alignment and colour
    f.edtObs->setText(QStringLiteral("PROMOÇÃO DE INVERNO"));
    f.SpinEditTamanho->setValue(11);
    f.cbxAlinhamento->setCurrentIndex(2);
    f.ColorBoxAdicional->setCurrentText(QStringLiteral("clRed"));
    // Setting the text of a combo box that cannot be edited does nothing when no entry matches.
    // Stopping here keeps a missing entry from showing up later as a wrong colour.
    ASSERT_EQ(f.ColorBoxAdicional->currentText(), QStringLiteral("clRed"));
    // A second, empty report is filled, so the objects counted below come from this run alone.
    platform::report::Report comTexto;
    ASSERT_TRUE(f.montaRelatorio(comTexto));
    ASSERT_TRUE(comTexto.prepare());
    int adicionais = 0;
    for (const auto &b : comTexto.prepared().pages[0].bands)
        for (const auto &o : b.objects)
            if (o.name == QLatin1String("mmObsPadrao")) {
                ++adicionais;
                EXPECT_EQ(o.text, QStringLiteral("PROMOÇÃO DE INVERNO"));
                EXPECT_EQ(o.style.color, QColor(Qt::red));
                EXPECT_EQ(o.style.fontSize, 11);
                EXPECT_EQ(o.hAlign, platform::report::HAlign::Center);
            }
    // One additional text for each of the two customers' labels; the unused places on the sheet
    // have none.
    EXPECT_EQ(adicionais, 2);
}
