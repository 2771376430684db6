/*
 * Checks the fixed numeric form, 11 characters wide with a decimal comma, first through the two
 * conversion functions and then through the TKvNumEdit control. The last test types into a focused
 * field and moves the focus to a second one before reading the text.
 */
#include "platform/ui/kv_num_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace tavil::platform::ui;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "test_platform_ui_kv_num_edit";
    static char *argv[] = {name, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

} // namespace

TEST(KvNumEdit, NumberToTextAndBack)
{
    EXPECT_EQ(FormataTextoNumerico(1234.5, 11, 2), "    1234,50");
    EXPECT_EQ(FormataTextoNumerico(1234.567, 11, 2), "    1234,57");
    // With no decimals the fraction is cut, not rounded: 7.9 gives 7 and -7.9 gives -7, whereas
    // two decimals round 1234.567 to 1234,57.
    EXPECT_EQ(FormataTextoNumerico(7.9, 11, 0), "          7");
    EXPECT_EQ(FormataTextoNumerico(-7.9, 11, 0), "         -7");
    struct Caso
    {
        const char *texto;
        double valor;
    };
    const Caso casos[] = {{"   ", 0},  {"-", 0},     {",", 0},      {"1.234,56", 1234.56},
                          {"--5", -5}, {",-5", 0.5}, {"12-3", 123}, {"  1.234,5", 1234.5}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(LeTextoNumerico(c.texto), c.valor);
    }
}

TEST(KvNumEdit, ControlKeepsTheFixedForm)
{
    app();
    TKvNumEdit e;
    EXPECT_EQ(e.text(), "       0,00");
    e.setNumericValue(1234.5);
    e.setDecimals(4);
    EXPECT_EQ(e.text(), "  1234,5000");
    e.Clear();
    EXPECT_EQ(e.text(), "     0,0000");
    EXPECT_DOUBLE_EQ(e.NumericValue(), 0);
}

TEST(KvNumEdit, FirstKeyAfterEnteringReplacesTheNumber)
{
    app();
    QWidget janela;
    auto *e = new TKvNumEdit(&janela);
    auto *outro = new TKvNumEdit(&janela);
    outro->move(0, 40);
    e->setNumericValue(1234.5);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Focus takes effect only in an active window, so the test stops here if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    e->setFocus();
    QTest::keyClicks(e, "5");
    outro->setFocus();
    EXPECT_EQ(e->text(), "       5,00");
    e->setFocus();
    // The typed dot serves as the decimal comma and the x is dropped, so 2.5x ends as 2,50 once
    // the focus leaves.
    QTest::keyClicks(e, "2.5x");
    outro->setFocus();
    EXPECT_EQ(e->text(), "       2,50");
}
