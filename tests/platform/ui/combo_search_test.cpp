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
