/*
 * Exercises the wait popup, the picture helpers and the form styling. MostraAguarde is driven by
 * repeated calls: the first creates the popup at 0, each later one moves the bar by one, and the
 * call after a full bar frees it and returns null. uFuncoesKv and KvFuncoes30 each keep a
 * FormAguarde reference that outlives a single test, so the fixture clears up after each one. The
 * last two tests use no popup and compare pixels, colour numbers, palettes and fonts.
 */
#include "shared/routines/ui/wait_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

class WaitPopup : public ::testing::Test
{
protected:
    // Qt needs its application object before any widget is made.
    void SetUp() override { test::formsApp(); }
    void TearDown() override
    {
        // Both releases also run when a test has already freed its popup. One left behind would be
        // advanced by the next test's first call instead of starting at 0.
        FechaAguarde();
        LiberaComponente(KvFuncoes30::FormAguarde);
    }
};

} // namespace

TEST_F(WaitPopup, ShowsProgressDuringALongLoopWithoutFreezingTheWindow)
{
    const int total = 500;
    TFormAguarde *popup = uFuncoesKv::MostraAguarde(total, "Por favor, aguarde...", true, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(popup->lProgresso->text(), "Lidos 0 de um total de 500 registros...");

    // a timer of the window keeps firing while the loop runs: the loop hands the events over
    int ticks = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++ticks; });
    // A zero interval fires whenever the event loop gets a turn, so ticks grows only if the loop
    // below lets events through.
    relogio.start(0);
    int repinturas = 0;
    for (int i = 1; i <= total; ++i) {
        popup = uFuncoesKv::MostraAguarde(total, QString(), true, false);
        ASSERT_NE(popup, nullptr);
        if (i == 250) {
            EXPECT_EQ(popup->Progresso->value(), 250);
            EXPECT_EQ(popup->lProgresso->text(), "Lidos 250 de um total de 500 registros...");
            test::saveScreenshot(popup, "MostraAguarde");
            // Noted inside the loop, so it counts only ticks fired while the work was still
            // running.
            repinturas = ticks;
        }
    }
    EXPECT_GE(repinturas, 4); // events handled at 50, 100, 150, 200, 250
    // One pass every 50 steps makes ten over the 500.
    EXPECT_GE(ticks, 10);
    // the popup refuses to be closed; the call after a full bar frees it
    EXPECT_FALSE(popup->close());
    EXPECT_TRUE(popup->isVisible());
    // One call opened the popup and 500 filled the bar; this is the 502nd.
    EXPECT_EQ(uFuncoesKv::MostraAguarde(total, QString(), true, false), nullptr);
    EXPECT_TRUE(uFuncoesKv::FormAguarde.isNull());
}

TEST_F(WaitPopup, ThreeRecordsAdvanceAndCloseOnTheFourthStep)
{
    TFormAguarde *primeiro = uFuncoesKv::MostraAguarde(3, "Lendo", true, false);
    ASSERT_NE(primeiro, nullptr);
    // QFont::family() gives the family asked for, so this holds even where Arial is not installed.
    EXPECT_EQ(primeiro->font().family(), QStringLiteral("Arial")); // Arial 9 bold
    EXPECT_EQ(primeiro->font().pointSize(), 9);
    EXPECT_TRUE(primeiro->lblProgresso->font().bold());
    for (int i = 1; i <= 3; ++i) {
        TFormAguarde *p = uFuncoesKv::MostraAguarde(3, "Lendo", true, false);
        ASSERT_NE(p, nullptr);
        // The third step fills the bar, yet the popup is still there; only the next call removes
        // it.
        EXPECT_EQ(p->Progresso->value(), i);
    }
    EXPECT_EQ(uFuncoesKv::MostraAguarde(3, "Lendo", true, false), nullptr);
}

TEST_F(WaitPopup, WithoutProgressStepsChangeNothingAndTheSecondReferenceKeepsThePopup)
{
    TFormAguarde *p = uFuncoesKv::MostraAguarde(0, "Por favor, aguarde...", false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Progresso, nullptr);
    // Without a bar a further call returns the same popup, and its empty text leaves the message
    // as it was.
    EXPECT_EQ(uFuncoesKv::MostraAguarde(0, QString(), false, false), p);
    EXPECT_EQ(p->lblProgresso->text(), "Por favor, aguarde...");
    // No bar fills up here to end the popup, so it has to be closed explicitly.
    FechaAguarde();

    KvFuncoes30::MostraAguarde(0, "Por favor, aguarde...", false, false);
    EXPECT_FALSE(KvFuncoes30::FormAguarde.isNull());
    EXPECT_TRUE(uFuncoesKv::FormAguarde.isNull());
    // Frees the popup and also clears the reference passed in.
    LiberaComponente(KvFuncoes30::FormAguarde);
    EXPECT_TRUE(KvFuncoes30::FormAguarde.isNull());
}

