/*
 * Drives the tax registration windows as a user would and compares what they show with what
 * reaches the database. A test inserts the rows it needs, sets the form's input fields, shows the
 * form, then acts by key, click or handler, and finally reads the form's result, the recorded
 * messages and the tables. The input has to be in place before the form is shown, because showing
 * it loads the data. Checks on the focus first activate the window and often let pending events
 * run, since Qt tracks the focus widget only within the active window. Tables that the base
 * fixture does not empty are cleaned by the tests that fill them.
 */
#include "tax_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "backoffice/registrations/tax/ui/uma_taxa.h"
#include "forms_test_support.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/text/numbers.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class TaxFormsTest : public TaxRegistrationTest
{
protected:
    void SetUp() override
    {
        // Called before the base SetUp, and so before a test creates its first widget, which Qt
        // allows only once the application object exists.
        formsApp();
        TaxRegistrationTest::SetUp();
    }

    // Writes a cell directly, without typing. It suits the grids whose first column is the first
    // state; DBGridTaxa has other columns ahead of them and needs kPrimeiraColunaUF added.
    static void celula(QTableWidget *grade, const QString &uf, const QString &texto)
    {
        const int coluna = int(EstadosBrasileiros().indexOf(uf));
        // The table takes ownership of the new item and deletes the one it replaces, so a pointer
        // to the old item must not be kept.
        grade->setItem(0, coluna, new QTableWidgetItem(texto));
    }

    // Types `valor` into a cell as the user does (F2, the text, Enter); false when the cell does not open.
    static bool digita(QTableWidget *grade, int coluna, const QString &valor)
    {
        grade->setFocus();
        grade->setCurrentCell(0, coluna);
        QTest::keyClick(grade, Qt::Key_F2);
        // An opened cell puts its line edit in focus. If F2 did nothing, the focus is still on the
        // grid, the cast gives null and the caller learns that the cell is locked.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor)
            return false;
        // The old text is selected and deleted first, so that an empty valor clears the cell
        // instead of leaving it as it was.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, valor);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the work queued by the end of the editing run before the caller looks at the cell
        // or at the messages.
        QApplication::processEvents();
        return true;
    }

    // A cell without an item and a cell with empty text give the same empty string, so the tests
    // can compare without caring which one the grid uses.
    static QString texto(QTableWidget *grade, int coluna)
    {
        const auto *item = grade->item(0, coluna);
        return item ? item->text() : QString();
    }
};

TEST_F(TaxFormsTest, RateDialogSavesPerStateValuesAndRefusesATakenCode)
{
    // The state columns come after the fixed ones in the main grid, hence the offset added to the
    // position of SP in the list of states.
    const int sp = TFormUmaTaxa::kPrimeiraColunaUF + int(EstadosBrasileiros().indexOf(QStringLiteral("SP")));
    {
        // The inner block destroys this dialog before the second one opens, so that the focus and
        // the keys go to the right window.
        TFormUmaTaxa dialogo;
        ASSERT_TRUE(showActive(&dialogo));
        // A new rate starts with a deferral of 0 shown with four decimals, which is why saving
        // works below although nobody types one.
        EXPECT_EQ(texto(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaPorDif), QStringLiteral("0,0000"));
        ASSERT_TRUE(digita(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaTaxa, QStringLiteral("018")));
        ASSERT_TRUE(digita(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaDescricao, QStringLiteral("ICMS 18%")));
        ASSERT_TRUE(digita(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaBaseIcms, QStringLiteral("100")));
        ASSERT_TRUE(digita(dialogo.DBGridTaxa, sp, QStringLiteral("18")));
        // The per-state grids sit on a panel that this box shows, and their values are stored only
        // while it is ticked.
        dialogo.cbBCPorUF->setChecked(true);
        EXPECT_TRUE(dialogo.pnlBCPorUF->isVisible());
        celula(dialogo.dbgBC, QStringLiteral("SP"), QStringLiteral("61,2"));
        celula(dialogo.dbgCstUf, QStringLiteral("RJ"), QStringLiteral("020"));
        saveScreenshot(&dialogo, QStringLiteral("TFormUmaTaxa"));
        dialogo.btngravarClick();
        EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    }
    // The columns come back with their four decimals, so the typed 18 reads as 18.0000. The
    // per-state base below reads as 61.2, without padding, although it was typed as "61,2".
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO || '|' || BASE_ICMS || '|' || UF_SP from TB_TAXA_UF "
                                "where ID_CTI = '018'")),
              QStringLiteral("ICMS 18%|100.0000|18.0000"));
    EXPECT_EQ(le(QStringLiteral("select BC_UF_SP from TB_TAXA_UF_BC where ID_CTI = '018'")),
              QStringLiteral("61.2"));
    EXPECT_EQ(le(QStringLiteral("select CST_RJ from TB_TAXA_UF_CST where ID_CTI = '018'")),
              QStringLiteral("020"));

    TFormUmaTaxa segunda;
    ASSERT_TRUE(showActive(&segunda));
    // The code is checked when the cell is left, not at OK: the message comes at once and the cell
    // is emptied. That is why the OK below complains of a missing code rather than a taken one.
    ASSERT_TRUE(digita(segunda.DBGridTaxa, TFormUmaTaxa::kColunaTaxa, QStringLiteral("018")));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta taxa já foi cadastrada."));
    EXPECT_EQ(texto(segunda.DBGridTaxa, TFormUmaTaxa::kColunaTaxa), QString());
    ASSERT_TRUE(digita(segunda.DBGridTaxa, TFormUmaTaxa::kColunaDescricao, QStringLiteral("Outra")));
    segunda.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Taxa deve ser preenchido."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF")), 1);
    // an emptied deferral is asked for
    ASSERT_TRUE(digita(segunda.DBGridTaxa, TFormUmaTaxa::kColunaTaxa, QStringLiteral("007")));
    // The deferral starts filled, so the user has to empty it to reach this refusal. The code
    // "007" is free and passes, which leaves the deferral as the one thing missing.
    ASSERT_TRUE(digita(segunda.DBGridTaxa, TFormUmaTaxa::kColunaPorDif, QString()));
    segunda.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo % Diferimento deve ser preenchido."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF")), 1);

    // Enter walks the columns of the one-row grids and wraps; Down never adds a row.
    for (QTableWidget *grade : {segunda.DBGridTaxa, segunda.dbgBC}) {
        // Starting at the last column makes the first Enter show the wrap to column 0 and the
        // second the plain step to column 1.
        const int ultima = grade->columnCount() - 1;
        grade->setFocus();
        grade->setCurrentCell(0, ultima);
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_EQ(grade->currentColumn(), 0);
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_EQ(grade->currentColumn(), 1);
        QTest::keyClick(grade, Qt::Key_Down);
        EXPECT_EQ(grade->rowCount(), 1);
        EXPECT_EQ(grade->currentRow(), 0);
    }
    segunda.reject();

    // An existing rate: its code stays (grey), the description is the first cell at hand.
    TFormUmaTaxa alteracao;
    // The code has to be set before the dialog is shown, as this is what makes it load an existing
    // rate instead of starting a new one.
    alteracao.sid_cti = QStringLiteral("018");
    ASSERT_TRUE(showActive(&alteracao));
    const QTableWidgetItem *codigo = alteracao.DBGridTaxa->item(0, TFormUmaTaxa::kColunaTaxa);
    EXPECT_FALSE(codigo->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(codigo->background().color(), QColor(0x81, 0x81, 0x81));
    EXPECT_EQ(alteracao.DBGridTaxa->currentColumn(), TFormUmaTaxa::kColunaDescricao);
    EXPECT_EQ(QApplication::focusWidget(), alteracao.DBGridTaxa);
    EXPECT_EQ(texto(alteracao.DBGridTaxa, TFormUmaTaxa::kColunaDescricao), QStringLiteral("ICMS 18%"));
    // Rates are shown with two decimals and a comma, though the table holds 18.0000; compare the
    // deferral above, which has four.
    EXPECT_EQ(texto(alteracao.DBGridTaxa, sp), QStringLiteral("18,00"));
    EXPECT_TRUE(alteracao.cbBCPorUF->isChecked());
    EXPECT_EQ(alteracao.dbgBC->item(0, int(EstadosBrasileiros().indexOf(QStringLiteral("SP"))))->text(),
              QStringLiteral("61,20"));
    alteracao.reject();
}

