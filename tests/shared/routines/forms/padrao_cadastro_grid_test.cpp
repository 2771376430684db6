/*
 * Drives the grid registration base form through a small stock-group form derived from it, using
 * simulated clicks and keys against the test database. The derived form loads the list, writes
 * with its own SQL and can add a check before deletion; the base handles buttons, panel and
 * questions. Tests compare three views of the result: the form's dataset, the table read by a
 * separate query, and the messages caught by the hook. The window must be active before focus is
 * checked.
 */
#include "shared/routines/ui/padrao_cadastro_grid.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/references/referential_checks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using namespace tavil::platform::ui;
using tavil::platform::dataset::DataSetState;
using tavil::platform::db::Query;

namespace {

// The stock-group registration as it derives from the base: loads the list, writes with its own
// statements and, with `verificaSubgrupos`, refuses deleting a group that subgroups use.
class TFormCadGruposTeste : public TFormPadraoCadastroGrid
{
public:
    // Off, a deletion goes straight to the database, which may refuse it; on, ConfirmaExclusao
    // looks for subgroups first.
    bool verificaSubgrupos = false;

    TFormCadGruposTeste() { setWindowTitle("Cadastro de Grupos do Estoque"); }

    void FormCreate() override
    {
        TFormPadraoCadastroGrid::FormCreate();
        stabela_principal = "TB_EST_GRUPO";
        scampo_chave = "ID_GRUPO";
    }

    // The list is opened before the base FormShow runs, so the base finds a loaded dataset when it
    // sets up the window. Closing first lets the command text be replaced on a repeated show.
    void FormShow() override
    {
        cdsCadastro.close();
        cdsCadastro.setCommandText(
            "select TGU.ID_GRUPO as CODIGO, TGU.DESCRICAO from TB_EST_GRUPO TGU order by TGU.DESCRICAO");
        cdsCadastro.open();
        TFormPadraoCadastroGrid::FormShow();
    }

    void BitBtnOKFichaClick() override
    {
        TFormPadraoCadastroGrid::BitBtnOKFichaClick();
        const DataSetState estado = cdsCadastro.state();
        // The base handler may already have ended the edit, as it does after refusing a blank
        // description. Without this return the rejected text would still be written.
        if (estado != DataSetState::Insert && estado != DataSetState::Edit)
            return;
        const QString descricao = cdsCadastroDESCRICAO->asString().trimmed();
        int codigo = int(cdsCadastroCODIGO->asInteger());
        if (estado == DataSetState::Insert) {
            // A new row shows code 0 while being typed, so the real key is drawn from the
            // generator only when saving and kept in UltCod_Inserido.
            codigo = GeraNovoCodigo(*ConexaoPrincipal, "GEN_TB_EST_GRUPO_ID");
            qryGravacao->setSql(
                "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (:CODIGO, :DESCRICAO)");
            UltCod_Inserido = codigo;
        } else
            qryGravacao->setSql("update TB_EST_GRUPO set DESCRICAO = :DESCRICAO where ID_GRUPO = :CODIGO");
        qryGravacao->param("CODIGO").setInteger(codigo);
        qryGravacao->param("DESCRICAO").setString(descricao);
        qryGravacao->execute();
        // The SQL above has already stored the row, so the dataset's own pending edit is dropped,
        // the list is read again, and the cursor is put back by code, since a changed description
        // may have moved the row.
        cdsCadastro.cancel();
        cdsCadastro.refresh();
        cdsCadastro.locate("CODIGO", codigo);
        HabilitaBotoesCadastro(true);
    }

    bool ConfirmaExclusao() override
    {
        if (!TFormPadraoCadastroGrid::ConfirmaExclusao())
            return false;
        // TemLancamentos runs only when the flag is set and the user has said yes. If it finds
        // subgroups with this ID_GRUPO the result is false and nothing is deleted.
        return !(verificaSubgrupos &&
                 TemLancamentos("TB_EST_SUBGRUPO", "SubGrupo", "ID_GRUPO",
                                QString::number(cdsCadastroCODIGO->asInteger()), true, "excluído", "Grupo"));
    }
};

// Reads the table itself, not the form's dataset, so a check on it proves what was really stored.
QStringList grupos()
{
    Query q(*ConexaoPrincipal, "select DESCRICAO from TB_EST_GRUPO order by DESCRICAO");
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}

void insereGrupo(int id, const char *descricao)
{
    Query q(*ConexaoPrincipal, "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (:I, :D)");
    q.param("I").setInteger(id);
    q.param("D").setString(QString::fromUtf8(descricao));
    q.execute();
}

class PadraoCadastroGrid : public ::testing::Test
{
protected:
    std::shared_ptr<test::RecordingMessageHook> hook;

