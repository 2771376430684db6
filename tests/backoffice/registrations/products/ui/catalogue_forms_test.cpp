// The windows of groups, subgroups, grid levels and units of measure, with the factor simulator.
#include "product_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace backoffice;

// Fixture that drives the real windows through their public widgets and click methods. Messages
// and questions go to the hook, which records their texts and gives the answers queued in advance,
// so no message box waits for a user.
class CatalogueFormsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        // Qt allows one application object per process, and it must exist before any widget. It
        // keeps references to argc and argv, so these are static, and it is never deleted because
        // later tests use it too.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_catalogue_forms";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        // Combo indexes and row counts in the tests assume that only the groups they create exist.
        TestDatabase::instance().emptyTables({"TB_EST_SUBGRUPO", "TB_EST_GRUPO"});
    }
    // Saves a picture of the window in the folder set by the build. The result of the save is not
    // checked, so a missing picture does not fail the test.
    static void foto(QWidget *w, const QString &nome)
    {
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
};

TEST_F(CatalogueFormsTest, GroupsAndSubgroups)
{
    TFormCadGrupos grupos(conexao());
    grupos.show();
    grupos.BitBtnIncluirClick();
    // A refused OK keeps the entry open, so the description can be typed and confirmed again
    // without another "Incluir".
    EXPECT_FALSE(grupos.BitBtnOKFichaClick()); // blank description
    grupos.KvDBEditDescricao->setText(QStringLiteral("BEBIDAS"));
    ASSERT_TRUE(grupos.BitBtnOKFichaClick());
    // The window keeps the key of the row it inserted last, and the subgroup check below relies on
    // it.
    EXPECT_GT(grupos.UltCod_Inserido, 0);
    EXPECT_EQ(grupos.grid->rowCount(), 1);
    grupos.BitBtnIncluirClick();
    grupos.KvDBEditDescricao->setText(QStringLiteral("BEBIDAS"));
    // The same description a second time is refused with a message, and the list keeps its single
    // row.
    EXPECT_FALSE(grupos.BitBtnOKFichaClick());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Grupo já cadastrado"));
    foto(&grupos, QStringLiteral("cadastro_grupos"));

    TfrmCadSubGrupos sub(conexao());
    sub.show();
    sub.BitBtnIncluirClick();
    sub.KvDBEditDescricao->setText(QStringLiteral("REFRIGERANTES"));
    EXPECT_FALSE(sub.BitBtnOKFichaClick());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe um Grupo"));
    // A new subgroup starts with no group chosen. Index 0 is BEBIDAS, the only group in the table.
    sub.dblbGrupo->setCurrentIndex(0);
    ASSERT_TRUE(sub.BitBtnOKFichaClick());
    EXPECT_EQ(le(QStringLiteral("select ID_GRUPO from TB_EST_SUBGRUPO")),
              QString::number(grupos.UltCod_Inserido));
    foto(&sub, QStringLiteral("cadastro_subgrupos"));

    // A group in use cannot go.
    exec(QStringLiteral(
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO) values (1, 'X', 'A', %1)")
             .arg(grupos.UltCod_Inserido));
    grupos.grid->selectRow(0);
    // The answer is queued before the click because the question is asked and answered inside that
    // call. Even with a Yes the group stays, since a product refers to it.
    hook->answers = {platform::AnswerYes};
    grupos.BitBtnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_GRUPO")), 1);
}