// A new rate's grid: the code is typed first (white), within three characters; the description within 70.
TEST_F(TaxFormsTest, RateDialogNewRateStartsOnATypableCode)
{
    TFormUmaTaxa dialogo;
    ASSERT_TRUE(showActive(&dialogo));
    // A lambda run on the spot, so that the list can be built in a loop and still be const.
    const QStringList titulos = [&] {
        QStringList t;
        for (int c = 0; c < dialogo.DBGridTaxa->columnCount(); ++c)
            t << dialogo.DBGridTaxa->horizontalHeaderItem(c)->text();
        return t;
    }();
    QStringList esperados{QStringLiteral("Taxa"), QStringLiteral("Descrição"), QStringLiteral("Base ICMS"),
                          QStringLiteral("Base ICMS F. E."), QStringLiteral("Base ICMS-ST")};
    // The states sit between the first five titles and the last three, so with five columns ahead
    // the first state is at index 5. Adding a fixed column in front would shift all the states.
    esperados << EstadosBrasileiros();
    esperados << QStringLiteral("Base ISS") << QStringLiteral("ISS") << QStringLiteral("% Diferimento");
    EXPECT_EQ(titulos, esperados);
    const QTableWidgetItem *codigo = dialogo.DBGridTaxa->item(0, TFormUmaTaxa::kColunaTaxa);
    EXPECT_TRUE(codigo->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(codigo->background().color(), QColor(Qt::white));
    EXPECT_EQ(dialogo.DBGridTaxa->currentColumn(), TFormUmaTaxa::kColunaTaxa);
    EXPECT_EQ(QApplication::focusWidget(), dialogo.DBGridTaxa);
    // The cell keeps what fits and drops the rest: "12345" becomes "123" without a message. In the
    // same way 80 letters become 70 below.
    ASSERT_TRUE(digita(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaTaxa, QStringLiteral("12345")));
    EXPECT_EQ(texto(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaTaxa), QStringLiteral("123"));
    ASSERT_TRUE(digita(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaDescricao, QString(80, u'x')));
    EXPECT_EQ(texto(dialogo.DBGridTaxa, TFormUmaTaxa::kColunaDescricao), QString(70, u'x'));
    dialogo.reject();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF")), 0);
}

TEST_F(TaxFormsTest, IndicatorDialogStartsFromTheNewestActiveIndicator)
{
    // This row is the model for the new indicator. Its NAT_RECEITA of 12 and PIS of 0 are there to
    // show what is not copied to the screen as it stands.
    exec(QStringLiteral(
        "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, CST_NFE, CST_PIS, "
        "CST_COFINS, NAT_RECEITA, PIS) values (3, 'Tributado', 'A', '000', '01', '01', 12, 0)"));
    TFormCadIndicadorTributacao dialogo;
    // An id of 0 asks for a new indicator, and it must be set before the dialog is shown. The
    // newest active row then supplies the starting values, while the description becomes "Novo
    // Indicador".
    dialogo.indicadorTributacao().idTributacao = 0;
    dialogo.show();
    EXPECT_EQ(dialogo.edtDescricao->text(), QStringLiteral("Novo Indicador"));
    EXPECT_TRUE(dialogo.cbAtivo->isChecked());
    EXPECT_EQ(dialogo.edtIdTributacao->text(), QStringLiteral("0"));
    EXPECT_EQ(CodigoSelecionado(dialogo.dblCSTNFe), QStringLiteral("000"));
    EXPECT_FALSE(dialogo.edtNatReceita->isEnabled()); // CST PIS and COFINS "01"
    // The model has 12 here, but with the field disabled the value is not shown.
    EXPECT_EQ(dialogo.edtNatReceita->text(), QString());
    EXPECT_EQ(dialogo.edtPIS->text(), QString()); // stored 0 shows empty
    // The list may offer an empty item and exits within the state, so it must hold no code that
    // starts with another digit.
    for (int i = 0; i < dialogo.dblCFOP_NF->count(); ++i)
        EXPECT_TRUE(dialogo.dblCFOP_NF->itemData(i).toString().isEmpty() ||
                    dialogo.dblCFOP_NF->itemData(i).toString().startsWith(u'5'));
    // Changing the COFINS code alone enables the field while PIS is still "01", so one of the two
    // codes is enough.
    SelecionaCodigo(dialogo.dblCSTCOFINS, QStringLiteral("06"));
    EXPECT_TRUE(dialogo.edtNatReceita->isEnabled());
    saveScreenshot(&dialogo, QStringLiteral("TFormCadIndicadorTributacao"));

    dialogo.edtPIS->setText(QStringLiteral("12,5"));
    // FormataValorEdit() returns true and rewrites the text with two decimals, "12,5" as "12,50".
    // On text that is no number it shows the message, empties the edit and returns false.
    EXPECT_TRUE(dialogo.FormataValorEdit(dialogo.edtPIS));
    EXPECT_EQ(dialogo.edtPIS->text(), QStringLiteral("12,50"));
    dialogo.edtCOFINS->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dialogo.FormataValorEdit(dialogo.edtCOFINS));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Valor inválido."));
    EXPECT_EQ(dialogo.edtCOFINS->text(), QString());
    SelecionaCodigo(dialogo.dblCSTPIS, QStringLiteral("06"));

    // The code is inserted when the dialog is already open, so it appears only if the list is read
    // at the moment the panel opens.
    exec(QStringLiteral("insert into TB_COD_BENEFICIO (ID_COD_BENEFICIO, CODIGO) values (1000, 'SP000001')"));
    // The edit passed here is the one that receives the choice, as the panel is shared by more
    // than one benefit code field.
    dialogo.MostraCodigosBeneficio(dialogo.edtCodBenefNFe);
    EXPECT_TRUE(dialogo.pnlCodBeneficio->isVisible());
    ASSERT_EQ(dialogo.dbgCodBeneficio->count(), 1);
    dialogo.EscolheCodigoBeneficio(dialogo.dbgCodBeneficio->item(0)->text());
    EXPECT_EQ(dialogo.edtCodBenefNFe->text(), QStringLiteral("SP000001"));
    EXPECT_FALSE(dialogo.pnlCodBeneficio->isVisible());

    dialogo.edtDescricao->setText(QStringLiteral("Monofásico"));
    dialogo.edtNatReceita->setText(QStringLiteral("403"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    // Joining with || gives null if any part is null, so this also shows that the five columns are
    // filled. EXT_IPI was never typed and is stored as -1; the PIS shown as "12,50" is stored as
    // 12.5000.
    EXPECT_EQ(
        le(QStringLiteral("select NAT_RECEITA || '/' || EXT_IPI || '/' || CST_COFINS || '/' || PIS || '/' || "
                          "COD_BENEFICIO_NFE from TB_INDICADOR_TRIBUTACAO where DESCRICAO = 'Monofásico'")),
        QStringLiteral("403/-1/06/12.5000/SP000001"));
}

// "Nat. Receita" is enabled and disabled with its caption; the list of benefit codes closes when the focus
// leaves it.
TEST_F(TaxFormsTest, IndicatorNatureOfRevenueCaptionAndTheBenefitListClosingOnLeave)
{
    // Saved through the record class, which provides the id that the dialog opens below and
    // excluir() removes at the end.
    TIndicadorTributacao registro(conexao());
    registro.novo();
    registro.descricao = QStringLiteral("Tributado");
    registro.CSTPIS = QStringLiteral("01");
    registro.CSTCOFINS = QStringLiteral("01");
    ASSERT_TRUE(registro.gravar());
    exec(QStringLiteral("insert into TB_COD_BENEFICIO (ID_COD_BENEFICIO, CODIGO) values (1000, 'SP000001')"));
    TFormCadIndicadorTributacao dialogo;
    dialogo.indicadorTributacao().idTributacao = registro.idTributacao;
    dialogo.show();
    dialogo.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(dialogo.lblNatReceita, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(dialogo.lblNatReceita)->text(), QStringLiteral("Nat. Receita"));
    EXPECT_FALSE(dialogo.edtNatReceita->isEnabled());
    EXPECT_FALSE(dialogo.lblNatReceita->isEnabled());
    // Here PIS is the code that changes and COFINS stays "01", the reverse of the case in the
    // previous test.
    SelecionaCodigo(dialogo.dblCSTPIS, QStringLiteral("05"));
    EXPECT_TRUE(dialogo.edtNatReceita->isEnabled());
    EXPECT_TRUE(dialogo.lblNatReceita->isEnabled());

    // A real click is needed instead of a handler call, because the test is about where the focus
    // goes when the list opens.
    QTest::mouseClick(dialogo.sbAddCodBeneficioNFCe, Qt::LeftButton);
    ASSERT_TRUE(dialogo.pnlCodBeneficio->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialogo.dbgCodBeneficio);
    // Moving the focus to another field is the whole action; the pending events are then run so
    // that the closing of the panel can take effect.
    dialogo.edtDescricao->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dialogo.pnlCodBeneficio->isVisible()) << "leaving the list closes it";
    EXPECT_EQ(dialogo.edtCodBenefCFe->text(), QString()) << "and takes no code";
    dialogo.reject();
    exec(QStringLiteral("delete from TB_COD_BENEFICIO"));
    // No product uses the indicator, so the deletion must succeed.
    EXPECT_TRUE(registro.excluir());
}

// Delete clears a choice list of the indicator (and of the chooser); the scale shows the item of the stored
// letter only.
TEST_F(TaxFormsTest, IndicatorChoiceListsClearOnDeleteAndTheScaleFollowsItsLetter)
{
    // "N" is stored on purpose: it matches no item of the scale list, so the list must stay blank
    // rather than fall on its first item.
    exec(QStringLiteral("insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, CST_NFE, "
                        "CST_PIS, IND_ESCALA) values (3, 'Tributado', 'A', '000', '01', 'N')"));
    {
        TFormCadIndicadorTributacao dialogo;
        dialogo.indicadorTributacao().idTributacao = 3;
        dialogo.show();
        dialogo.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(dialogo.ComboBoxEscala->currentText(), QString()); // "N" is not an item
        ASSERT_EQ(CodigoSelecionado(dialogo.dblCSTNFe), QStringLiteral("000"));
        // The key goes to the widget in focus in normal use, so the list is focused before Delete
        // is sent to it.
        dialogo.dblCSTNFe->setFocus();
        QTest::keyClick(dialogo.dblCSTNFe, Qt::Key_Delete);
        EXPECT_EQ(CodigoSelecionado(dialogo.dblCSTNFe), QString());
        // An item has to be chosen first, as the scale was blank and Delete would otherwise have
        // nothing to clear.
        dialogo.ComboBoxEscala->setCurrentIndex(1);
        dialogo.ComboBoxEscala->setFocus();
        QTest::keyClick(dialogo.ComboBoxEscala, Qt::Key_Delete);
        EXPECT_EQ(dialogo.ComboBoxEscala->currentText(), QString());
        dialogo.reject();
    }
    // The letter is stored in lower case, yet the item "R-Relevante" must be found, so the
    // comparison ignores case.
    exec(QStringLiteral("update TB_INDICADOR_TRIBUTACAO set IND_ESCALA = 'r' where ID_TRIBUTACAO = 3"));
    {
        TFormCadIndicadorTributacao dialogo;
        dialogo.indicadorTributacao().idTributacao = 3;
        dialogo.show();
        EXPECT_EQ(dialogo.ComboBoxEscala->currentText(), QStringLiteral("R-Relevante"));
        dialogo.reject();
    }
    TformInformaIndTrib escolha;
    escolha.show();
    escolha.activateWindow();
    QApplication::processEvents();
    // A key is set first so that Delete has something to remove; 3 is the active indicator
    // inserted above.
    escolha.dblIndTrib->setKeyValue(3);
    escolha.dblIndTrib->setFocus();
    QTest::keyClick(escolha.dblIndTrib, Qt::Key_Delete);
    // The cleared key may be an invalid variant or a null one, and either counts as no choice. The
    // check fails only if a real value is left.
    EXPECT_FALSE(escolha.dblIndTrib->KeyValue().isValid() && !escolha.dblIndTrib->KeyValue().isNull());
    escolha.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum indicador de tributação selecionado!"));
}

// "% MVA" and "% Alíq ICMS Destino" take a number: an emptied one stops the save, keeps the form open and
// holds the focus; a number typed in then saves.
TEST_F(TaxFormsTest, IndicatorDialogRefusesAnEmptiedMVAOrDestinationRate)
{
    // Pairs the object name of an edit with the column it is stored in, so that both fields go
    // through the same steps.
    const struct
    {
        const char *edit;
        const char *coluna;
    } casos[] = {{"edtMVA", "MVA"}, {"edtAliqInterna", "ALIQ_INTERNA"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.edit);
        // The count is taken per round because the first round leaves a saved row: it goes from 0
        // to 1, and the second starts from 1.
        const int antes = conta(QStringLiteral("select count(*) from TB_INDICADOR_TRIBUTACAO"));
        TFormCadIndicadorTributacao dialogo;
        dialogo.indicadorTributacao().idTributacao = 0;
        dialogo.show();
        dialogo.activateWindow();
        QApplication::processEvents();
        // Looks the edit up by object name, so renaming it in the form breaks the test here, at
        // the null check, and not later.
        auto *edit = dialogo.findChild<QLineEdit *>(QLatin1String(caso.edit));
        ASSERT_NE(edit, nullptr);
        // A different description per round lets the final select find the row of this round and
        // not the one saved before.
        const QString descricao = QStringLiteral("Sem ") + QLatin1String(caso.coluna);
        dialogo.edtDescricao->setText(descricao);
        edit->setFocus();
        edit->clear();
        // A real click is used because it may take the focus to the button. Finding the focus in
        // the edit afterwards then shows that the refusal brought it back.
        QTest::mouseClick(dialogo.btngravar, Qt::LeftButton);
        // value() gives an empty string for an index out of range, so an empty list fails the
        // comparison, whereas last() on it would not be allowed.
        EXPECT_EQ(hook->texts().value(hook->texts().size() - 1), QStringLiteral("Valor inválido."));
        EXPECT_NE(dialogo.result(), platform::ui::mrOk);
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_INDICADOR_TRIBUTACAO")), antes);

        // The refusal left the edit empty and in focus, so the number is typed straight in: "4,5"
        // on the screen, 4.5 in the column.
        QTest::keyClicks(edit, QStringLiteral("4,5"));
        QTest::mouseClick(dialogo.btngravar, Qt::LeftButton);
        EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
        EXPECT_EQ(le(QStringLiteral("select %1 from TB_INDICADOR_TRIBUTACAO where DESCRICAO = '%2'")
                         .arg(QLatin1String(caso.coluna), descricao)),
                  QStringLiteral("4.5"));
    }
}

TEST_F(TaxFormsTest, NatureDialogShowsTheDefaultsAndSaves)
{
    // The rate must exist before the dialog is shown, so that "018" is among the choices selected
    // below.
    exec(QStringLiteral(
        "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ISS, POR_DIF) values ('018', 'ICMS 18', 0, 0)"));
    TFormCadUmaNatureza dialogo;
    dialogo.show();
    EXPECT_TRUE(dialogo.cbAtivo->isChecked());
    EXPECT_TRUE(dialogo.CheckBoxGeraFinanceiro->isChecked());
    EXPECT_TRUE(dialogo.cbCalculaIpi->isChecked());
    EXPECT_TRUE(dialogo.cbGravaTotTributos->isChecked());
    EXPECT_FALSE(dialogo.cbRetInss->isChecked());
    dialogo.KvDBEditDescricao->setText(QStringLiteral("VENDA DE MERCADORIA"));
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("5102"));
    SelecionaCodigo(dialogo.DBLookupComboBoxTaxa_Uf, QStringLiteral("018"));
    // 5102 is an exit CFOP, which opens the options of the electronic invoice. The stock movement
    // box stays locked, as this CFOP does not let the user change it.
    EXPECT_TRUE(dialogo.cbNaoInfDataHora->isEnabled());
    EXPECT_FALSE(dialogo.chbxEST_BX->isEnabled());
    saveScreenshot(&dialogo, QStringLiteral("TFormCadUmaNatureza"));
    // the memo gives Tab back to the form: the next field takes the focus, no tab enters the text
    dialogo.activateWindow();
    dialogo.DBMemoObs->setFocus();
    QTest::keyClicks(dialogo.DBMemoObs, QStringLiteral("obs"));
    QTest::keyClick(dialogo.DBMemoObs, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dialogo.DBMemoObs);
    EXPECT_EQ(dialogo.DBMemoObs->toPlainText(), QStringLiteral("obs"));
    dialogo.DBMemoObs->clear();
    // An entry CFOP undoes the choice above: the invoice option is locked and the price table
    // option disappears.
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("1102"));
    EXPECT_FALSE(dialogo.cbNaoInfDataHora->isEnabled());
    // isVisibleTo() asks whether the widget would show with the dialog, so the answer does not
    // depend on the state of the window itself.
    EXPECT_FALSE(dialogo.cbNaoAplicaTabPreco->isVisibleTo(&dialogo));
    // Goes back to the exit CFOP before saving, since the stored row is compared with 5102.
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("5102"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    // The dialog hands the new id back in iID_NatOpe, where the caller can read it after OK.
    EXPECT_GT(dialogo.iID_NatOpe, 0);
    // The four columns joined: CFOP 5102, rate 018, "F" for the finance option and "A" for active.
    // The last two come from the defaults checked at the top.
    EXPECT_EQ(le(QStringLiteral("select CFOP || ID_CTI || GFR || STATUS from TB_NAT_OPERACAO")),
              QStringLiteral("5102018FA"));
}

