/*
 * Drives a TImageButton with real and simulated Qt events and checks the outcome from outside: the
 * picture FiguraAtual returns, the widget's size and how often the handlers ran. Each picture has
 * its own fill colour, so one pixel from the centre tells which picture the button is in. The
 * ImageButton fixture supplies a shown window with a blue button whose clicks are counted, while
 * the layout test and the on-demand cases make buttons of their own. The QApplication must exist
 * before the first widget or pixmap, so aplicacao() runs ahead of both.
 */
#include "platform/ui/image_button.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

using tavil::platform::ui::TImageButton;

namespace {

// Builds the application on the first call and hands the same one to later tests, as Qt allows one
// instance at a time. It is held by pointer and not deleted, so no destructor runs for it at exit.
QApplication &aplicacao()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static, not locals that end with the call.
    static int argc = 1;
    static char nome[] = "test_platform_ui_image_button";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// A picture of one colour with a bottom-left pixel of another (the transparent colour).
QPixmap figura(int largura, int altura, Qt::GlobalColor cor)
{
    QPixmap p(largura, altura);
    p.fill(cor);
    QPainter pintor(&p);
    pintor.setPen(Qt::magenta);
    pintor.drawPoint(0, altura - 1);
    return p;
}

// In a 40 by 40 picture this reads (20, 20), far from the marker pixel that figura puts at (0,
// 39). The colours it is compared with have alpha 255, so a match also means the centre is opaque.
QRgb corNoCentro(const QPixmap &p)
{
    return p.toImage().pixel(p.width() / 2, p.height() / 2);
}

class ImageButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        aplicacao();
        janela = std::make_unique<QWidget>();
        janela->resize(300, 300);
        // The window owns the button as its child: destroying janela deletes it, and botao must
        // not be deleted separately.
        botao = new TImageButton(janela.get());
        botao->move(10, 10);
        botao->setBitmap(figura(40, 40, Qt::blue));
        botao->OnClick = [this] { ++cliques; };
        janela->show();
    }
    std::unique_ptr<QWidget> janela;
    TImageButton *botao = nullptr;
    int cliques = 0;
};

} // namespace

TEST_F(ImageButton, TakesThePictureSizeAndDrawsTheBottomLeftColourTransparent)
{
    EXPECT_EQ(botao->size(), QSize(40, 40));
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::blue).rgb());
    // The mask is a one-bit image in which 0 is transparent and 1 is drawn. It is null when the
    // pixmap has no transparency, so that is ruled out before pixels are read.
    const QBitmap mascara = botao->Bitmap().mask();
    ASSERT_FALSE(mascara.isNull());
    EXPECT_EQ(mascara.toImage().pixelIndex(0, 39), 0); // transparent
    EXPECT_EQ(mascara.toImage().pixelIndex(5, 5), 1);
}

// A row of buttons in a layout (the main window's button panel) gives each button its picture's size.
TEST(ImageButtonLayout, ALayoutGivesEachButtonItsPictureSize)
{
    aplicacao();
    QWidget painel;
    auto *linha = new QHBoxLayout(&painel);
    auto *semFigura = new TImageButton(&painel);
    auto *comFigura = new TImageButton(&painel);
    comFigura->setBitmap(figura(72, 64, Qt::blue));
    linha->addWidget(semFigura);
    linha->addWidget(comFigura);
    // The stretch takes up the rest of the 400 pixel width, leaving the layout no reason to spread
    // it over the buttons.
    linha->addStretch();
    painel.resize(400, 100);
    painel.show();
    // Lets the pending show and layout events run before the sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(comFigura->size(), QSize(72, 64));
    EXPECT_EQ(semFigura->size(), QSize(50, 50));
}

TEST_F(ImageButton, DisabledShowsItsDisabledPictureAtItsSizeOrElseItsCurrentOne)
{
    botao->setEnabled(false);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::blue).rgb());
    botao->setBitmapDisabled(figura(30, 20, Qt::gray));
    // The gray picture was given while the button was already disabled; going through enabled
    // makes the check follow a fresh change into the disabled state.
    botao->setEnabled(true);
    botao->setEnabled(false);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::gray).rgb());
    EXPECT_EQ(botao->size(), QSize(30, 20));
}