// The windows' captions, the questions before a row goes, and the group registration opened from the
// subgroups on a new group, whose list then offers it.
TEST_F(CatalogueFormsTest, CaptionsQuestionsAndTheGroupOpenedFromTheSubgroups)
{
    TFormCadGrupos grupos(conexao());
    EXPECT_EQ(grupos.windowTitle(), QStringLiteral("Cadastro de Grupos do Estoque"));
    grupos.show();
    grupos.BitBtnIncluirClick();
    grupos.KvDBEditDescricao->setText(QStringLiteral("LIMPEZA"));
    ASSERT_TRUE(grupos.BitBtnOKFichaClick());
    grupos.grid->selectRow(0);
    // Forgets the earlier messages, so the comparison below covers the full list of what this
    // click asked.
    hook->clear();
    hook->answers = {platform::AnswerNo};
    grupos.BitBtnExcluirClick();
    // The space at the end belongs to the message, and the comparison is exact.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Excluir o cadastro: LIMPEZA? ")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_GRUPO")), 1);

    // The second argument picks the grid level the window works on.
    TFormCadGrade tamanhos(conexao(), 2);
    tamanhos.show();
    tamanhos.BitBtnIncluirClick();
    tamanhos.KvDBEditDescricao->setText(QStringLiteral("GG"));
    ASSERT_TRUE(tamanhos.BitBtnOKFichaClick());
    // The level tables are not emptied by this fixture, so the row is found by its text and not by
    // a fixed position.
    for (int r = 0; r < tamanhos.grid->rowCount(); ++r)
        if (tamanhos.grid->item(r, 1)->text() == QLatin1String("GG"))
            tamanhos.grid->selectRow(r);
    hook->clear();
    hook->answers = {platform::AnswerNo};
    tamanhos.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Excluir GG ? ")});

    TfrmCadSubGrupos sub(conexao());
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("Cadastro de SubGrupos do Estoque"));
    sub.show();
    sub.BitBtnIncluirClick();
    ASSERT_EQ(sub.dblbGrupo->count(), 1);
    bool abriuIncluindo = false;
    // The button opens a modal window and does not return until that closes. The steps inside it
    // are therefore queued beforehand and run from the modal window's own event loop.
    QTimer::singleShot(0, [&] {
        auto *aberto = qobject_cast<TFormCadGrupos *>(QApplication::activeModalWidget());
        ASSERT_NE(aberto, nullptr);
        // Kept in a variable and checked after the window has closed: the panel must already be
        // open for a new group.
        abriuIncluindo = aberto->PanelFicha->isVisible();
        aberto->KvDBEditDescricao->setText(QStringLiteral("PERFUMARIA"));
        aberto->BitBtnOKFichaClick();
        // Closes the window so that the click below can return; the group was already stored by
        // the OK.
        aberto->reject();
    });
    QTest::mouseClick(sub.btnUni_medidaIncluir, Qt::LeftButton);
    EXPECT_TRUE(abriuIncluindo);
    // The list was read again on return: LIMPEZA from before plus the new PERFUMARIA.
    EXPECT_EQ(sub.dblbGrupo->count(), 2);
    EXPECT_GE(sub.dblbGrupo->findText(QStringLiteral("PERFUMARIA")), 0);
}

TEST_F(CatalogueFormsTest, GridLevelsKeepTheirStatus)
{
    TFormCadGrade cores(conexao(), 1);
    cores.show();
    cores.BitBtnIncluirClick();
    EXPECT_TRUE(cores.DBCheckBoxStatus->isChecked());
    cores.KvDBEditDescricao->setText(QStringLiteral("VERDE"));
    cores.DBCheckBoxStatus->setChecked(false);
    ASSERT_TRUE(cores.BitBtnOKFichaClick());
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_EST_PROD_NIVEL1 where DESCRICAO = 'VERDE'")),
              QStringLiteral("I"));
    EXPECT_GE(cores.UltCod_Inserido, 100); // the generator's key
    foto(&cores, QStringLiteral("cadastro_grade"));
}