// The nature dialog's keys and what leaving its fields does.
TEST_F(TaxFormsTest, NatureDialogKeysAndLeavingItsFields)
{
    exec(QStringLiteral(
        "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ISS, POR_DIF) values ('018', 'ICMS 18', 0, 0)"));
    // Takes the place of opening documents on the desktop, so that F1 below is recorded in
    // targets.
    auto abertos = recordDesktopOpens();
    TFormCadUmaNatureza dialogo;
    ASSERT_TRUE(showActive(&dialogo));

    // an apostrophe is typed as the acute accent in the description and in the notes
    dialogo.KvDBEditDescricao->setFocus();
    // The blanks at both ends stay while the user is typing; they go when the field is left, which
    // the next step checks.
    QTest::keyClicks(dialogo.KvDBEditDescricao, QStringLiteral("  Venda d'agua  "));
    EXPECT_EQ(dialogo.KvDBEditDescricao->text(), QStringLiteral("  Venda d\u00B4agua  "));
    // leaving the description trims it; an empty one is asked for
    QTest::keyClick(dialogo.KvDBEditDescricao, Qt::Key_Return);
    EXPECT_EQ(dialogo.KvDBEditDescricao->text(), QStringLiteral("Venda d\u00B4agua"));
    dialogo.KvDBEditDescricao->setFocus();
    // Three blanks count as an empty description: leaving the field trims them to nothing and then
    // asks for the text.
    dialogo.KvDBEditDescricao->setText(QStringLiteral("   "));
    QTest::keyClick(dialogo.KvDBEditDescricao, Qt::Key_Return);
    EXPECT_EQ(dialogo.KvDBEditDescricao->text(), QString());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo DESCRICAO deve ser preenchido."));

    // leaving the CFOP without one asks for it and keeps the focus there
    hook->clear();
    // The combo is left with nothing chosen. The messages were cleared just before, so the one
    // checked here must come from this step.
    dialogo.DBLookupComboBoxCFOP->setFocus();
    QTest::keyClick(dialogo.DBLookupComboBoxCFOP, Qt::Key_Tab);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo CFOP deve ser preenchido."));
    EXPECT_EQ(QApplication::focusWidget(), dialogo.DBLookupComboBoxCFOP);
    // A CFOP is chosen now because the steps below move the focus away, and leaving the combo
    // empty would bring it back.
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("5102"));

    // outside the Simples Nacional the default CSOSN is hidden with its caption
    ASSERT_NE(dialogo.DBLCSOSN, nullptr);
    EXPECT_FALSE(dialogo.DBLCSOSN->isVisibleTo(&dialogo));
    // The caption is found by its text among all the labels, since it has to disappear along with
    // the field it describes.
    for (QLabel *rotulo : dialogo.findChildren<QLabel *>())
        if (rotulo->text() == QStringLiteral("CSOSN padrão:"))
            EXPECT_FALSE(rotulo->isVisibleTo(&dialogo));

    // the notes lead to Cancel, Cancel to OK
    dialogo.DBMemoObs->setFocus();
    QTest::keyClicks(dialogo.DBMemoObs, QStringLiteral("it's"));
    EXPECT_EQ(dialogo.DBMemoObs->toPlainText(), QStringLiteral("it\u00B4s"));
    QTest::keyClick(dialogo.DBMemoObs, Qt::Key_Tab);
    // The tab order is Notes, Cancel, OK. Inserting a field between them changes what these checks
    // see.
    EXPECT_EQ(QApplication::focusWidget(), dialogo.btnCancelar);
    QTest::keyClick(dialogo.btnCancelar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialogo.btngravar);

    // F1 opens the registrations' help topic
    dialogo.DBMemoObs->setFocus();
    QTest::keyClick(dialogo.DBMemoObs, Qt::Key_F1);
    ASSERT_FALSE(abertos->targets.isEmpty());
    // Only the end of the target is compared, because the folder ahead of it depends on where the
    // program runs.
    EXPECT_TRUE(abertos->targets.last().endsWith(QStringLiteral("/cadastros.htm")))
        << abertos->targets.last().toStdString();
    dialogo.reject();
}