    void SetUp() override
    {
        test::useTestDatabaseAsMain();
        // Subgroups refer to groups, so the child table is listed ahead of its parent.
        test::TestDatabase::instance().emptyTables({"TB_EST_SUBGRUPO", "TB_EST_GRUPO"});
        hook = test::RecordingMessageHook::install();
    }

    // Returns the texts since the start of the test, so comparing against a one-item list also
    // proves that the earlier steps showed no message.
    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &e : hook->entries())
            out << e.text;
        return out;
    }
};

} // namespace

TEST_F(PadraoCadastroGrid, IncluirAlterarAndThePanelGrowingAndShrinking)
{
    TFormCadGruposTeste f;
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.height(), 180);
    EXPECT_EQ(f.width(), 378);
    EXPECT_FALSE(f.Editando());
    EXPECT_FALSE(f.BitBtnAlterar->isEnabled()); // empty list
    EXPECT_EQ(QApplication::focusWidget(), f.BitBtnIncluir);

    f.BitBtnIncluir->click();
    EXPECT_TRUE(f.Editando());
    // Opening the edit panel makes the window 125 pixels taller, from 180 to 305; saving brings it
    // back to 180.
    EXPECT_EQ(f.height(), 305);
    EXPECT_FALSE(f.PanelCadastro->isEnabled());
    EXPECT_FALSE(f.BitBtnIncluir->isEnabled());
    EXPECT_FALSE(f.BitBtnOK->isEnabled()); // the focus is in the edit panel
    EXPECT_EQ(f.cdsCadastro.state(), DataSetState::Insert);
    EXPECT_EQ(f.cdsCadastroCODIGO->asInteger(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.KvDBEditDescricao);
    QTest::keyClicks(f.KvDBEditDescricao, "Bebidas d'agua");
    test::saveScreenshot(&f, "TFormPadraoCadastroGrid_ficha");
    f.BitBtnOKFicha->click();
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(f.height(), 180);
    // The typed apostrophe is stored as an acute accent, so the expected text differs from the
    // keys sent.
    EXPECT_EQ(grupos(), QStringList{"Bebidas d´agua"});
    EXPECT_GT(f.UltCod_Inserido, 0);
    EXPECT_EQ(f.cdsCadastro.recordCount(), 1);
    EXPECT_TRUE(f.BitBtnAlterar->isEnabled());
    EXPECT_TRUE(f.BitBtnExcluir->isEnabled());

    f.BitBtnAlterar->click();
    EXPECT_EQ(f.cdsCadastro.state(), DataSetState::Edit);
    f.KvDBEditDescricao->selectAll();
    QTest::keyClicks(f.KvDBEditDescricao, "Bebidas");
    QTest::keyClick(f.KvDBEditDescricao, Qt::Key_Up); // Up and Down move between the panel's controls
    EXPECT_NE(QApplication::focusWidget(), f.KvDBEditDescricao);
    // Saving works even though the focus has left the description, so the typed text has already
    // reached the field.
    f.BitBtnOKFicha->click();
    EXPECT_EQ(grupos(), QStringList{"Bebidas"});

    // Cancelar drops what was typed; a blank description is refused with the message
    f.BitBtnAlterar->click();
    f.KvDBEditDescricao->selectAll();
    QTest::keyClicks(f.KvDBEditDescricao, "Outra");
    f.BitBtnCancelarFicha->click();
    EXPECT_EQ(f.cdsCadastroDESCRICAO->asString(), "Bebidas");
    f.BitBtnIncluir->click();
    // Three spaces count as blank. The refusal also ends the insertion: the panel closes and the
    // list keeps its single row.
    QTest::keyClicks(f.KvDBEditDescricao, "   ");
    f.BitBtnOKFicha->click();
    EXPECT_EQ(mensagens(), QStringList{"Campo Descrição deve ser preenchido."});
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(f.cdsCadastro.recordCount(), 1);
    EXPECT_EQ(grupos(), QStringList{"Bebidas"});

    f.BitBtnOK->click();
    EXPECT_EQ(f.result(), mrOk);
}