TEST_F(CatalogueFormsTest, UnitsAndTheFactorSimulator)
{
    // The units table is shared and not emptied, so the test removes its own unit before and
    // after.
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'FD'"));
    TFormCadUni_Medidas unidades(conexao());
    unidades.show();
    // Typed in lower case on purpose: the unit must be stored and handed back as FD.
    unidades.edtUnidade->setText(QStringLiteral("fd"));
    unidades.edtDescricao->setText(QStringLiteral("FARDO"));
    // A converter of 0 is refused, and the window's result stays empty, so a caller does not
    // receive a unit that was never stored.
    unidades.edtConversor->setText(QStringLiteral("0"));
    EXPECT_FALSE(unidades.BitBtnOKFichaClick(true));
    EXPECT_TRUE(unidades.snovaunidade.isEmpty());
    unidades.edtConversor->setText(QStringLiteral("6,0000"));
    // True stores a new unit; false, used further down, changes the one that is selected.
    ASSERT_TRUE(unidades.BitBtnOKFichaClick(true));
    EXPECT_EQ(unidades.snovaunidade, QStringLiteral("FD"));
    // The cast drops the decimals, so the text compared does not depend on the column's scale.
    EXPECT_EQ(le(QStringLiteral("select cast(CONVERSOR as integer) from TB_UNI_MEDIDA where UNIDADE = 'FD'")),
              QStringLiteral("6"));
    foto(&unidades, QStringLiteral("cadastro_unidades"));

    // Operation 0 with factor 6 multiplies the quantity and divides the cost: 2 x 6 = 12 and 30 /
    // 6 = 5. Both results follow the typed text with no button pressed.
    TFSimulaFatorConversao simulador(0, platform::Currency(6));
    simulador.edtQtdComprada->setText(QStringLiteral("2"));
    simulador.edtCustoCompra->setText(QStringLiteral("30"));
    EXPECT_EQ(simulador.edtQtdConvertida->text(), QStringLiteral("12,0000"));
    EXPECT_EQ(simulador.edtCustoFator->text(), QStringLiteral("5,0000"));
    simulador.show();
    foto(&simulador, QStringLiteral("simulador_fator"));
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'FD'"));
}

// A plain unit takes its export unit (kept when the unit is changed again); a conversion factor has none.
TEST_F(CatalogueFormsTest, APlainUnitKeepsItsExportUnit)
{
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE in ('PC', 'CX6')"));
    TFormCadUni_Medidas unidades(conexao());
    unidades.show();
    EXPECT_EQ(unidades.windowTitle(), QStringLiteral("Cadastro de Unidades de Medida"));
    unidades.BitBtnIncluir->click();
    unidades.edtUnidade->setText(QStringLiteral("PC"));
    unidades.edtDescricao->setText(QStringLiteral("PECA"));
    // A converter of 1 makes this a plain unit, which brings up the export unit panel.
    unidades.edtConversor->setText(QStringLiteral("1,0000"));
    EXPECT_TRUE(unidades.pnlUnidadeEx->isVisible());
    hook->clear();
    QTest::mouseClick(unidades.findChild<QPushButton *>(QStringLiteral("btnInfoUnidadeEx")), Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Campo: Unidade de Exportação. \r\rCampo obrigatório "
                                         "para emissão de notas fiscais eletrônicas de Exportação.")});
    // Real key presses go through the edit's own input handling; the lower-case text ends up
    // stored as UNID.
    QTest::keyClicks(unidades.edtUnidadeEx, QStringLiteral("unid"));
    ASSERT_TRUE(unidades.BitBtnOKFichaClick(true));
    EXPECT_EQ(le(QStringLiteral("select UNIDADE_EX from TB_UNI_MEDIDA where UNIDADE = 'PC'")),
              QStringLiteral("UNID"));

    // Changing the description again keeps it.
    TFormCadUni_Medidas outra(conexao());
    outra.show();
    // Moving to the row is enough to fill the edits with its values, as the next check shows.
    for (int r = 0; r < outra.grid->rowCount(); ++r)
        if (outra.grid->item(r, 0)->text() == QStringLiteral("PC"))
            outra.grid->setCurrentCell(r, 0);
    EXPECT_EQ(outra.edtUnidadeEx->text(), QStringLiteral("UNID"));
    outra.edtDescricao->setText(QStringLiteral("PECAS"));
    // Saves with the export unit untouched, so it must be written back as it was and not blanked.
    ASSERT_TRUE(outra.BitBtnOKFichaClick(false));
    EXPECT_EQ(le(QStringLiteral("select UNIDADE_EX from TB_UNI_MEDIDA where UNIDADE = 'PC'")),
              QStringLiteral("UNID"));

    // A conversion factor has no export unit.
    outra.edtConversor->setText(QStringLiteral("6,0000"));
    // The panel reacts to the typed converter at once. This change is not saved, so PC remains a
    // plain unit for the tab checks below.
    EXPECT_FALSE(outra.pnlUnidadeEx->isVisible());

    // Plain units and conversion factors on their own tabs; inactive units only when asked.
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX6', 0, 6, 'CAIXA 6', 'A') matching (UNIDADE)"));
    exec(QStringLiteral("update TB_UNI_MEDIDA set STATUS = 'I' where UNIDADE = 'PC'"));
    // A new window, opened after the two statements, so its lists start from the changed rows.
    TFormCadUni_Medidas abas(conexao());
    abas.show();
    // Reads the codes from the grid at each call, so it follows every change of tab or filter.
    const auto lista = [&abas] {
        QStringList r;
        for (int i = 0; i < abas.grid->rowCount(); ++i)
            r << abas.grid->item(i, 0)->text();
        return r;
    };
    // PC is missing because it is inactive, CX6 because its converter of 6 puts it on the other
    // tab.
    EXPECT_FALSE(lista().contains(QStringLiteral("PC")));
    EXPECT_FALSE(lista().contains(QStringLiteral("CX6")));
    abas.chkExibirInativas->setChecked(true);
    EXPECT_TRUE(lista().contains(QStringLiteral("PC")));
    // Tab 1 holds the conversion factors. Showing inactive units does not mix the tabs: PC is
    // still absent there.
    abas.tbUnidades->setCurrentIndex(1);
    EXPECT_TRUE(lista().contains(QStringLiteral("CX6")));
    EXPECT_FALSE(lista().contains(QStringLiteral("PC")));
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE in ('PC', 'CX6')"));
}

