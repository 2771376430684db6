#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs_test_app.h"
#include "shared/routines/ui/padrao_cfe.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using shared::TFormPadraoCFe;

namespace {

// A dialog of the point of sale as the derived ones are made: a caption and a size of its own.
class DialogoDerivado : public TFormPadraoCFe
{
public:
    explicit DialogoDerivado(const QString &titulo, int largura = 570, int altura = 328)
    {
        setWindowTitle(titulo);
        resize(largura, altura);
    }
};

template <class T> T *filho(QWidget &w, const char *nome)
{
    return w.findChild<T *>(QString::fromLatin1(nome));
}

TEST(PadraoCFe, TituloDesenhadoNoTamanhoPadrao)
{
    test::dialogsApp();
    TFormPadraoCFe base;
    EXPECT_EQ(base.size(), QSize(570, 328));
    EXPECT_EQ(base.windowTitle(), QStringLiteral("Título"));
    EXPECT_FALSE(base.bLayoutPadrao);
    EXPECT_EQ(base.MargemDireita, 0);

    DialogoDerivado d(QStringLiteral("Abertura de Caixa"));
    d.show();
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    auto *titulo = filho<QLabel>(d, "lbTitulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->isVisible());
    EXPECT_EQ(titulo->text(), QStringLiteral("Abertura de Caixa"));
    EXPECT_EQ(titulo->geometry(), QRect(0, 0, 525, 40));
    EXPECT_EQ(filho<QFrame>(d, "shFundoTitulo")->geometry(), QRect(0, 0, 570, 40));
    // the contour below the title bar, the close box under the whole "X": nothing drawn over anything
    EXPECT_EQ(filho<QFrame>(d, "shContorno")->geometry(), QRect(0, 40, 570, 288));
    EXPECT_EQ(filho<QLabel>(d, "lbFechar")->geometry().right() + 1, 570);
    EXPECT_EQ(filho<QFrame>(d, "shFechar")->x(), filho<QLabel>(d, "lbFechar")->x());
    EXPECT_TRUE(filho<QFrame>(d, "shFechar")->geometry().contains(filho<QLabel>(d, "lbFechar")->geometry()));
    EXPECT_EQ(tavil::test::SobreposicoesJanela(&d), QStringList());
    EXPECT_EQ(filho<QPushButton>(d, "btnOk")->text(), QStringLiteral("F3 - OK"));
    EXPECT_EQ(filho<QPushButton>(d, "btnSair")->text(), QStringLiteral("ESC - Sair"));
    EXPECT_FALSE(filho<QPushButton>(d, "btnOk")->icon().isNull());
    // The back office never sets the colours: black line and fill.
    EXPECT_TRUE(filho<QFrame>(d, "shFundoTitulo")->styleSheet().contains(QStringLiteral("#000000")));
    test::saveScreenshot(&d, QStringLiteral("padrao_cfe"));
}

TEST(PadraoCFe, LarguraEMargemDireita)
{
    test::dialogsApp();
    struct Caso
    {
        int largura, margem, larguraTitulo, direitaFechar;
    };
    for (const Caso &c : {Caso{400, 0, 355, 400}, Caso{400, 10, 355, 390}, Caso{462, 0, 417, 462}}) {
        DialogoDerivado d(QStringLiteral("Caixa"), c.largura, 259);
        d.MargemDireita = c.margem;
        d.show();
        EXPECT_EQ(filho<QLabel>(d, "lbTitulo")->width(), c.larguraTitulo) << c.largura;
        EXPECT_EQ(filho<QLabel>(d, "lbFechar")->geometry().right() + 1, c.direitaFechar) << c.margem;
    }
}

TEST(PadraoCFe, LayoutPadraoUsaMolduraDoSistema)
{
    test::dialogsApp();
    DialogoDerivado d(QStringLiteral("Série"));
    d.bLayoutPadrao = true;
    d.show();
    EXPECT_FALSE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    for (const char *nome : {"lbTitulo", "lbFechar", "shContorno", "shFundoTitulo", "shFechar"})
        EXPECT_FALSE(filho<QWidget>(d, nome)->isVisible()) << nome;
    EXPECT_TRUE(filho<QPushButton>(d, "btnOk")->isVisible());
}

TEST(PadraoCFe, FecharEArrastarPeloTitulo)
{
    test::dialogsApp();
    DialogoDerivado d(QStringLiteral("Caixa"));
    d.show();
    d.move(100, 100);
    const QPoint antes = d.pos();
    auto *titulo = filho<QLabel>(d, "lbTitulo");
    QTest::mousePress(titulo, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseMove(titulo, QPoint(80, 30));
    QTest::mouseRelease(titulo, Qt::LeftButton, {}, QPoint(80, 30));
    EXPECT_NE(d.pos(), antes);
    QTest::mouseClick(filho<QLabel>(d, "lbFechar"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

} // namespace

// The two buttons hold their texts whole with their glyphs, the longer texts the point of sale's dialogs
// give them too ("ESC - Cancelar", "F3 - Confirmar"): the buttons widen to the left, nothing drawn over
// anything, the right margin kept.
TEST(PadraoCFe, BotoesComTextosLongosCabemNaJanela)
{
    test::dialogsApp();
    for (const auto &[ok, sair] :
         {std::pair{"F3 - OK", "ESC - Sair"}, std::pair{"F3 - Confirmar", "ESC - Sair"},
          std::pair{"F3 - Confirmar", "ESC - Cancelar"}}) {
        SCOPED_TRACE(std::string(ok) + " / " + sair);
        DialogoDerivado d(QStringLiteral("Contingência"), 520, 190);
        auto *btnOk = filho<QPushButton>(d, "btnOk");
        auto *btnSair = filho<QPushButton>(d, "btnSair");
        btnOk->setText(QString::fromUtf8(ok));
        btnSair->setText(QString::fromUtf8(sair));
        // as the contingency window places them: "Sair" on the left, "Confirmar" at the right edge
        btnSair->move(d.width() - 2 * 105 - 24, d.height() - 29 - 14);
        btnOk->move(d.width() - 105 - 16, d.height() - 29 - 14);
        d.show();
        EXPECT_EQ(tavil::test::SobreposicoesJanela(&d).join(u'\n').toStdString(), "");
        EXPECT_EQ(btnOk->geometry().right() + 1, d.width() - 16);
        EXPECT_LT(btnSair->geometry().right(), btnOk->x());
        EXPECT_EQ(btnOk->x() - btnSair->geometry().right() - 1, 8);
    }
}
