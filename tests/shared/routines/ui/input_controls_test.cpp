/*
 * Drives the input helpers through real Qt events and checks what the widgets end up holding.
 * Typed keys go through QTest into a filtered edit, wheel events go through roda and are turned by
 * an application-wide filter into arrow keys, and EditTeclas records which keys got as far as a
 * widget. The hint tests follow a label whose life is tied to a control it is not a child of. The
 * wheel tests need the window shown, active and its edit focused before a wheel event is sent,
 * since the arrows go to the focused widget.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "dialogs_test_app.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/ui/input_controls.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::shared;

TEST(InputControls, KeyFiltersOnAnEdit)
{
    test::dialogsApp();
    QLineEdit decimal;
    // The filter sees the edit's text before the character goes in and may refuse it. Of
    // "12a,3,45" the letter, the second comma and the 5, a third decimal, are dropped, which
    // leaves "12,34".
    InstalaFiltroTecla(&decimal, [](const QLineEdit &e, QChar &t) { FiltraTeclaDecimal(e.text(), t, 2, 8); });
    QTest::keyClicks(&decimal, QStringLiteral("12a,3,45"));
    EXPECT_EQ(decimal.text(), QStringLiteral("12,34"));
    // Editing keys must still pass the filter, or a mistyped digit could not be removed.
    QTest::keyClick(&decimal, Qt::Key_Backspace);
    EXPECT_EQ(decimal.text(), QStringLiteral("12,3"));

    QLineEdit valor;
    // This filter takes the edit itself and not just its text, because the answer depends on the
    // cursor: a digit is refused after two decimals but accepted left of the comma.
    InstalaFiltroTecla(&valor, [](const QLineEdit &e, QChar &t) { FiltraTeclaValor(e, t, 2, true, false); });
    QTest::keyClicks(&valor, QStringLiteral("-1,234"));
    EXPECT_EQ(valor.text(), QStringLiteral("-1,23"));
    valor.setCursorPosition(2); // before the comma: digits still go in
    // Position 2 lies between the 1 and the comma. The 5 goes in there although both decimals are
    // filled, and the minus is refused because it is not at the start.
    QTest::keyClicks(&valor, QStringLiteral("5-"));
    EXPECT_EQ(valor.text(), QStringLiteral("-15,23"));
}

TEST(InputControls, ComboItemSearch)
{
    test::dialogsApp();
    QComboBox combo;
    combo.addItems({QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("PR")});
    // The first flag asks for the whole item text and the second for matching case. "C" therefore
    // finds nothing as a whole item, but as a part it finds "SC" at index 1.
    EXPECT_EQ(IndiceItemCombo(&combo, QStringLiteral("sc"), true, false), 1);
    EXPECT_EQ(IndiceItemCombo(&combo, QStringLiteral("C"), true, false), -1);
    EXPECT_EQ(IndiceItemCombo(&combo, QStringLiteral("C"), false, false), 1);
}

namespace {

// Records each key before QLineEdit handles it. A key swallowed by an event filter never gets to
// keyPressEvent, so its absence from the list shows that the filter stopped it.
class EditTeclas : public QLineEdit
{
public:
    QList<int> teclas;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        teclas << e->key();
        QLineEdit::keyPressEvent(e);
    }
};

void roda(QWidget *alvo, int delta)
{
    // The pixel delta is left empty and only the vertical angle delta is set; 120 is one notch of
    // an ordinary wheel. sendEvent passes through the application's event filters before it
    // returns, so the filter under test sees the event first.
    QWheelEvent e(QPointF(5, 5), alvo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &e);
}

} // namespace

TEST(InputControls, WheelBecomesArrowKeys)
{
    test::dialogsApp();
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *edit = new EditTeclas;
    auto *outro = new QLabel(QStringLiteral("x"));
    layout->addWidget(edit);
    layout->addWidget(outro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();

    RodaMouseParaSetas filtro;
    qApp->installEventFilter(&filtro);
    roda(outro, 120);  // away from the user
    roda(outro, -120); // towards the user
    // Runs before the filter is removed and the list is read, so that arrow keys which were queued
    // instead of sent directly are counted too.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&filtro);
    EXPECT_EQ(edit->teclas, (QList<int>{Qt::Key_Up, Qt::Key_Down}));

    roda(outro, 120); // uninstalled: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->teclas.size(), 2);
}

// The wheel filter of a form is on the application from its show to its hide.
TEST(InputControls, WheelBecomesArrowKeysWhileTheFormIsOpen)
{
    test::dialogsApp();
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *edit = new EditTeclas;
    auto *outro = new QLabel(QStringLiteral("x"));
    layout->addWidget(edit);
    layout->addWidget(outro);
    RodaMouseParaSetasEnquantoAberto(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    roda(outro, -120);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->teclas, QList<int>{Qt::Key_Down});

    // The wheel turn made while hidden must leave no trace, even later: after the second show the
    // list holds the first Down and one new Up, not two.
    janela.hide();
    roda(outro, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->teclas.size(), 1);

    janela.show();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    roda(outro, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->teclas, (QList<int>{Qt::Key_Down, Qt::Key_Up}));
}

// Only exactly Ctrl+Delete is kept from the grid.
TEST(InputControls, GridIgnoresCtrlDelete)
{
    test::dialogsApp();
    EditTeclas grade;
    InstalaIgnoraCtrlDelete(&grade);
    grade.show();
    // (the modifier keys themselves reach it as they are pressed)
    const auto deletes = [&grade] { return grade.teclas.count(int(Qt::Key_Delete)); };
    // The count is cumulative: 0 after Ctrl+Delete, 1 once Shift is held as well, 2 after a plain
    // Delete.
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes(), 0);
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(deletes(), 1);
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(deletes(), 2);
}

TEST(InputControls, HintUnderTheControl)
{
    test::dialogsApp();
    QWidget janela;
    janela.resize(300, 200);
    auto *edit = new QLineEdit(&janela);
    edit->setGeometry(20, 30, 150, 24);
    edit->setToolTip(QStringLiteral("Informe o CNPJ|Texto longo da barra de status"));
    janela.show();

    // Held in a QPointer because EscondeDicaControle frees the label; the pointer then turns null
    // by itself and a second call has nothing to act on.
    QPointer<QLabel> dica = MostraDicaControle(edit, 4, 2);
    ASSERT_TRUE(dica);
    // Only the part of the tooltip before the bar is shown.
    EXPECT_EQ(dica->text(), QStringLiteral("Informe o CNPJ"));
    EXPECT_TRUE(dica->isVisible());
    // Inside the control's window, not a window on top of every other one.
    EXPECT_FALSE(dica->isWindow());
    EXPECT_EQ(dica->parentWidget(), &janela);
    // The second offset is subtracted: x is 20 + 4 = 24, and y is 30 - 2 + 24 + 6 = 58, six pixels
    // under the edit's bottom edge before the offset.
    EXPECT_EQ(dica->geometry().topLeft(), QPoint(20 + 4, 30 - 2 + 24 + 6));
    EXPECT_GT(dica->width(), dica->fontMetrics().horizontalAdvance(dica->text()));
    EscondeDicaControle(dica);
    EXPECT_TRUE(dica.isNull());
    EscondeDicaControle(dica); // nothing to free
}

// A tip goes with its control: hidden with the window inside another that holds the control (a module's
// browse in the main window), shown again with it, and gone when that window is closed and freed; the host
// window keeps no tip alone.
TEST(InputControls, HintGoesWithItsControl)
{
    test::dialogsApp();
    QWidget principal;
    principal.resize(600, 400);
    auto *modulo = new QWidget(&principal);
    modulo->setGeometry(0, 60, 600, 340);
    auto *figura = new QLabel(modulo);
    figura->setGeometry(10, 10, 40, 40);
    figura->setToolTip(QStringLiteral("Clique aqui para a ajuda deste módulo"));
    principal.show();
    // The label's parent is the top-level window and not the module, so Qt's own parent and child
    // rules would neither hide nor free it with the module. The steps below check that the helper
    // does this itself.
    QPointer<QLabel> dica = MostraDicaControle(figura, 0, 0);
    ASSERT_TRUE(dica);
    EXPECT_EQ(dica->parentWidget(), &principal);
    EXPECT_TRUE(dica->isVisible());
    EXPECT_EQ(test::SobreposicoesJanela(&principal).join(u'\n').toStdString(), "");
    modulo->hide();
    EXPECT_FALSE(dica->isVisible());
    modulo->show();
    EXPECT_TRUE(dica->isVisible());
    delete modulo;
    // Delivers pending deleteLater requests by hand, as no event loop runs here. The check after
    // it accepts a tip that is either freed or merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dica.isNull() || !dica->isVisible());
    EXPECT_EQ(test::SobreposicoesJanela(&principal).join(u'\n').toStdString(), "");
}

TEST(InputControls, CursorPositionInsideTheForm)
{
    test::dialogsApp();
    QWidget form;
    form.setGeometry(100, 100, 300, 200);
    form.show();
    const QPoint origem = form.mapToGlobal(QPoint(0, 0));
    QCursor::setPos(origem + QPoint(10, 20));
    // Some platforms ignore setPos; the expectations below would then fail for a reason unrelated
    // to the function.
    if (QCursor::pos() != origem + QPoint(10, 20))
        GTEST_SKIP() << "the platform does not move the cursor";
    EXPECT_EQ(PosicaoCursorNoForm(&form), QPoint(10, 20));
    QCursor::setPos(origem + QPoint(-5, 20));
    // A cursor outside the form gives (-1, -1), whether it is left of it (x = -5) or below it (y =
    // 900 on a form 200 high).
    EXPECT_EQ(PosicaoCursorNoForm(&form), QPoint(-1, -1));
    QCursor::setPos(origem + QPoint(10, 900));
    EXPECT_EQ(PosicaoCursorNoForm(&form), QPoint(-1, -1));
}