// The edit panel opens only for "Incluir" (a new multiply unit of converter 1, the list locked, the code
// focused) and "Alterar" (a unit used by purchase items keeps its code, description, operation and
// converter after the usage warning; "UN" stays active); the hint under the conversion-factor tab shows
// while the registration was opened at most 10 times and goes away when that tab is shown.
TEST_F(CatalogueFormsTest, UnitsPanelLocksWhatAUsedUnitKeepsAndTheFactorTabHint)
{
    // Run at both ends of the test. The purchase item goes before the unit it uses, and clearing
    // the usage rows makes the count of openings start from zero.
    auto limpa = [this] {
        exec(QStringLiteral("delete from TB_NFC_ITEM where ID_NFCITEM = 902"));
        exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'CXU'"));
        exec(QStringLiteral("delete from TB_USO_RECURSO_MODULO where ID_RECURSO = 158"));
    };
    limpa();
    // Openings are counted through a replaceable recorder. This one writes to the test database,
    // and the previous one is kept to be put back at the end.
    auto registroAnterior = shared::setRegistroUsoRecurso([](int modulo, int recurso, int quantidade) {
        shared::GravaUsoRecurso(conexao(), modulo, recurso, quantidade);
    });
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CXU', 0, 12, 'CAIXA 12', 'A') matching (UNIDADE)"));
    // One purchase item is enough to make the unit count as used.
    exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, UNI_MEDIDA) values (902, 'CXU')"));
    {
        TFormCadUni_Medidas f(conexao());
        f.show();
        // Lets the events posted by the opening run before the state is checked.
        QApplication::processEvents();
        EXPECT_FALSE(f.pnlFicha->isVisible());
        EXPECT_FALSE(f.BitBtnExcluir->isEnabled());
        // This opening is already counted: zero before, 1 now, which is within the ten that still
        // show the hint.
        EXPECT_EQ(shared::QuantidadeUsoRecurso(conexao(), 3, shared::trec158_Cadastro_Unidades_Medida), 1);
        ASSERT_TRUE(f.lblDicaFatores->isVisible());
        EXPECT_EQ(f.lblDicaFatores->text(), QStringLiteral("↖Nova guia para melhor organização!"));
        foto(&f, QStringLiteral("unidades_dica_fatores"));

        f.BitBtnIncluir->click();
        EXPECT_TRUE(f.pnlFicha->isVisible());
        // While the panel is open the tabs and "Incluir" are locked, so the entry cannot be
        // swapped for another halfway; cancelling unlocks the tabs again.
        EXPECT_FALSE(f.tbUnidades->isEnabled());
        EXPECT_FALSE(f.BitBtnIncluir->isEnabled());
        // Asks the window for its own focus widget, which works even when the window is not the
        // active one on the desktop.
        EXPECT_EQ(f.focusWidget(), f.edtUnidade);
        EXPECT_EQ(f.edtConversor->text(), QStringLiteral("1,0000"));
        EXPECT_EQ(f.cbOperacao->currentData().toInt(), 0);
        EXPECT_TRUE(f.chkAtivo->isChecked());
        EXPECT_TRUE(f.chkVendaFracionada->isChecked());
        foto(&f, QStringLiteral("unidades_incluir"));
        f.BitBtnCancelarFichaClick();
        EXPECT_FALSE(f.pnlFicha->isVisible());
        EXPECT_TRUE(f.tbUnidades->isEnabled());

        // the factor tab takes the hint away; the used unit opens with its fields locked
        f.tbUnidades->setCurrentIndex(1);
        EXPECT_FALSE(f.lblDicaFatores->isVisible());
        // -1 means not found, and the ASSERT after the loop stops the test before an invalid row
        // is selected.
        int linha = -1;
        for (int r = 0; r < f.grid->rowCount(); ++r)
            if (f.grid->item(r, 0)->text() == QStringLiteral("CXU"))
                linha = r;
        ASSERT_GE(linha, 0);
        f.grid->setCurrentCell(linha, 0);
        hook->clear();
        f.BitBtnAlterar->click();
        // The warning informs without stopping: the panel opens all the same, with part of its
        // fields locked.
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                     "Existem lançamentos referentes a este cadastro na tabela: Itens de "
                                     "Compra.")});
        EXPECT_TRUE(f.pnlFicha->isVisible());
        // The four widgets have different types, so the list names the common base class. The
        // object name in the message tells which one failed.
        for (QWidget *w :
             std::initializer_list<QWidget *>{f.edtUnidade, f.edtDescricao, f.cbOperacao, f.edtConversor})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f.chkAtivo->isEnabled());
        EXPECT_TRUE(f.chkVendaFracionada->isEnabled());
        // Changes a field that stays free, to show that a used unit can still be saved and that
        // its locked description is stored unchanged.
        f.chkVendaFracionada->setChecked(false);
        f.BitBtnOKFicha->click();
        EXPECT_FALSE(f.pnlFicha->isVisible());
        EXPECT_EQ(le(QStringLiteral("select VENDA_FRACIONADA from TB_UNI_MEDIDA where UNIDADE = 'CXU'")),
                  QStringLiteral("N"));
        EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_UNI_MEDIDA where UNIDADE = 'CXU'")),
                  QStringLiteral("CAIXA 12"));

        // "UN" stays active; an unused unit keeps only its code
        f.tbUnidades->setCurrentIndex(0);
        for (int r = 0; r < f.grid->rowCount(); ++r)
            if (f.grid->item(r, 0)->text() == QStringLiteral("UN"))
                f.grid->setCurrentCell(r, 0);
        hook->clear();
        f.BitBtnAlterarClick();
        // Even without any use the code stays locked, because it is what identifies the row.
        EXPECT_FALSE(f.edtUnidade->isEnabled());
        EXPECT_TRUE(f.chkAtivo->isChecked());
        // "UN" must not be made inactive, so its box is checked and cannot be changed.
        EXPECT_FALSE(f.chkAtivo->isEnabled());
        f.BitBtnCancelarFicha->click();
    }
    // past ten openings the hint is no longer shown
    shared::GravaUsoRecurso(conexao(), 3, shared::trec158_Cadastro_Unidades_Medida, 9);
    {
        TFormCadUni_Medidas f(conexao());
        f.show();
        QApplication::processEvents();
        // The first window counted 1, the statement above added 9 and this opening makes 11, one
        // past the limit of 10, so the hint is gone.
        EXPECT_EQ(shared::QuantidadeUsoRecurso(conexao(), 3, shared::trec158_Cadastro_Unidades_Medida), 11);
        EXPECT_FALSE(f.lblDicaFatores->isVisible());
    }
    // The recorder is global, so it must be put back or it would go on serving later tests.
    shared::setRegistroUsoRecurso(registroAnterior);
    limpa();
}