TEST_F(PadraoCadastroGrid, ExcluirIsRefusedWhileASubgroupRefersToTheGroup)
{
    insereGrupo(1, "Alimentos");
    insereGrupo(2, "Bebidas");
    insereGrupo(3, "Limpeza");
    {
        Query q(*ConexaoPrincipal,
                "insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (1, 2, 'Sucos')");
        q.execute();
    }
    TFormCadGruposTeste f;
    ASSERT_TRUE(test::showActive(&f));
    ASSERT_EQ(f.cdsCadastro.recordCount(), 3);
    // The list is sorted by description, so row 2 is Bebidas, the group in use.
    f.cdsCadastro.setRecNo(2);
    test::saveScreenshot(&f, "TFormPadraoCadastroGrid_lista");

    // the base: the database refuses, ExcluiRegistro's message, the list stays on the row
    f.cdsCadastro.setRecNo(2);
    hook->answers = {platform::AnswerYes};
    f.BitBtnExcluir->click();
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_EQ(hook->entries()[0].text, "Excluir o cadastro Bebidas? ");
    EXPECT_EQ(hook->entries()[1].text, "Não foi possível gravar os dados.");
    EXPECT_EQ(grupos(), (QStringList{"Alimentos", "Bebidas", "Limpeza"}));
    EXPECT_EQ(f.cdsCadastro.recNo(), 2);

    // a registration that checks first: TemLancamentos' warning, nothing deleted
    f.verificaSubgrupos = true;
    // Same row, again confirmed, but now the check stops the deletion before any delete reaches
    // the database. The question is recorded too, so the warning is read from the last entry.
    f.BitBtnExcluir->click();
    EXPECT_EQ(
        hook->entries().back().text,
        "Grupo não pode ser excluído.\rExistem lançamentos referentes a este cadastro na tabela: SubGrupo.");
    EXPECT_EQ(grupos().size(), 3);

    // No keeps the row; Yes on a row nobody uses deletes it and selects the same row number
    f.cdsCadastro.setRecNo(1);
    hook->answers = {platform::AnswerNo};
    f.BitBtnExcluir->click();
    EXPECT_EQ(grupos().size(), 3);
    // The single No was used up by the previous click, so this one goes through as a yes.
    // Alimentos has no subgroups and passes the check that is still switched on; Bebidas moves up
    // to row 1.
    f.BitBtnExcluir->click();
    EXPECT_EQ(grupos(), (QStringList{"Bebidas", "Limpeza"}));
    EXPECT_EQ(f.cdsCadastro.recNo(), 1);
    // deleting the last row selects the new last row
    f.cdsCadastro.last();
    f.BitBtnExcluir->click();
    EXPECT_EQ(grupos(), QStringList{"Bebidas"});
    EXPECT_EQ(f.cdsCadastro.recNo(), 1);
    EXPECT_EQ(f.cdsCadastroDESCRICAO->asString(), "Bebidas");
}

TEST_F(PadraoCadastroGrid, GridKeysSortingAndTheEmptyList)
{
    insereGrupo(1, "Bebidas");
    insereGrupo(2, "Alimentos");
    // The recorder must be installed before F1 is pressed, so that the help page is noted instead
    // of opened.
    auto abertos = test::recordDesktopOpens();
    TFormCadGruposTeste f;
    ASSERT_TRUE(test::showActive(&f));
    f.DBGridCadastro->setFocus();
    // Ctrl+Delete in the grid must neither remove a row nor ask anything; deletion goes through
    // the Excluir button.
    QTest::keyClick(f.DBGridCadastro, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.cdsCadastro.recordCount(), 2);
    EXPECT_TRUE(hook->entries().empty());
    QTest::keyClick(f.DBGridCadastro, Qt::Key_F1);
    ASSERT_EQ(abertos->targets.size(), 1);
    EXPECT_TRUE(abertos->targets[0].endsWith("/cadastros.htm"));

    f.DBGridCadastroTitleClick(0);
    EXPECT_EQ(f.DBGridCadastro->columnTitle(0), "»Descrição");
    // Grid column 0 shows the description, which is column 1 of the dataset because CODIGO comes
    // first in the select.
    EXPECT_EQ(f.cdsCadastro.valueAt(0, 1).toString(), "Alimentos");
    f.DBGridCadastroTitleClick(0);
    EXPECT_EQ(f.DBGridCadastro->columnTitle(0), "«Descrição");
    EXPECT_EQ(f.cdsCadastro.valueAt(0, 1).toString(), "Bebidas");

    test::TestDatabase::instance().emptyTables({"TB_EST_GRUPO"});
    f.cdsCadastro.refresh();
    // A disabled button ignores click(), so it is enabled by hand to reach the handler's own check
    // for an empty list.
    f.BitBtnExcluir->setEnabled(true);
    f.BitBtnExcluir->click();
    EXPECT_EQ(hook->entries().back().text, "Não há cadastro para ser excluído.");
    f.BitBtnOK->click(); // an empty list closes the window
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PadraoCadastroGrid, OpensInsertingWhenAsked)
{
    TFormCadGruposTeste f;
    // The flag has to be set before the window is shown, since showing it is what starts the
    // insertion.
    f.bAbre_Inserindo = true; // set by the opener after creating the window
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.Editando());
    EXPECT_EQ(f.cdsCadastro.state(), DataSetState::Insert);
    // Closing in the middle of an insertion discards the pending row, leaving the list empty.
    f.close();
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(f.cdsCadastro.recordCount(), 0);
}
