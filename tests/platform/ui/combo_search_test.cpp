#include "platform/ui/combo_search.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = qobject_cast<QApplication *>(QCoreApplication::instance())
                                 ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
    return *a;
}

} // namespace

TEST(EspacoNaBuscaDoCombo, ASpaceTypedIsPartOfTheSearchAndOpensNoList)
{
    app();
    QComboBox municipio;
    // (the test's keys are ASCII ones)
    municipio.addItems({QStringLiteral("Santos"), QStringLiteral("Sao Jose"), QStringLiteral("Sao Paulo"),
                        QStringLiteral("Sao Pedro")});
    tavil::platform::ui::EspacoNaBuscaDoCombo(&municipio);
    municipio.show();
    municipio.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&municipio));
    QTest::keyClicks(&municipio, QStringLiteral("Sao Pa"));
    EXPECT_EQ(municipio.currentText(), QStringLiteral("Sao Paulo"));
    EXPECT_FALSE(municipio.view()->isVisible());
    // the list still opens from the keyboard
    QTest::keyClick(&municipio, Qt::Key_F4);
    EXPECT_TRUE(municipio.view()->isVisible());
    municipio.hidePopup();
}

// A letter the chosen item already begins with keeps it (the plain combo moves on to the next item with that
// letter); the first letters typed in a row choose; letters no item begins with change nothing.
TEST(BuscaPeloInicioNoCombo, AStrayKeyKeepsTheChoiceAndTheFirstLettersChoose)
{
    app();
    const int intervalo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000); // the letters of one search, however slow the machine
    QComboBox tipo;
    tipo.addItems({QStringLiteral("00 - MERCADORIA PARA REVENDA"), QStringLiteral("01 - MATERIA-PRIMA"),
                   QStringLiteral("02 - EMBALAGEM"), QStringLiteral("09 - SERVICOS")});
    tavil::platform::ui::BuscaPeloInicioNoCombo(&tipo);
    QStringList ativados;
    QObject::connect(&tipo, &QComboBox::activated, &tipo, [&](int i) { ativados << tipo.itemText(i); });
    tipo.show();
    tipo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tipo));
    QTest::keyClick(&tipo, Qt::Key_0);
    EXPECT_EQ(tipo.currentIndex(), 0);
    QTest::keyClick(&tipo, Qt::Key_X);
    EXPECT_EQ(tipo.currentIndex(), 0);
    EXPECT_TRUE(ativados.isEmpty());
    // a new search: "09"
    tipo.clearFocus();
    tipo.setFocus();
    QTest::keyClicks(&tipo, QStringLiteral("09"));
    EXPECT_EQ(tipo.currentText(), QStringLiteral("09 - SERVICOS"));
    EXPECT_EQ(ativados, QStringList{QStringLiteral("09 - SERVICOS")});
    QApplication::setKeyboardInputInterval(intervalo);
}