// Each refusal of OK puts the focus on the field at fault and writes nothing.
TEST_F(TaxFormsTest, NatureDialogRefusalsFocusTheFieldAtFault)
{
    // The rate is saved through GravaTaxa() with the defaults of NovaTaxa(), so the dialogs find a
    // complete "018" to offer.
    TaxaUF taxa = NovaTaxa();
    taxa.idCti = QStringLiteral("018");
    taxa.descricao = QStringLiteral("ICMS 18");
    GravaTaxa(conexao(), taxa, true);
    {
        // Saves the nature whose name the first case below repeats; without it there would be no
        // duplicate to refuse.
        TFormCadUmaNatureza primeira;
        ASSERT_TRUE(showActive(&primeira));
        primeira.KvDBEditDescricao->setText(QStringLiteral("VENDA DE MERCADORIA"));
        SelecionaCodigo(primeira.DBLookupComboBoxCFOP, QStringLiteral("5102"));
        SelecionaCodigo(primeira.DBLookupComboBoxTaxa_Uf, QStringLiteral("018"));
        primeira.btngravarClick();
        ASSERT_EQ(primeira.result(), platform::ui::mrOk);
    }
    TFormCadUmaNatureza dialogo;
    ASSERT_TRUE(showActive(&dialogo));
    struct Caso
    {
        const char *descricao, *cfop, *taxa;
        bool financeiro;
        const char *mensagem;
        QWidget *foco;
    };
    // The cases hold pointers to widgets of dialogo, so they are built after it and must not
    // outlive it. The third case has finance on and a rate; the fourth turns finance off, which
    // gets it past the rule for returns and on to the missing rate.
    const Caso casos[] = {
        {"VENDA DE MERCADORIA", "5102", "018", true, "Natureza já cadastrada.", dialogo.KvDBEditDescricao},
        {"DEVOLUCAO", "", "018", true, "Campo CFOP deve ser preenchido.", dialogo.DBLookupComboBoxCFOP},
        {"DEVOLUCAO", "1202", "018", true,
         "Para CFOP de devolução não é possível selecionar a opção \"Gerar Financeiro\".",
         dialogo.CheckBoxGeraFinanceiro},
        {"DEVOLUCAO", "1202", "", false, "Campo TAXA deve ser preenchido.", dialogo.DBLookupComboBoxTaxa_Uf},
    };
    for (const Caso &c : casos) {
        dialogo.KvDBEditDescricao->setText(QString::fromUtf8(c.descricao));
        SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QString::fromLatin1(c.cfop));
        SelecionaCodigo(dialogo.DBLookupComboBoxTaxa_Uf, QString::fromLatin1(c.taxa));
        dialogo.CheckBoxGeraFinanceiro->setChecked(c.financeiro);
        // The focus is parked on OK before the click, so finding it on the field afterwards shows
        // that the refusal moved it there.
        dialogo.btngravar->setFocus();
        // Filling the fields may itself produce messages, so the list is cleared here and the
        // first message afterwards belongs to OK.
        hook->clear();
        dialogo.btngravarClick();
        ASSERT_FALSE(hook->texts().isEmpty()) << c.mensagem;
        EXPECT_EQ(hook->texts().first(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.mensagem;
        // The one row is the nature saved at the start; a refused case must not add another.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 1);
    }
    dialogo.reject();
}

TEST_F(TaxFormsTest, BenefitCodeWindowListsAndSaves)
{
    TFormCadCodigoBeneficio janela;
    janela.show();
    EXPECT_FALSE(janela.pnlCadastro->isEnabled());
    janela.btnIncluirClick();
    janela.edtCodBeneficio->setText(QStringLiteral("SP000001"));
    // first() needs a match, so the CST has to be in the list with exactly this caption, "CST "
    // included.
    janela.chklstCST->findItems(QStringLiteral("CST 20"), Qt::MatchExactly)
        .first()
        ->setCheckState(Qt::Checked);
    janela.chklstCFOP->findItems(QStringLiteral("5102"), Qt::MatchExactly)
        .first()
        ->setCheckState(Qt::Checked);
    janela.btnOKClick();
    ASSERT_EQ(janela.dbgRegistros->rowCount(), 1);
    // Column 1 holds the CSTs and column 2 the CFOPs of the code.
    EXPECT_EQ(janela.dbgRegistros->item(0, 1)->text(), QStringLiteral("CST 20"));
    EXPECT_EQ(janela.dbgRegistros->item(0, 2)->text(), QStringLiteral("5102"));
    // Alterar works on the current row of the grid, so one has to be chosen before the handler is
    // called.
    janela.dbgRegistros->setCurrentCell(0, 0);
    janela.btnAlterarClick();
    EXPECT_EQ(janela.edtCodBeneficio->text(), QStringLiteral("SP000001"));
    saveScreenshot(&janela, QStringLiteral("TFormCadCodigoBeneficio"));
}

TEST_F(TaxFormsTest, BenefitCodePanelOpensOnlyToEditAndPointsAtTheFieldAtFault)
{
    TFormCadCodigoBeneficio janela;
    janela.show();
    // hasFocus() is false in a window that is not active, so the checks below depend on this line.
    QApplication::setActiveWindow(&janela);
    // Ticks the item with exactly this caption, which must exist because first() is called on the
    // result.
    const auto marca = [](QListWidget *lista, const QString &texto) {
        lista->findItems(texto, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    };
    // an empty list: the panel is hidden and there is nothing to change or delete
    EXPECT_FALSE(janela.pnlCadastro->isVisible());
    EXPECT_FALSE(janela.btnAlterar->isEnabled());
    EXPECT_FALSE(janela.btnExcluir->isEnabled());

    janela.btnIncluir->click();
    ASSERT_TRUE(janela.pnlCadastro->isVisible());
    // The grid is locked while the panel is open, so the row being edited cannot be changed
    // underneath it.
    EXPECT_FALSE(janela.pnlGrade->isEnabled());
    // Seven characters typed in lower case: they are turned to upper case on entry, and being one
    // short of eight they trigger the refusal below.
    QTest::keyClicks(janela.edtCodBeneficio, QStringLiteral("sp00000"));
    EXPECT_EQ(janela.edtCodBeneficio->text(), QStringLiteral("SP00000"));
    QTest::keyClick(janela.edtCodBeneficio, Qt::Key_Return);
    EXPECT_TRUE(janela.chklstCST->hasFocus());
    janela.btnOK->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O código do benefício deve ter 8 caracteres."));
    EXPECT_TRUE(janela.edtCodBeneficio->hasFocus());
    // Added to the seven already there, this gives SP000001, eight characters, so the next refusal
    // is about the missing CST.
    QTest::keyClicks(janela.edtCodBeneficio, QStringLiteral("1"));
    janela.btnOK->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum CST informado."));
    EXPECT_TRUE(janela.chklstCST->hasFocus());
    ASSERT_TRUE(janela.pnlCadastro->isVisible());

    // Cancelar closes the panel and writes nothing
    janela.btnCancelar->click();
    EXPECT_FALSE(janela.pnlCadastro->isVisible());
    EXPECT_TRUE(janela.pnlGrade->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_COD_BENEFICIO")), 0);

    janela.btnIncluir->click();
    // The code typed before Cancelar must not come back when the panel is opened again.
    EXPECT_TRUE(janela.edtCodBeneficio->text().isEmpty());
    QTest::keyClicks(janela.edtCodBeneficio, QStringLiteral("SP000001"));
    marca(janela.chklstCST, QStringLiteral("CST 20"));
    marca(janela.chklstCFOP, QStringLiteral("5102"));
    janela.btnOK->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_FALSE(janela.pnlCadastro->isVisible());
    EXPECT_TRUE(janela.pnlGrade->isEnabled());
    ASSERT_EQ(janela.dbgRegistros->rowCount(), 1);
    EXPECT_TRUE(janela.btnAlterar->isEnabled());
    EXPECT_TRUE(janela.btnExcluir->isEnabled());

    // the same CST and CFOP under another code: the CFOP at fault is current and focused
    janela.btnIncluir->click();
    // The code is new, but the pair CST 20 and CFOP 5102 already belongs to SP000001. A pair may
    // belong to one code alone, so it is the pair that is refused.
    QTest::keyClicks(janela.edtCodBeneficio, QStringLiteral("SP000002"));
    marca(janela.chklstCST, QStringLiteral("CST 20"));
    marca(janela.chklstCFOP, QStringLiteral("5102"));
    janela.btnOK->click();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O CST 20 já foi cadastrado com o CFOP 5102 no código de benefício SP000001."));
    EXPECT_TRUE(janela.chklstCFOP->hasFocus());
    // Checked before the pointer is used, because currentItem() is null when the list has no
    // current row.
    ASSERT_TRUE(janela.chklstCFOP->currentItem());
    EXPECT_EQ(janela.chklstCFOP->currentItem()->text(), QStringLiteral("5102"));
    janela.btnCancelar->click();

    // a double click changes the row; its lists start on the checked items
    QApplication::processEvents();
    // visualItemRect() gives viewport coordinates, so the clicks below are sent to the viewport
    // and not to the list as a whole.
    const QPoint celula = janela.dbgRegistros->visualItemRect(janela.dbgRegistros->item(0, 0)).center();
    // A single click comes first, as with a real mouse, and makes the row current before the
    // double click opens it.
    QTest::mouseClick(janela.dbgRegistros->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(janela.dbgRegistros->viewport(), Qt::LeftButton, {}, celula);
    ASSERT_TRUE(janela.pnlCadastro->isVisible());
    EXPECT_EQ(janela.edtCodBeneficio->text(), QStringLiteral("SP000001"));
    EXPECT_EQ(janela.chklstCST->currentItem()->text(), QStringLiteral("CST 20"));
    EXPECT_EQ(janela.chklstCFOP->currentItem()->text(), QStringLiteral("5102"));
    janela.btnCancelar->click();

    janela.btnExcluir->click(); // answered Yes
    EXPECT_EQ(janela.dbgRegistros->rowCount(), 0);
    EXPECT_FALSE(janela.btnAlterar->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_COD_BENEFICIO")), 0);
}

// The input ICMS rate of the rules is shown with the store's price mask (its price decimals).
TEST_F(TaxFormsTest, ImportedProductRulesShowTheRateWithThePriceMask)
{
    ParametrizacaoTributos regra;
    regra.cfop = QStringLiteral("5405");
    // fromRaw() takes the value multiplied by Scale, so this is exactly 18.
    regra.taxaIcms = platform::Currency::fromRaw(18 * platform::Currency::Scale);
    ASSERT_TRUE(GravaParametrizacaoTributos(conexao(), regra));
    // The display masks are globals shared with the other tests, and the next one expects "18,00".
    // They are kept here and put back at the end.
    const QStringList antes{shared::sFormatoPreco, shared::sFormatoQtde, shared::sFormatoPrecoSimples,
                            shared::sFormatoQtdeSimples};
    // Three decimals for the price and two for the quantity, so that the rate shown as "18,000"
    // can have come only from the price mask. The window is created afterwards, to pick the new
    // mask up.
    shared::DefineMascarasExibicao(3, 2);
    {
        TFormParametrizacaoTributos janela;
        janela.show();
        ASSERT_EQ(janela.cdsConfiguracao.dados.recordCount(), 1);
        EXPECT_EQ(janela.cdsConfiguracao.dados.fieldByName(QStringLiteral("TAXA_ICMS")).displayText(),
                  QStringLiteral("18,000"));
        janela.close();
    }
    shared::sFormatoPreco = antes[0];
    shared::sFormatoQtde = antes[1];
    shared::sFormatoPrecoSimples = antes[2];
    shared::sFormatoQtdeSimples = antes[3];
}

TEST_F(TaxFormsTest, ImportedProductRulesWindow)
{
    // The rule has no NCM, which is what sets it apart from the one added below with the same
    // CFOP, CST and rate.
    exec(QStringLiteral(
        "insert into TB_CFOP_CST (ID, CFOP, CST, TAXA_ICMS, CFOP_NFE, CST_NFE, MVA, IGNORARPRICST) "
        "values (1000, '5405', '060', 18, '5405', '060', 0, 'I')"));
    TFormParametrizacaoTributos janela;
    janela.show();
    ASSERT_EQ(janela.cdsConfiguracao.dados.recordCount(), 1);
    EXPECT_EQ(janela.cdsConfiguracao.dados.fieldByName(QStringLiteral("TAXA_ICMS")).displayText(),
              QStringLiteral("18,00"));
    EXPECT_FALSE(janela.lblImendes->isVisible());
    saveScreenshot(&janela, QStringLiteral("TFormParametrizacaoTributos"));

    janela.btnAlterarClick();
    EXPECT_TRUE(janela.pnlEdicao->isVisible());
    EXPECT_EQ(CodigoSelecionado(janela.cbCFOP), QStringLiteral("5405"));
    EXPECT_EQ(janela.edtTAXA_ICMS->text(), QStringLiteral("18,00"));
    saveScreenshot(&janela, QStringLiteral("TFormParametrizacaoTributos_edicao"));
    // The edit panel is closed without saving, so that the next step starts a new rule and not a
    // change of this one.
    janela.btnCancelarEdicaoClick();

    // The same input codes again are refused; another NCM is a rule of its own.
    janela.btnIncluirClick();
    SelecionaCodigo(janela.cbCFOP, QStringLiteral("5405"));
    SelecionaCodigo(janela.cbCST, QStringLiteral("060"));
    janela.edtTAXA_ICMS->setText(QStringLiteral("18"));
    // With the NCM filled in, the rule differs from the first one although CFOP 5405, CST 060 and
    // the rate of 18 are the same.
    janela.edtNCM->setText(QStringLiteral("22021000"));
    janela.btnOKClick();
    ASSERT_EQ(janela.cdsConfiguracao.dados.recordCount(), 2);
    EXPECT_FALSE(janela.pnlEdicao->isVisible());
    janela.btnIncluirClick();
    SelecionaCodigo(janela.cbCFOP, QStringLiteral("5405"));
    SelecionaCodigo(janela.cbCST, QStringLiteral("060"));
    janela.edtTAXA_ICMS->setText(QStringLiteral("18"));
    janela.edtNCM->setText(QStringLiteral("22021000"));
    janela.btnOKClick();
    // A refused rule leaves the panel open with what was typed, while the accepted one before it
    // closed the panel.
    EXPECT_TRUE(janela.pnlEdicao->isVisible());
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Não é possível cadastrar mais de uma parametrização")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CFOP_CST")), 2);
}

TEST_F(TaxFormsTest, BlocoXWindowListsTheFilesAndHidesTheSenderWithoutOne)
{
    // The Z reduction file is reached through three tables: the printer, its reduction 10 and the
    // sending record for that reduction. The rows are inserted in that order because the later
    // ones refer to the earlier.
    exec(QStringLiteral("insert into TB_IFS (ID_IFS, FABRICACAO) values (1, 'BE0101')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (10, 1, "
                        "'2024-03-05', '2024-03-05')"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ, STATUS_ENVIO) values (10, 1)"));
    // A stock file for a month comes from a table of its own. With the reduction above it makes
    // the two records expected in the list.
    exec(QStringLiteral("insert into TB_PAF_FISCO_ESTOQUE (ID, MES_ANO) values (5, '03.2024')"));
    TfrmConsultaBlocoX janela;
    ASSERT_TRUE(showActive(&janela));
    EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 2);
    EXPECT_FALSE(janela.EnviarBlocoX->isVisible());
    EXPECT_FALSE(janela.ImageButtonNovo->isVisible());
    saveScreenshot(&janela, QStringLiteral("TfrmConsultaBlocoX"));
}

// Activation orders the files by their sending status, the pending ones first, and stands on the first.
TEST_F(TaxFormsTest, BlocoXWindowOrdersByTheSendingStatus)
{
    // The serial numbers run against the expected order: sorting by FABRICACAO would put AA0202,
    // the sent file, ahead of ZZ0101.
    exec(QStringLiteral("insert into TB_IFS (ID_IFS, FABRICACAO) values (1, 'ZZ0101')"));
    exec(QStringLiteral("insert into TB_IFS (ID_IFS, FABRICACAO) values (2, 'AA0202')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (10, 1, "
                        "'2024-03-05', '2024-03-05')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (11, 2, "
                        "'2024-03-06', '2024-03-06')"));
    // No sending status is given, and a file without one must count as pending.
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ) values (10)"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ, STATUS_ENVIO) values (11, 1)"));
    TfrmConsultaBlocoX janela;
    ASSERT_TRUE(showActive(&janela));
    ASSERT_EQ(janela.CDSCADASTRO.recordCount(), 2);
    // The window must stand on the first record after sorting, and 10 being there shows that the
    // pending file came first.
    EXPECT_EQ(janela.CDSCADASTRO.recNo(), 1);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName(QStringLiteral("ID_CONTADZ")).asInteger(), 10);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName(QStringLiteral("MENSAGEM_RETORNO")).asString(),
              QStringLiteral("Pendente de envio"));
    janela.CDSCADASTRO.last();
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName(QStringLiteral("MENSAGEM_RETORNO")).asString(),
              QStringLiteral("Enviado com sucesso"));
    janela.close();
}