TEST(PictureHelpers, ColoursAndSmoothing)
{
    int r = 0, g = 0, b = 0;
    // Red sits in the lowest byte, so FF0000 gives 255 and not 16711680.
    EXPECT_EQ(CorHtmlParaCor("FF0000"), 255);
    // 51 + 26112 + 10027008 = 10053171; the optional pointers receive the separate parts.
    EXPECT_EQ(CorHtmlParaCor("336699", &r, &g, &b), 0x33 + 0x66 * 256 + 0x99 * 65536);
    EXPECT_EQ(g, 0x66);

    QImage img(3, 3, QImage::Format_RGB888);
    img.fill(Qt::black);
    // The only lit pixel among nine: the mean over the 3x3 block is 90/9, 9/9 and 18/9, hence (10,
    // 1, 2) at the centre. Border pixels are copied unchanged.
    img.setPixelColor(0, 0, QColor(90, 9, 18));
    QImage out;
    SuavizaBitmap(img, out);
    EXPECT_EQ(out.pixelColor(1, 1), QColor(10, 1, 2)); // the only computed pixel
    EXPECT_EQ(out.pixelColor(0, 0), QColor(90, 9, 18));
    // Two columns leave no inner pixel to compute; the output, still 3x3 from before, must take
    // the new size all the same.
    QImage estreita(2, 5, QImage::Format_RGB888);
    estreita.fill(Qt::white);
    SuavizaBitmap(estreita, out);
    EXPECT_EQ(out.size(), estreita.size());
    // Works in place and does not keep the proportions: 3x3 becomes 6x4.
    RedimensionaBitmap(img, 6, 4);
    EXPECT_EQ(img.size(), QSize(6, 4));
}

TEST(FormStyling, LabelsButtonsAndGridsTurnDarkGreyAndTheRestKeepsItsLook)
{
    test::formsApp();
    const QColor escuro(0x33, 0x33, 0x33);
    const QColor cinza = platform::ui::colorFromTColor(platform::ui::clGray);
    QWidget janela;
    auto *caixa = new QGroupBox(QStringLiteral("Caixa"), &janela);
    auto *rotulo = new QLabel(QStringLiteral("Nome:"), caixa); // nested: styled too
    auto *rotuloCinza = new QLabel(QStringLiteral("Obs:"), &janela);
    auto *rotuloVermelho = new QLabel(QStringLiteral("Atenção"), &janela);
    // Grey counts as a default look and is darkened, while red stands for a colour chosen on
    // purpose: it stays, and only the font changes.
    for (auto [l, cor] : {std::pair{rotuloCinza, cinza}, std::pair{rotuloVermelho, QColor(Qt::red)}}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    auto *botao = new QPushButton(QStringLiteral("OK"), &janela);
    auto *marca = new QCheckBox(QStringLiteral("Ativo"), &janela);
    auto *opcao = new QRadioButton(QStringLiteral("Todos"), caixa);
    auto *grade = new platform::ui::DBGrid(&janela);
    // Taken before the styling. The radio button is compared with these values too, since both
    // start from the application's defaults.
    const QColor textoMarca = marca->palette().color(QPalette::WindowText);
    const QColor botaoMarca = marca->palette().color(QPalette::ButtonText);
    const QFont fonteMarca = marca->font();

    AplicaEstiloFormulario(&janela);

    for (QLabel *l : {rotulo, rotuloCinza}) {
        EXPECT_EQ(l->palette().color(QPalette::WindowText), escuro) << l->text().toStdString();
        EXPECT_EQ(l->font().family(), QStringLiteral("Arial"));
    }
    EXPECT_EQ(rotuloVermelho->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(rotuloVermelho->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(botao->palette().color(QPalette::ButtonText), escuro);
    EXPECT_EQ(grade->palette().color(QPalette::Text), escuro);
    // The header is a widget with its own palette, so it is checked apart from the grid's cells.
    EXPECT_EQ(grade->horizontalHeader()->palette().color(QPalette::ButtonText), escuro);
    // check boxes and radio buttons keep their colours and font
    for (QAbstractButton *b :
         {static_cast<QAbstractButton *>(marca), static_cast<QAbstractButton *>(opcao)}) {
        EXPECT_EQ(b->palette().color(QPalette::WindowText), textoMarca) << b->text().toStdString();
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), botaoMarca) << b->text().toStdString();
        EXPECT_EQ(b->font(), fonteMarca);
    }
    // a second styling changes nothing more
    AplicaEstiloFormulario(&janela);
    EXPECT_EQ(rotuloVermelho->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), escuro);
}