// The package dialog: a bar code that is not a GTIN moves to the reference when asked, the total follows the
// unit's factor in the price format, and the unit registry opens from its button.
TEST_F(CatalogueFormsTest, PackageDialogChecksTheBarCodeAndShowsTheTotal)
{
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 0, 12, 'CAIXA', 'A') matching (UNIDADE)"));
    // Created after the unit was inserted, so that CX is in its list of units.
    TfrmCadEmbalagens d(conexao());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadastro Embalagens"));
    EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("btnCadastroUnidades"))->toolTip(),
              QStringLiteral("Abrir o cadastro de unidades de medida"));
    d.edtCodBarras->setText(QStringLiteral("12345"));
    hook->clear();
    hook->answers = {platform::AnswerYes};
    // Calls the leave handler directly, so the check does not depend on real focus changes. 12345
    // has five digits, which is no GTIN length.
    d.edtCodBarrasExit();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Código de barras padrão GTIN inválido.\rDeseja mover o "
                                         "código de barras para o campo \"Referência\"?")});
    EXPECT_TRUE(d.edtCodBarras->text().isEmpty());
    EXPECT_EQ(d.edtReferencia->text(), QStringLiteral("12345"));
    // With a reference already typed it is refused and cleared.
    d.edtCodBarras->setText(QStringLiteral("999"));
    hook->clear();
    // No answer is queued because no question is expected: the reference already holds 12345, so
    // the code has nowhere to go.
    d.edtCodBarrasExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Código de barras padrão GTIN inválido.")});
    EXPECT_TRUE(d.edtCodBarras->text().isEmpty());

    // The unit is looked up by the code stored with the entry, not by the text shown.
    d.cbUnidade->setCurrentIndex(d.cbUnidade->findData(QStringLiteral("CX")));
    d.edtValorUnitario->setText(QStringLiteral("2,50"));
    d.mostraTotal();
    // One package holds 12 units at 2,50 each: 12 x 2,50 = 30,00.
    EXPECT_EQ(d.edTotal->text(), QStringLiteral("30,00"));
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'CX'"));
}