TEST_F(TaxFormsTest, RateListShowsDetailsOfTheCurrentRateAndKeepsARateInUse)
{
    // The city and the issuer are in tables that the base fixture leaves alone, so they are added
    // here and removed at the end. The issuer is outside the Simples Nacional.
    exec(QStringLiteral(
        "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (99001, 'Cidade', 'SP')"));
    exec(QStringLiteral("delete from TB_EMITENTE"));
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_CIDADE, SIMPLES) values (1, 99001, 'N')"));
    exec(QStringLiteral(
        "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, UF_SP, BASE_ISS, POR_DIF, BC_POR_UF) "
        "values ('018', 'ICMS 18', 100, 18, 0, 0, 'S')"));
    exec(QStringLiteral(
        "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, UF_SP, BASE_ISS, POR_DIF, BC_POR_UF) "
        "values ('007', 'ICMS 7', 100, 7, 0, 0, 'N')"));
    // Only "018" gets a row of per-state bases, and it is also the rate used by a product. "007"
    // has neither, so it shows the empty detail and the accepted deletion.
    exec(QStringLiteral("insert into TB_TAXA_UF_BC (ID_CTI, BC_UF_SP) values ('018', 61.2)"));
    exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_CTI) values (1, 'Arroz', '018')"));

    TFormCadTaxas janela;
    janela.show();
    ASSERT_EQ(janela.cdsLista.dados.recordCount(), 2);
    // Moving the cursor of the list refills the detail queries, so the counts below depend on
    // which rate is current.
    ASSERT_TRUE(janela.cdsLista.dados.locate(QStringLiteral("ID_CTI"), QStringLiteral("018")));
    EXPECT_EQ(janela.qryBC.dados.recordCount(), 1);
    EXPECT_EQ(janela.qryBC.dados.fieldByName(QStringLiteral("BC_UF_SP")).displayText(),
              QStringLiteral("61,20"));
    saveScreenshot(&janela, QStringLiteral("TFormCadTaxas"));
    // Deletes the rate the cursor stands on, so the locate above decides that it is "018", the one
    // in use.
    janela.btnExcluirClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ESTOQUE."));

    ASSERT_TRUE(janela.cdsLista.dados.locate(QStringLiteral("ID_CTI"), QStringLiteral("007")));
    EXPECT_EQ(janela.qryBC.dados.recordCount(), 0);
    janela.btnExcluirClick();
    EXPECT_EQ(janela.cdsLista.dados.recordCount(), 1);
    // The issuer goes before the city, because its row refers to it.
    exec(QStringLiteral("delete from TB_EMITENTE"));
    exec(QStringLiteral("delete from TB_CIDADE_SIS where ID_CIDADE = 99001"));
}

