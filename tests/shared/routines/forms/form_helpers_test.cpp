/*
 * Exercises the form helper functions against real Qt widgets and a small in-memory dataset. The
 * fixture builds three rows and a data source before each test, so a test may sort, edit or cancel
 * without affecting the next. Helpers are called directly with a grid, cell or control, and the
 * checks read back the state they leave: titles, row order, brushes, palettes, focus policy, modal
 * results. Since widgets need an application object, SetUp asks for it before anything else.
 */
#include "shared/routines/ui/form_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "platform/ui/modal_result.h"

using namespace tavil;
using namespace tavil::shared;
using namespace tavil::platform;
using namespace tavil::platform::ui;

namespace {

class FormHelpers : public ::testing::Test
{
protected:
    dataset::ClientDataSet cds;
    dataset::DataSource ds;

    void SetUp() override
    {
        test::formsApp();
        cds.addField("CODIGO", ftInteger);
        cds.addField("DESCRICAO", ftString, 20);
        cds.addField("OBS", ftMemo);
        auto &calc = cds.addField("CALC", ftInteger);
        calc.setFieldKind(dataset::FieldKind::Calculated);
        cds.createDataSet();
        for (int i = 1; i <= 3; ++i) {
            cds.append();
            cds.fieldByName("CODIGO").setAsInteger(i);
            // Descriptions run against the codes: code 1 gets "Item 3" and code 3 gets "Item 1".
            // Sorting by one column therefore reverses the order of the other, which makes a sort
            // visible.
            cds.fieldByName("DESCRICAO").setAsString(QStringLiteral("Item %1").arg(4 - i));
            cds.post();
        }
        cds.first();
        ds.setDataSet(&cds);
    }
};

} // namespace

TEST_F(FormHelpers, SortingByTitleClicks)
{
    DBGrid grade;
    grade.setDataSource(&ds);
    grade.setColumns({{"CODIGO", "Código", 0, true},
                      {"DESCRICAO", "Descrição", 0, true},
                      {"OBS", "Obs", 0, true},
                      {"CALC", "Calc", 0, true}});
    // Lists the codes (dataset column 0) in the current row order, whichever grid column was
    // sorted.
    auto ordem = [&] {
        QStringList out;
        for (int r = 0; r < cds.recordCount(); ++r)
            out << cds.valueAt(r, 0).toString();
        return out;
    };
    // The first click sorts ascending: "Item 1" belongs to code 3, so the codes read 3, 2, 1.
    // Clicking the same title again flips both the mark and the order.
    OrdenaGridPelaColuna(&grade, 1, true);
    EXPECT_EQ(grade.columnTitle(1), "»Descrição");
    EXPECT_EQ(ordem(), (QStringList{"3", "2", "1"}));
    OrdenaGridPelaColuna(&grade, 1, true);
    EXPECT_EQ(grade.columnTitle(1), "«Descrição");
    EXPECT_EQ(ordem(), (QStringList{"1", "2", "3"}));
    // Moving to another column starts ascending again and takes the mark off the previous title,
    // so one title at a time carries it.
    OrdenaGridPelaColuna(&grade, 0, true);
    EXPECT_EQ(grade.columnTitle(0), "»Código");
    EXPECT_EQ(grade.columnTitle(1), "Descrição");
    // memo and calculated columns change neither order nor titles
    OrdenaGridPelaColuna(&grade, 2, true);
    OrdenaGridPelaColuna(&grade, 3, true);
    EXPECT_EQ(grade.columnTitle(0), "»Código");
    EXPECT_EQ(grade.columnTitle(2), "Obs");
    EXPECT_EQ(grade.columnTitle(3), "Calc");
}

TEST_F(FormHelpers, ZebraStripes)
{
    DBGrid grade;
    grade.setDataSource(&ds);
    const QColor tom = colorFromTColor(15987689);
    for (int rec = 1; rec <= 3; ++rec) {
        GridCell c;
        c.recNo = rec;
        DesenhaGradeZebrada(&grade, c, 0);
        // Odd records get the stripe and even ones do not: 1 and 3 match, 2 must not. The isValid
        // test keeps an unset brush from counting as a colour.
        EXPECT_EQ(c.brush.isValid() && c.brush == tom, rec % 2 == 1) << rec;
    }
    GridCell selecionada;
    selecionada.recNo = 1;
    selecionada.selected = true;
    selecionada.gridFocused = true;
    // Record 1 would be striped, but selection in a focused grid wins: bold text and a different
    // brush.
    DesenhaGradeZebrada(&grade, selecionada, 0);
    EXPECT_TRUE(selecionada.bold);
    EXPECT_NE(selecionada.brush, tom);
    GridCell amarela;
    amarela.recNo = 1;
    amarela.brush = colorFromTColor(clYellow);
    // A brush already set by the caller survives, even on an odd record.
    DesenhaGradeZebrada(&grade, amarela, 0);
    EXPECT_EQ(amarela.brush, colorFromTColor(clYellow));
    GridCell vazia;
    vazia.datasetEmpty = true;
    // With an empty dataset the third argument becomes the cell's colour and the value is not
    // drawn. TColor keeps red in its low byte, so 255 comes out as pure red.
    DesenhaGradeZebrada(&grade, vazia, 255);
    EXPECT_EQ(vazia.brush, QColor(255, 0, 0));
    EXPECT_FALSE(vazia.drawValue);
}