TEST_F(ImageButton, PointerOverPressAndReleaseChangeThePicture)
{
    // without an over picture the normal one stays
    QTest::mouseMove(botao, QPoint(5, 5));
    // The event is sent by hand, so the check does not hang on where the platform puts the real
    // pointer. Point (5, 5) in the button is (15, 15) in the window, as the button sits at (10,
    // 10).
    QEnterEvent entra(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(botao, &entra);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::blue).rgb());

    botao->setBitmapOver(figura(40, 40, Qt::yellow));
    botao->setBitmapDown(figura(40, 40, Qt::red));
    botao->setBitmapUp(figura(40, 40, Qt::green));
    QApplication::sendEvent(botao, &entra);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::yellow).rgb());
    QTest::mousePress(botao, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::red).rgb());
    QTest::mouseRelease(botao, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::green).rgb());
    EXPECT_EQ(cliques, 1);

    // released outside: the normal picture, and no click
    QTest::mousePress(botao, Qt::LeftButton, {}, QPoint(5, 5));
    // (200, 200) is outside the 40 by 40 button, yet the release still goes to it, as Qt sends the
    // release to the widget that was pressed. The count stays at the 1 left by the earlier click.
    QTest::mouseRelease(botao, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::blue).rgb());
    EXPECT_EQ(cliques, 1);

    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(botao, &sai);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::blue).rgb());
}

TEST_F(ImageButton, ADisabledButtonCallsNoHandlerAndEnterLeaveHandlersAreNotCalled)
{
    int entradas = 0;
    botao->OnMouseEnter = [&] { ++entradas; };
    botao->OnMouseLeave = [&] { ++entradas; };
    botao->setEnabled(false);
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(5, 5));
    botao->Click();
    EXPECT_EQ(cliques, 0);
    botao->setEnabled(true);
    QEnterEvent entra(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(botao, &entra);
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(5, 5));
    botao->Click();
    // One from the simulated mouse click and one from Click(); the same two calls made while
    // disabled added nothing.
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(entradas, 0);
}

// Pictures given on demand are made once, when first wanted: the pointer entering, a press, the button
// disabled or a picture read; a picture set before then is not drawn over by them.
TEST_F(ImageButton, PicturesOnDemandAreMadeOnceWhenFirstWanted)
{
    int feitas = 0;
    // The maker uses the same setters that can themselves set it off, as the last part of this
    // test shows, so a count of 1 also means these nested calls do not start it again.
    const auto faz = [&feitas](TImageButton &b) {
        ++feitas;
        b.setBitmapOver(figura(40, 40, Qt::yellow));
        b.setBitmapDown(figura(40, 40, Qt::red));
        b.setBitmapUp(figura(40, 40, Qt::green));
        b.setBitmapDisabled(figura(40, 40, Qt::gray));
    };
    QEnterEvent entra(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    // quer is the first act that needs the extra pictures, and mostrada the centre colour expected
    // right after it. Reading a picture makes them all but leaves the blue one showing.
    struct Caso
    {
        const char *nome;
        std::function<void(TImageButton &)> quer;
        QRgb mostrada;
    };
    const Caso casos[] = {
        {"pointer enters", [&entra](TImageButton &b) { QApplication::sendEvent(&b, &entra); },
         QColor(Qt::yellow).rgb()},
        {"pressed", [](TImageButton &b) { QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5)); },
         QColor(Qt::red).rgb()},
        {"disabled", [](TImageButton &b) { b.setEnabled(false); }, QColor(Qt::gray).rgb()},
        {"picture read", [](TImageButton &b) { b.BitmapOver(); }, QColor(Qt::blue).rgb()},
    };
    for (const Caso &c : casos) {
        feitas = 0;
        // away from the pointer, which would enter it when it shows
        QTest::mouseMove(janela.get(), QPoint(295, 5));
        // A new button for each case, since the pictures are made once per button and a used one
        // could not show the first demand again.
        auto *b = new TImageButton(janela.get());
        b->move(100, 100);
        b->setBitmap(figura(40, 40, Qt::blue));
        b->setBitmapsOnDemand(faz);
        b->show();
        QApplication::processEvents();
        EXPECT_EQ(feitas, 0) << c.nome; // shown in its normal picture only
        EXPECT_EQ(corNoCentro(b->FiguraAtual()), QColor(Qt::blue).rgb()) << c.nome;
        c.quer(*b);
        EXPECT_EQ(feitas, 1) << c.nome;
        EXPECT_EQ(corNoCentro(b->FiguraAtual()), c.mostrada) << c.nome;
        b->BitmapDown();
        EXPECT_EQ(feitas, 1) << c.nome;
        delete b;
    }

    // set before they were made: the pictures are made first, the one set stays
    feitas = 0;
    botao->setBitmapsOnDemand(faz);
    // The maker runs inside this call and sets yellow, then cyan replaces it. The down picture
    // stays the maker's red.
    botao->setBitmapOver(figura(40, 40, Qt::cyan));
    EXPECT_EQ(feitas, 1);
    QApplication::sendEvent(botao, &entra);
    EXPECT_EQ(corNoCentro(botao->FiguraAtual()), QColor(Qt::cyan).rgb());
    EXPECT_EQ(corNoCentro(botao->BitmapDown()), QColor(Qt::red).rgb());
}