// The rates list docks under the main window, as wide as it; with less than 100 pixels left below it, it
// is as tall as the screen less the main window.
TEST_F(TaxFormsTest, RateListDocksUnderTheMainWindow)
{
    QWidget principal;
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // Puts the top 150 pixels above the bottom of the screen with a height of 100, which leaves 50
    // below, less than the 100 that the list asks for. On a screen of 1080 the window covers 930
    // to 1030.
    principal.setGeometry(10, tela.height() - 150, 700, 100);
    principal.show();
    // What is registered is a pointer to a local widget, so it is taken back before the widget is
    // destroyed at the end of the test.
    shared::RegistraJanelaPrincipal(&principal);
    {
        TFormCadTaxas janela;
        ASSERT_TRUE(showActive(&janela));
        janela.FormActivate();
        const QRect p = principal.frameGeometry();
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // the next free row is bottom() + 1.
        EXPECT_EQ(janela.geometry().top(), p.bottom() + 1);
        EXPECT_EQ(janela.geometry().left(), p.left());
        EXPECT_EQ(janela.geometry().width(), p.width());
        // With a screen of 1080 and a frame 100 tall the list would be 980 tall. The height comes
        // from the whole screen, not from the space left below.
        EXPECT_EQ(janela.geometry().height(), tela.height() - p.height());
        janela.close();
    }
    shared::RegistraJanelaPrincipal(nullptr);
}

// The CST tab of the rates list takes a typed CST and writes it to the rate's per-state row.
TEST_F(TaxFormsTest, RateListTakesATypedCSTPerState)
{
    TaxaUF taxa = NovaTaxa();
    taxa.idCti = QStringLiteral("019");
    taxa.descricao = QStringLiteral("ICMS 19");
    taxa.bcPorUf = true;
    // One CST is stored from the start, so that a per-state row exists and the grid has a line to
    // type in.
    taxa.cst.insert(QStringLiteral("SP"), QStringLiteral("000"));
    GravaTaxa(conexao(), taxa, true);

    TFormCadTaxas janela;
    ASSERT_TRUE(showActive(&janela));
    ASSERT_TRUE(janela.cdsLista.dados.locate(QStringLiteral("ID_CTI"), QStringLiteral("019")));
    // Brings the details in line with the rate just located, before the test looks at the CST
    // grid.
    janela.FiltraBaseDeCalculo();
    // The page has to be in front, because a grid on a hidden tab cannot take the focus.
    janela.pcDetalhes->setCurrentWidget(janela.tsCst);
    auto *grade = janela.qryCst.grade;
    ASSERT_EQ(grade->dataModel()->rowCount(), 1);
    // No offset here: the columns of this grid begin with the first state, unlike those of the
    // rate dialog.
    const int sp = int(EstadosBrasileiros().indexOf(QStringLiteral("SP")));
    grade->setFocus();
    grade->setCurrentIndex(grade->dataModel()->index(0, sp));
    // Typing a character is what opens the cell. The editor then takes the focus, and the cast
    // gives null if it did not open.
    QTest::keyClick(grade, Qt::Key_0);
    auto *celula = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(celula, nullptr) << "the cell opens for typing";
    // Replaces the 0 that opened the cell, so the value is exactly "060" and not "0060".
    celula->setText(QStringLiteral("060"));
    QTest::keyClick(celula, Qt::Key_Return);
    // Storing the value and refreshing the grid may take more than one pass of the event loop, so
    // several are run before the result is read.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // The value is checked in three places, since the table, the dataset and the grid could each
    // be left with the old "000".
    EXPECT_EQ(le(QStringLiteral("select CST_SP from TB_TAXA_UF_CST where ID_CTI = '019'")),
              QStringLiteral("060"));
    EXPECT_EQ(janela.qryCst.dados.fieldByName(QStringLiteral("CST_SP")).asString(), QStringLiteral("060"));
    EXPECT_EQ(grade->dataModel()->index(0, sp).data().toString(), QStringLiteral("060"));
    janela.close();
    ASSERT_TRUE(ExcluiTaxa(conexao(), QStringLiteral("019")));
}

TEST_F(TaxFormsTest, NatureListColoursAndTheReservedNature)
{
    // Nature 1 has the reserved name in upper case, so the refusal to delete it below does not
    // depend on how the name is written. Nature 2 is inactive, for the check on the colour.
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, ID_CTI, OBSERVACAO) values "
        "(1, 'VENDA À VISTA', '5102', 'A', '018', 'Nota de venda')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (2, "
                        "'COMPRA', '1102', 'I')"));
    TFormCadNaturezas janela;
    janela.show();
    ASSERT_EQ(janela.cdsLista.dados.recordCount(), 2);
    ASSERT_TRUE(janela.cdsLista.dados.locate(QStringLiteral("ID_NATOPE"), 1));
    // The stored notes are read through a separate display field of the list.
    EXPECT_EQ(janela.cdsLista.dados.fieldByName(QStringLiteral("DESCOBSERVACAO")).asString(),
              QStringLiteral("Nota de venda"));
    platform::ui::GridCell celula;
    celula.recNo = 1; // ordered by CFOP: the purchase first
    // The cell is passed by reference and the handler sets its font colour from the record number
    // given in it; the inactive purchase gets the grey.
    janela.DesenhaCelula(celula);
    EXPECT_EQ(celula.fontColor, QColor(129, 129, 129));
    saveScreenshot(&janela, QStringLiteral("TFormCadNaturezas"));
    // The list is put back on the reserved nature, as the deletion acts on the current record.
    janela.cdsLista.dados.locate(QStringLiteral("ID_NATOPE"), 1);
    janela.btnExcluirClick();
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral(
            "Esta natureza de operação é reservada pelo sistema.\rNão é possível excluir ou alterá-la."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NAT_OPERACAO")), 2);
}

TEST_F(TaxFormsTest, AnEmptyListStartsOnNovoAndAFilledOneOnTheList)
{
    {
        // The empty list lives in its own block, so that it is gone before the row is inserted and
        // the second window opens.
        TFormCadNaturezas vazia;
        vazia.show();
        QApplication::processEvents();
        ASSERT_TRUE(vazia.cdsLista.dados.isEmpty());
        // The cast makes both sides the same pointer type for the comparison. focusWidget() of the
        // window tells which child would have the focus, even if the window is not active.
        EXPECT_EQ(vazia.focusWidget(), static_cast<QWidget *>(vazia.btnNovo)); // never "Excluir" of nothing
    }
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (2, "
                        "'COMPRA', '1102', 'A')"));
    TFormCadNaturezas janela;
    janela.show();
    QApplication::processEvents();
    ASSERT_EQ(janela.cdsLista.dados.recordCount(), 1);
    EXPECT_EQ(janela.focusWidget(), static_cast<QWidget *>(janela.cdsLista.grade));
}