// The units window's keys and tabs: F1 opens the help topic, Enter moves on from an edit and Up goes back,
// Ctrl+Delete on the list deletes nothing, and each tab comes back to the row it showed last.
TEST_F(CatalogueFormsTest, UnitsWindowKeysAndEachTabsLastRow)
{
    TFormCadUni_Medidas unidades(conexao());
    unidades.show();
    unidades.activateWindow();
    // The application's focus widget is only set while one of its windows is active, so the focus
    // checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&unidades));
    // Row 1 is selected further down, so at least two plain units must be listed.
    ASSERT_GE(unidades.grid->rowCount(), 2); // UN and KG
    {
        // The recorder takes the place of the real desktop launcher, so no help page opens. The
        // old one is put back before the ASSERT, which would otherwise leave the test with the
        // recorder still installed.
        auto gravador = std::make_shared<RecordingDesktopLauncher>();
        auto anterior = shared::instalaLancadorDesktop(gravador);
        QTest::keyClick(&unidades, Qt::Key_F1);
        shared::instalaLancadorDesktop(anterior);
        ASSERT_EQ(gravador->abertos.size(), 1);
        EXPECT_TRUE(gravador->abertos[0].endsWith(QStringLiteral("/cadastros.htm")))
            << gravador->abertos[0].toStdString();
    }
    const int unidadesAntes = unidades.grid->rowCount();
    unidades.grid->setFocus();
    // The key goes to the focused list, where Qt table editors often bind it to deletion; the row
    // count must not change.
    QTest::keyClick(unidades.grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(unidades.grid->rowCount(), unidadesAntes);

    // Row 1 is used because a window that forgot its place could land on row 0 and still seem
    // right.
    unidades.grid->setCurrentCell(1, 0);
    unidades.tbUnidades->setCurrentIndex(1);
    unidades.tbUnidades->setCurrentIndex(0);
    EXPECT_EQ(unidades.grid->currentRow(), 1);

    unidades.BitBtnIncluir->click();
    ASSERT_EQ(QApplication::focusWidget(), unidades.edtUnidade);
    // Enter acts like Tab and Up like Shift+Tab, so the focus goes from code to description and
    // back.
    QTest::keyClick(unidades.edtUnidade, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), unidades.edtDescricao);
    QTest::keyClick(unidades.edtDescricao, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), unidades.edtUnidade);
    // Cancelling leaves no half-filled unit behind in the shared table.
    unidades.BitBtnCancelarFicha->click();
}

} // namespace
} // namespace tavil::test