TEST_F(FormHelpers, EnablingAndDisablingControls)
{
    QWidget janela;
    auto *edit = new QLineEdit("texto", &janela);
    auto *dbedit = new TKvDBEdit(&janela);
    dbedit->setDataSource(&ds);
    dbedit->setDataField("DESCRICAO");
    auto *check = new QCheckBox(&janela);
    check->setChecked(true);
    auto *lista = new QListWidget(&janela);

    // A line edit is made read-only instead of disabled, and the third argument clears it.
    // ClickFocus takes it out of the Tab order while a mouse click can still enter it.
    HabilitaControle(false, edit, true);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    HabilitaControle(true, edit, false, 0xFFFFFF);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);

    // Clearing a data-bound edit writes through to its field, so the row is put in edit state
    // first and the change is cancelled afterwards.
    cds.edit();
    HabilitaControle(false, dbedit, true);
    EXPECT_TRUE(dbedit->isReadOnly());
    EXPECT_TRUE(cds.fieldByName("DESCRICAO").isNull());
    cds.cancel();
    EXPECT_TRUE(dbedit->isReadOnly()); // stays read-only whatever the dataset does
    HabilitaControle(true, dbedit, false);
    EXPECT_FALSE(dbedit->isReadOnly());

    // A check box has no read-only mode, so here the helper disables it and unticks it.
    HabilitaControle(false, check, true);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    HabilitaControle(false, lista, true); // an empty check list: nothing to clear, nothing raised
    EXPECT_FALSE(lista->isEnabled());

    // Disabled, a check list takes the button face even on a white panel; other controls take the panel's.
    QWidget painel;
    QPalette branco = painel.palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel.setPalette(branco);
    auto *marcas = new QListWidget(&painel);
    auto *campo = new QLineEdit(&painel);
    const QColor face = QApplication::palette(marcas).color(QPalette::Button);
    // Were the button face white as well, the two palette checks below could not tell it from the
    // panel's colour.
    ASSERT_NE(face, QColor(Qt::white));
    HabilitaControle(false, marcas, false);
    HabilitaControle(false, campo, false);
    EXPECT_EQ(marcas->palette().color(QPalette::Base), face);
    EXPECT_EQ(campo->palette().color(QPalette::Base), QColor(Qt::white));
    HabilitaControle(true, marcas, false, 0xFFFFFF);
    EXPECT_TRUE(marcas->isEnabled());
    EXPECT_EQ(marcas->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(FormHelpers, SmallTools)
{
    EXPECT_TRUE(ValidaCaracteresTexto(""));
    EXPECT_TRUE(ValidaCaracteresTexto("Café € 100"));
    // The ordinal sign, ampersand and double quote are refused, while accented letters and the
    // euro sign pass.
    EXPECT_FALSE(ValidaCaracteresTexto("Nº 1 º"));
    EXPECT_FALSE(ValidaCaracteresTexto("a & b"));
    EXPECT_FALSE(ValidaCaracteresTexto("\"x\""));

    QPushButton proximo, anterior;
    QSignalSpy p(&proximo, &QPushButton::clicked), a(&anterior, &QPushButton::clicked);
    // Of three key presses only this one counts: the second adds Shift, so the modifiers must be
    // exactly Ctrl, and the third aims at a disabled button.
    NavegaBotoesPorSetas(&proximo, &anterior, Qt::Key_Right, Qt::ControlModifier);
    NavegaBotoesPorSetas(&proximo, &anterior, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    anterior.setEnabled(false);
    NavegaBotoesPorSetas(&proximo, &anterior, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(a.count(), 0);

    QLineEdit numeros;
    AtivaEntradaNumerica(&numeros);
    int pos = 0;
    QString t = "12a";
    // Invalid, unlike Intermediate, makes the line edit reject the keystroke itself.
    EXPECT_EQ(numeros.validator()->validate(t, pos), QValidator::Invalid);
}

TEST_F(FormHelpers, OpeningAFormNewOrAgain)
{
    QPointer<QWidget> ref;
    auto cria = [] {
        auto *d = new QDialog;
        // The zero timer fires once the dialog's event loop runs and ends it with mrOk; otherwise
        // the modal call would wait for a user.
        QTimer::singleShot(0, d, [d] { d->done(mrOk); });
        return d;
    };
    // QPointer turns null when its object is destroyed, so it shows that passing true leaves no
    // form behind, while false below keeps it.
    EXPECT_EQ(AbreFormulario(cria, ref, nullptr, true, Qt::WindowNoState, 7), mrOk);
    EXPECT_TRUE(ref.isNull());
    EXPECT_EQ(AbreFormulario(cria, ref, nullptr, false, Qt::WindowNoState, 7), mrOk);
    ASSERT_FALSE(ref.isNull()); // kept alive in the reference
    EXPECT_EQ(ref->property("Tag").toInt(), 7);
    int criados = 0;
    auto contaCriacao = [&] {
        ++criados;
        return new QDialog;
    };
    // The reference still holds the earlier dialog, so the call returns mrCancel without running
    // the factory.
    EXPECT_EQ(AbreFormulario(contaCriacao, ref, nullptr, false, Qt::WindowNoState, 0), mrCancel);
    EXPECT_EQ(criados, 0); // brought forward, not made again
    // QPointer does not own its object and the dialog was made without a parent, so the test
    // deletes it.
    delete ref.data();
}