TEST_F(TaxFormsTest, IndicatorListAndChooser)
{
    exec(QStringLiteral(
        "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ISS, POR_DIF) values ('018', 'ICMS 18', 0, 0)"));
    // Indicator 3 is active, has a rate and is used by a product; indicator 4 is inactive. The
    // list shows both, while the chooser offers only the first.
    exec(QStringLiteral(
        "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, ID_CTI_CONTRIB, MVA) "
        "values (3, 'Tributado', 'A', '018', 40)"));
    exec(QStringLiteral(
        "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS) values (4, 'Antigo', 'I')"));
    exec(QStringLiteral(
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TRIBUTACAO) values (1, 'Arroz', 3)"));

    TFormCadIndicadoresTributacao lista;
    lista.show();
    ASSERT_EQ(lista.cdsIndTrib.dados.recordCount(), 2);
    ASSERT_TRUE(lista.cdsIndTrib.dados.locate(QStringLiteral("ID_TRIBUTACAO"), 3));
    // The description of the rate is looked up from the stored code "018", so the row in
    // TB_TAXA_UF has to exist.
    EXPECT_EQ(lista.cdsIndTrib.dados.fieldByName(QStringLiteral("DESC_CTI_CONTRIB")).asString(),
              QStringLiteral("ICMS 18"));
    EXPECT_EQ(lista.cdsIndTrib.dados.fieldByName(QStringLiteral("MVA")).displayText(),
              QStringLiteral("40,00"));
    saveScreenshot(&lista, QStringLiteral("TFormCadIndicadoresTributacao"));
    // Acts on indicator 3, located above. The product still refers to it, so the deletion is
    // refused and both records stay.
    lista.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kIndicadorEmUso));
    EXPECT_EQ(lista.cdsIndTrib.dados.recordCount(), 2);

    TformInformaIndTrib escolha;
    escolha.show();
    EXPECT_EQ(escolha.CDSALTERACAO.recordCount(), 1); // only the active one
    escolha.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum indicador de tributação selecionado!"));
    // Without a choice OK shows the message and the result is that of a cancelled dialog, so the
    // caller cannot take it for a selection.
    EXPECT_EQ(escolha.result(), platform::ui::mrCancel);

    TformInformaIndTrib outra;
    outra.show();
    outra.dblIndTrib->setKeyValue(3);
    saveScreenshot(&outra, QStringLiteral("TformInformaIndTrib"));
    outra.btngravarClick();
    EXPECT_EQ(outra.result(), platform::ui::mrOk);
    // After OK the dataset stands on the chosen indicator, from which the caller can read the
    // other columns, here the rate "018".
    EXPECT_EQ(outra.CDSALTERACAO.fieldByName(QStringLiteral("ID_CTI_CONTRIB")).asString(),
              QStringLiteral("018"));
}

TEST_F(TaxFormsTest, MVADialogStoresTheRowAndCopiesASuggestion)
{
    // The margins of product group 8 are the suggestion, and those of 7 are being edited: SP
    // starts at 30 there and should end at 35.
    exec(QStringLiteral("insert into TB_EST_MVA_UF (ID_IDENTIFICADOR, UF_SP, UF_RJ) values (8, 35, 40)"));
    TForm_MVA_UF dialogo;
    dialogo.sDescricao = QStringLiteral("Arroz");
    dialogo.mva.idIdentificador = 7;
    dialogo.mva.mva.insert(QStringLiteral("SP"), platform::Currency(30));
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Cadastro % MVA por Estado - Arroz"));
    saveScreenshot(&dialogo, QStringLiteral("TForm_MVA_UF"));

    TFormConsultarMVA consulta;
    ASSERT_EQ(consulta.dbgCadastradas->rowCount(), 1);
    // Selecionada() answers for the current row of the grid, so a row has to be chosen before it
    // is asked.
    consulta.dbgCadastradas->setCurrentCell(0, 0);
    ASSERT_TRUE(consulta.Selecionada());
    // Writes the suggestion over the grid of the other dialog, replacing the 30 of SP. Nothing is
    // stored until OK reads the grid back.
    EscreveGradeEstados(dialogo.DBGrid1, consulta.Selecionada()->mva);

    dialogo.BitBtnOKClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    // AC had no margin in either place and is stored as 0, not as null; a null would make the
    // whole joined text null.
    EXPECT_EQ(le(QStringLiteral("select UF_SP || '/' || UF_RJ || '/' || UF_AC from TB_EST_MVA_UF where "
                                "ID_IDENTIFICADOR = 7")),
              QStringLiteral("35.0000/40.0000/0.0000"));
}

TEST_F(TaxFormsTest, CFOPConversionWindowAndDialog)
{
    exec(QStringLiteral(
        "insert into TB_CFOP_CONV (ID, CFOP_ORIGEM, CFOP_CONV) values (1000, '5405', '1403')"));
    TfrmConvCFOP novo;
    novo.show();
    // 5405 already has a conversion, so it must not be offered as the origin of a new one.
    for (int i = 0; i < novo.cbOrigem->count(); ++i)
        EXPECT_FALSE(novo.cbOrigem->itemText(i).startsWith(QStringLiteral("5405"))) << i;
    // The items show the code followed by " - " and a description, so the search compares only the
    // start of the text.
    novo.cbOrigem->setCurrentIndex(novo.cbOrigem->findText(QStringLiteral("5102"), Qt::MatchStartsWith));
    novo.cbDestino->setCurrentIndex(novo.cbDestino->findText(QStringLiteral("1102"), Qt::MatchStartsWith));
    novo.btngravarClick();
    EXPECT_EQ(novo.result(), platform::ui::mrOk);

    TfrmConvCFOP alteracao;
    // The id of the stored conversion turns the dialog from adding to changing. It is set with
    // both codes before the dialog is shown.
    alteracao.iInclusao = 1000;
    alteracao.sCFOP = QStringLiteral("5405");
    alteracao.sCFOP_Dest = QStringLiteral("1403");
    alteracao.show();
    // When a conversion is changed its origin is fixed, and the list must still show it although a
    // new conversion would not offer it.
    EXPECT_FALSE(alteracao.cbOrigem->isEnabled());
    EXPECT_TRUE(alteracao.cbOrigem->currentText().startsWith(QStringLiteral("5405 - ")));
    saveScreenshot(&alteracao, QStringLiteral("TfrmConvCFOP"));

    TFrmBrowseCFOP lista;
    ASSERT_TRUE(showActive(&lista));
    // Two records: the one inserted at the start and the one saved by the first dialog.
    EXPECT_EQ(lista.CDSCADASTRO.recordCount(), 2);
    saveScreenshot(&lista, QStringLiteral("TFrmBrowseCFOP"));
}

TEST_F(TaxFormsTest, AutomaticReturnDialog)
{
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(1, 'DEVOLUÇÃO DE VENDA', '1202', 'A')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(2, 'DEVOLUÇÃO DE COMPRA', '5202', 'A')"));
    // Series "1" is the one known series, which makes "2" the wrong one and "1" the right one
    // below.
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('1', '55')"));
    TFormDevolucaoAutomatica dialogo;
    dialogo.show();
    dialogo.edtNatOperVenda->setText(QStringLiteral("1202"));
    // The argument selects the side: true for the return of a sale, false for that of a purchase.
    // The text is a CFOP that fits one nature, so it is taken at once without a choice from the
    // grid.
    dialogo.Pesquisa(true);
    EXPECT_EQ(dialogo.iIDNatOperVenda, 1);
    EXPECT_EQ(dialogo.edtNatOperVenda->text(), QStringLiteral("DEVOLUÇÃO DE VENDA"));
    dialogo.edtSerieVenda->setText(QStringLiteral("2"));
    dialogo.edtSerieVendaExit();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Série informada não encontrada no cadastro de séries para emissão de NFe."));
    dialogo.edtSerieVenda->setText(QStringLiteral("1"));
    // The sale side is complete by now, so the refusal comes from the purchase side, where no
    // nature has been chosen.
    dialogo.btngravarClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("É necessário informar a natureza de operação padrão para a devolução "
                             "automática de compra."));
    // Part of a name in lower case opens the grid with the matches, even though a single purchase
    // nature fits, and Escolhe() then takes the current one.
    dialogo.EditNatOperacao->setText(QStringLiteral("devol"));
    dialogo.Pesquisa(false);
    EXPECT_TRUE(dialogo.DBGridNatOperacao->isVisible());
    saveScreenshot(&dialogo, QStringLiteral("TFormDevolucaoAutomatica"));
    dialogo.Escolhe(false);
    EXPECT_EQ(dialogo.iIDNatOperCompra, 2);
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    // leaving a panel: a text that begins a listed nature takes it; a text no nature holds is refused while
    // none was chosen
    {
        TFormDevolucaoAutomatica outro;
        // The first dialog has already stored nature 2, so the id is set to 0 here; the 2 expected
        // below must come from leaving the panel.
        outro.iIDNatOperCompra = 0;
        outro.EditNatOperacao->setText(QStringLiteral("devolução"));
        outro.Pesquisa(false);
        // The text no longer equals the one searched for, but it still begins the listed name,
        // case aside, and that is enough to take it.
        outro.EditNatOperacao->setText(QStringLiteral("devolução de c"));
        outro.PanelNatOperacaoExit(false);
        EXPECT_EQ(outro.EditNatOperacao->text(), QStringLiteral("DEVOLUÇÃO DE COMPRA"));
        EXPECT_EQ(outro.iIDNatOperCompra, 2);
        hook->clear();
        // This text begins no nature and no id has been chosen for the sale, so the panel refuses
        // it and empties the edit.
        outro.edtNatOperVenda->setText(QStringLiteral("xyz"));
        outro.PanelNatOperacaoExit(true);
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("É necessário selecionar a natureza de operação para "
                                             "a Nota Fiscal.")});
        EXPECT_TRUE(outro.edtNatOperVenda->text().isEmpty());
        EXPECT_EQ(outro.iIDNatOperVenda, 0);
    }
    // The parameters come from the first dialog; the second one never reached OK. They are sorted
    // by name so that the joined text has a fixed order.
    EXPECT_EQ(
        le(QStringLiteral("select list(INFORMACAO || '=' || CONTEUDO) from (select INFORMACAO, CONTEUDO from "
                          "TB_PARAMETRO order by INFORMACAO)")),
        QStringLiteral(
            "DEVOL_AUTO_COMPRA_ID_NATOPER=2,DEVOL_AUTO_VENDA_ID_NATOPER=1,DEVOL_AUTO_VENDA_SERIE=1"));
}

TEST_F(TaxFormsTest, AutomaticReturnDialogNatureGridKeys)
{
    // Both sale natures have CFOP 1202 and begin with the typed text, so the choice depends on the
    // row in the grid. The third, of CFOP 5202, must not appear on the sale side.
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(1, 'DEVOLUÇÃO DE VENDA', '1202', 'A')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(3, 'DEVOLUÇÃO VENDA LOJA', '1202', 'A')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(2, 'DEVOLUÇÃO DE COMPRA', '5202', 'A')"));
    TFormDevolucaoAutomatica dialogo;
    ASSERT_TRUE(showActive(&dialogo));
    // Enter in the grid takes the row it stands on, not the first one the text begins.
    dialogo.edtNatOperVenda->setFocus();
    QTest::keyClicks(dialogo.edtNatOperVenda, QStringLiteral("devol"));
    QTest::keyClick(dialogo.edtNatOperVenda, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialogo.DBGNatOperVenda);
    ASSERT_EQ(dialogo.DBGNatOperVenda->rowCount(), 2);
    // Moves from the first row to the second, DEVOLUÇÃO VENDA LOJA. If Enter went by the typed
    // text, it would take the first row instead.
    QTest::keyClick(dialogo.DBGNatOperVenda, Qt::Key_Down);
    QTest::keyClick(dialogo.DBGNatOperVenda, Qt::Key_Return);
    EXPECT_EQ(dialogo.edtNatOperVenda->text(), QStringLiteral("DEVOLUÇÃO VENDA LOJA"));
    EXPECT_EQ(dialogo.iIDNatOperVenda, 3);
    EXPECT_FALSE(dialogo.DBGNatOperVenda->isVisible());
    // Esc in the grid goes back to the edit, the dialog stays; Down in the edit enters the open grid.
    dialogo.EditNatOperacao->setFocus();
    QTest::keyClicks(dialogo.EditNatOperacao, QStringLiteral("devol"));
    QTest::keyClick(dialogo.EditNatOperacao, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialogo.DBGridNatOperacao);
    // Escape would normally close a dialog, so the grid has to keep the key to itself.
    QTest::keyClick(dialogo.DBGridNatOperacao, Qt::Key_Escape);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialogo.EditNatOperacao);
    // The grid is still open after Escape, so Down can enter it again without a new search.
    QTest::keyClick(dialogo.EditNatOperacao, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialogo.DBGridNatOperacao);
    QTest::keyClick(dialogo.DBGridNatOperacao, Qt::Key_Return);
    EXPECT_EQ(dialogo.iIDNatOperCompra, 2);
    dialogo.reject();
}

class DeclaracaoImportacaoFormTest : public TaxFormsTest
{
protected:
    // Puts the dialog in the state of a new declaration. No item has id -1, so the query brings
    // the columns without rows, and append() adds the one row to edit. The handler for a new row
    // is called by hand to fill its defaults, and the item id is set last.
    void abre(TFDeclaracaoImportacao &dialogo)
    {
        dialogo.QRYALTERACAO->setSql(
            QStringLiteral("select * from TB_NFC_ITEM_IMPORTACAO where ID_NFCITEM = -1"));
        dialogo.CDSALTERACAO.open();
        dialogo.CDSALTERACAO.append();
        dialogo.CDSALTERACAOAfterInsert();
        dialogo.CDSALTERACAO.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(1);
    }
    // Fills what OK asks for, so that a test can spoil one field and know the refusal comes from
    // it. The row must already be in edit, hence after abre().
    static void preenche(TFDeclaracaoImportacao &d)
    {
        auto &c = d.CDSALTERACAO;
        c.fieldByName(QStringLiteral("NUM_DECL")).setAsString(QStringLiteral("2401234567"));
        c.fieldByName(QStringLiteral("LOC_DESEMB")).setAsString(QStringLiteral("Santos"));
        c.fieldByName(QStringLiteral("COD_EXPORTADOR")).setAsString(QStringLiteral("EXP1"));
        c.fieldByName(QStringLiteral("NUM_ADICAO")).setAsInteger(1);
        c.fieldByName(QStringLiteral("SEQ_ADICAO")).setAsInteger(1);
        c.fieldByName(QStringLiteral("COD_FABEST")).setAsString(QStringLiteral("FAB1"));
        c.fieldByName(QStringLiteral("VLR_DESITEM")).setAsCurrency(platform::Currency(0));
        c.fieldByName(QStringLiteral("VLR_BCIIMPI")).setAsCurrency(platform::Currency(1000));
        // 1234560 / 10000 = 123.456, a value with three decimals chosen to show the rounding on
        // save.
        c.fieldByName(QStringLiteral("VLR_IMPIMP")).setAsCurrency(platform::Currency::fromRaw(1234560));
        c.fieldByName(QStringLiteral("VLR_IMPIOF")).setAsCurrency(platform::Currency(0));
        c.fieldByName(QStringLiteral("ID_VIA_TRANSP")).setAsInteger(1);
        // The states and the type of import are set in the combos and not in the dataset; the
        // dialog copies them over when it saves.
        d.cbUF_DESEMB->setCurrentText(QStringLiteral("SP"));
        d.cbUF_TERCEIRO->setCurrentText(QStringLiteral("SP"));
        d.cbTPINTERMEDIO->setCurrentIndex(1);
    }
};

TEST_F(DeclaracaoImportacaoFormTest, CancelOnANewDeclarationLeavesNoRow)
{
    TFDeclaracaoImportacao dialogo;
    abre(dialogo);
    dialogo.show();
    // abre() sets no date, so a valid one can only be a default filled in for the new row.
    EXPECT_TRUE(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("DT_REGDECL")).asDate().isValid());
    saveScreenshot(&dialogo, QStringLiteral("TFDeclaracaoImportacao"));
    dialogo.btnCancelarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrCancel);
    // The appended row must be dropped on Cancel, or it would be written together with the others
    // when the caller applies the updates.
    EXPECT_EQ(dialogo.CDSALTERACAO.recordCount(), 0);
}

TEST_F(DeclaracaoImportacaoFormTest, DrawbackLengthAndTheImportTaxRounding)
{
    TFDeclaracaoImportacao dialogo;
    abre(dialogo);
    dialogo.show();
    preenche(dialogo);
    // Ten digits, one short of the eleven required; with one digit more the same data passes.
    dialogo.CDSALTERACAO.fieldByName(QStringLiteral("NDRAW")).setAsString(QStringLiteral("1234567890"));
    dialogo.btngravarClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Número do ato concessório de Drawback deve possuir 11 dígitos."));
    EXPECT_TRUE(dialogo.isVisible());

    dialogo.CDSALTERACAO.fieldByName(QStringLiteral("NDRAW")).setAsString(QStringLiteral("12345678901"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    ASSERT_EQ(dialogo.CDSALTERACAO.recordCount(), 1);
    // The tax is rounded to two decimals on save: 123.456 becomes 123.46, which is 1234600 in raw
    // form.
    EXPECT_EQ(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("VLR_IMPIMP")).asCurrency(),
              platform::Currency::fromRaw(1234600));
    // The second item of the combo, index 1, is stored as its code "1".
    EXPECT_EQ(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("TPINTERMEDIO")).asString(),
              QStringLiteral("1"));

    // The table is not among those emptied by the base fixture, so old rows are removed before the
    // dataset is written and the result read.
    exec(QStringLiteral("delete from TB_NFC_ITEM_IMPORTACAO"));
    // OK leaves the row in the dataset; it reaches the table when the updates are applied, which
    // is left to the caller.
    dialogo.CDSALTERACAO.applyUpdates();
    EXPECT_EQ(le(QStringLiteral("select VLR_IMPIMP || '/' || UF_DESEMB from TB_NFC_ITEM_IMPORTACAO")),
              QStringLiteral("123.4600/SP"));
    exec(QStringLiteral("delete from TB_NFC_ITEM_IMPORTACAO"));
}

} // namespace
} // namespace tavil::test
