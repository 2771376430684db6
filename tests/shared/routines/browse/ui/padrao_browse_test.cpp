/*
 * Drives a browse window over small tables that the suite creates, mostly through key presses and
 * clicks, and then checks both the window and the tables. The fixture builds the tables once and
 * puts back the same three records before each test, so counts and names can be written as
 * constants. A modal dialog blocks the call that opens it, so the steps to run inside it are
 * queued beforehand on a zero timer. Message boxes and opened files go to recorders where a test
 * needs to inspect them. Tests that set the global module or local folder clear it at their end.
 */
#include "shared/routines/browse/ui/padrao_browse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/browse/ui/colunas.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/padrao_form_geral.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::Query;
using platform::ui::GridCell;

namespace {

// Runs on the global main connection, so it can be used only after SetUpTestSuite has set that
// connection.
void exec(const QString &sql)
{
    Query q(*ConexaoPrincipal, sql);
    q.execute();
}

// The editing dialog of the fixture: the name; a new record gets the code 57.
class TFormEdicaoTeste : public TFPadraoFormGeral
{
public:
    using TFPadraoFormGeral::TFPadraoFormGeral;
    // The base class acts first, then a missing key is filled in before post and applyUpdates
    // write the record. iUltimoCodigo is read last, when the key is certain to be set. The browse
    // window is expected to select that record afterwards: 2 for an edited Bruno, 57 for a new
    // one.
    void btngravarClick() override
    {
        TFPadraoFormGeral::btngravarClick();
        if (CDSALTERACAO.fieldByName("ID").isNull())
            CDSALTERACAO.fieldByName("ID").setAsInteger(57);
        CDSALTERACAO.post();
        CDSALTERACAO.applyUpdates();
        iUltimoCodigo = int(CDSALTERACAO.fieldByName("ID").asInteger());
        Modal = platform::ui::mrOk;
        done(platform::ui::mrOk);
    }
};

// A browse window over T_BROWSE with two child tables.
class TFrmBrowseTeste : public TFormPadraoBrowse
{
public:
    // The table, key and child tables are set before the data set opens. ID, NOME, STATUS and DATA
    // become columns 0 to 3, the indexes that the tests use. Redimensionar is off so that the
    // window keeps its own place unless a test turns it on.
    explicit TFrmBrowseTeste(const QString &sql = "select ID, NOME, STATUS, DATA from T_BROWSE order by ID")
    {
        setWindowTitle("Cadastro de Testes");
        stabela = "T_BROWSE";
        scampocodigo = "ID";
        TabelasFilho_Excluir = {"T_BROWSE_FILHO_A", "T_BROWSE_FILHO_B"};
        Redimensionar = false;
        // The factory counts the dialogs it creates, which lets a test prove that a key press
        // opened none. It captures this, so it must not outlive the window.
        FormEdicaoClass = [this](QWidget *pai) {
            ++dialogos;
            return new TFormEdicaoTeste(pai);
        };
        QRYCADASTRO->setSql(sql);
        CDSCADASTRO.open();
    }
    using TFormPadraoBrowse::Coluna_Ordenar;
    using TFormPadraoBrowse::Ordenar_Activate;
    using TFormPadraoBrowse::Redimensionar;
    int dialogos = 0;
};

// Runs `acao` on the modal dialog as soon as it is shown.
void noDialogo(std::function<void(TFPadraoFormGeral *)> acao)
{
    // The zero timer fires once an event loop runs, which here is the loop of the modal dialog.
    // Queue the action before the key press or click that opens the dialog, because that call does
    // not return until the dialog closes.
    QTimer::singleShot(0, [acao] {
        auto *d = qobject_cast<TFPadraoFormGeral *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        acao(d);
    });
}

class PadraoBrowse : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::useTestDatabaseAsMain();
        auto &c = *ConexaoPrincipal;
        // Tables left by an earlier run are dropped from grandchild to parent, since a table that
        // a foreign key still refers to cannot be dropped.
        for (const char *t : {"T_BROWSE_NETO", "T_BROWSE_FILHO_B", "T_BROWSE_FILHO_A", "T_BROWSE"}) {
            // Firebird stores unquoted names in upper case, so the names compared here must be
            // upper case too.
            Query q(c, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T");
            q.param("T").setString(t);
            q.open();
            const bool existe = q.field(0).asInteger() > 0;
            q.close();
            if (existe)
                c.executeImmediate(QStringLiteral("drop table ") + t);
        }
        c.executeImmediate("create table T_BROWSE (ID integer not null primary key, NOME varchar(40), "
                           "STATUS char(1), DATA date)");
        c.executeImmediate("create table T_BROWSE_FILHO_A (ID_FILHO integer not null primary key, ID integer "
                           "references T_BROWSE (ID))");
        c.executeImmediate("create table T_BROWSE_FILHO_B (ID_FILHO integer not null primary key, ID integer "
                           "references T_BROWSE (ID))");
        c.executeImmediate(
            "create table T_BROWSE_NETO (ID_NETO integer not null primary key, ID_FILHO integer "
            "references T_BROWSE_FILHO_B (ID_FILHO))");
    }

    void SetUp() override
    {
        // Child tables come before their parents here as well, so that no delete meets a row still
        // referring to it.
        test::TestDatabase::instance().emptyTables({"T_BROWSE_NETO", "T_BROWSE_FILHO_B", "T_BROWSE_FILHO_A",
                                                    "T_BROWSE", "TB_FUNC_MODULO", "TB_FUNC_MOD_COLUNA_SIS"});
        // Names run opposite to codes: by ID the first record is Carla, by NOME it is Ana. A test
        // can therefore tell from the first row which order is in force.
        exec("insert into T_BROWSE values (1, 'Carla', 'A', '2024-03-05')");
        exec("insert into T_BROWSE values (2, 'Bruno', 'I', null)");
        exec("insert into T_BROWSE values (3, 'Ana', 'A', '2024-01-31')");
        // Record 2 has a child in both tables, record 3 has one only in T_BROWSE_FILHO_B, and
        // record 1 has none. The deletion tests count on this layout.
        exec("insert into T_BROWSE_FILHO_A values (10, 2)");
        exec("insert into T_BROWSE_FILHO_B values (20, 2)");
        exec("insert into T_BROWSE_FILHO_B values (21, 3)");
        CodigoFuncionarioLogado = 7;
    }
    void TearDown() override { CodigoFuncionarioLogado = 0; }

    int linhas(const char *tabela)
    {
        // A table name cannot be a query parameter, so it is joined to the text. Pass only
        // constant names.
        Query q(*ConexaoPrincipal, QStringLiteral("select count(*) from ") + tabela);
        q.open();
        return q.field(0).asInteger();
    }
};

} // namespace

TEST_F(PadraoBrowse, EnterAltersInsertIncludesAndTheSavedRecordIsSelected)
{
    TFrmBrowseTeste janela;
    // Without the sort on activation the rows stay in ID order, so record number 2 is Bruno.
    janela.Ordenar_Activate = false;
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.PainelStatus(0)->text(), "3 Registros");
    EXPECT_EQ(QApplication::focusWidget(), janela.DBGridPrincipal);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("DATA").displayText(), "05/03/2024");
    test::saveScreenshot(&janela, "TFormPadraoBrowse");

    janela.CDSCADASTRO.setRecNo(2);
    QString titulo;
    int codigo = 0;
    // The action captures local variables by reference. That works because keyClick returns only
    // after the dialog has closed, so titulo and codigo are filled before they are checked.
    noDialogo([&](TFPadraoFormGeral *d) {
        titulo = d->windowTitle();
        codigo = d->icodigo;
        EXPECT_EQ(d->Tabela(), "T_BROWSE");
        EXPECT_EQ(d->CDSALTERACAO.fieldByName("NOME").asString(), "Bruno");
        d->CDSALTERACAO.fieldByName("NOME").setAsString("Bruno Alterado");
        d->btngravar->click();
    });
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_Return);
    EXPECT_EQ(titulo, "Alteração");
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("NOME").asString(), "Bruno Alterado");
    EXPECT_EQ(janela.FormCadastro(), nullptr);

    janela.CDSCADASTRO.first();
    noDialogo([&](TFPadraoFormGeral *d) {
        titulo = d->windowTitle();
        codigo = d->icodigo;
        d->CDSALTERACAO.fieldByName("NOME").setAsString("Novo");
        d->btngravar->click();
    });
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_Insert);
    EXPECT_EQ(titulo, "Inclusão");
    // A new record reaches the dialog with the code -1, while an edited one brings its own key.
    EXPECT_EQ(codigo, -1);
    EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 4);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("ID").asInteger(), 57);
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("NOME").asString(), "Novo");

    // cancelled: nothing saved, the grid re-read
    noDialogo([](TFPadraoFormGeral *d) { d->reject(); });
    janela.ImageButtonNovo->Click();
    EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 4);
    // One dialog for the change, one for the insertion and one for the cancelled insertion.
    EXPECT_EQ(janela.dialogos, 3);
}

TEST_F(PadraoBrowse, InactiveRowsAreGreyOnlyWithAStatusField)
{
    TFrmBrowseTeste janela;
    // 8487297 is 0x818181, a grey with 129 in each channel.
    const QColor cinza = platform::ui::colorFromTColor(8487297);
    GridCell inativa;
    inativa.recNo = 2;
    // The window is never shown here. The drawing handler is called directly and changes the cell
    // passed to it, reading the record from recNo.
    janela.DBGridPrincipal->onDrawColumnCell(inativa);
    EXPECT_EQ(inativa.fontColor, cinza);
    GridCell ativa;
    ativa.recNo = 3;
    janela.DBGridPrincipal->onDrawColumnCell(ativa);
    EXPECT_NE(ativa.fontColor, cinza);
    EXPECT_TRUE(ativa.brush.isValid()); // odd records striped

    // The same inactive record is drawn again, but the statement does not select STATUS, so the
    // row must not turn grey.
    TFrmBrowseTeste semStatus("select ID, NOME from T_BROWSE order by ID");
    GridCell celula;
    celula.recNo = 2;
    semStatus.DBGridPrincipal->onDrawColumnCell(celula);
    EXPECT_NE(celula.fontColor, cinza);
}

TEST_F(PadraoBrowse, AnEmptyGridDisablesAlterarAndExcluirAndF7ExportsNothing)
{
    auto abertos = test::recordDesktopOpens();
    test::TestDatabase::instance().emptyTables({"T_BROWSE_FILHO_B", "T_BROWSE_FILHO_A", "T_BROWSE"});
    TFrmBrowseTeste janela;
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.PainelStatus(0)->text(), "0 Registros");
    EXPECT_FALSE(janela.ImageButtonAlterar->isEnabled());
    EXPECT_FALSE(janela.ImageButtonExcluir->isEnabled());
    EXPECT_TRUE(janela.ImageButtonNovo->isEnabled());
    // The disabled buttons are not the only way in: Return, a double click, Delete and F7 reach
    // the same actions from the grid, and each must do nothing without a record.
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_Return);
    QTest::mouseDClick(janela.DBGridPrincipal->viewport(), Qt::LeftButton);
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_Delete);
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_F7);
    EXPECT_EQ(janela.dialogos, 0);
    EXPECT_TRUE(abertos->targets.isEmpty());
}

TEST_F(PadraoBrowse, F7OpensTheGridAsAnHtmlPage)
{
    QTemporaryDir pasta;
    PastaLocal = pasta.path() + "/";
    // The recorder keeps the path that would have been opened, so the test can read the page
    // itself.
    auto abertos = test::recordDesktopOpens();
    TFrmBrowseTeste janela;
    ASSERT_TRUE(test::showActive(&janela));
    QTest::keyClick(janela.DBGridPrincipal, Qt::Key_F7);
    ASSERT_EQ(abertos->targets.size(), 1);
    EXPECT_EQ(abertos->targets[0], pasta.path() + "/tavil_exportado.htm");
    QFile f(abertos->targets[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(pagina.contains("<b>Exportação de dados</b>"));
    EXPECT_TRUE(pagina.contains(">Bruno</font>"));
    EXPECT_TRUE(pagina.contains("Número de registros: 3"));
    PastaLocal.clear();
}

TEST_F(PadraoBrowse, DeletingAsksThenDeletesTheChildrenAndTheRecordTogether)
{
    auto hook = test::RecordingMessageHook::install();
    TFrmBrowseTeste janela;
    janela.CDSCADASTRO.setRecNo(2);
    hook->answers = {platform::AnswerNo};
    janela.ImageButtonExcluir->Click();
    EXPECT_EQ(linhas("T_BROWSE"), 3);

    // The record is chosen again so that the second attempt does not depend on where the refused
    // one left the cursor.
    janela.CDSCADASTRO.setRecNo(2);
    hook->answers = {platform::AnswerYes};
    janela.ImageButtonExcluir->Click();
    EXPECT_EQ(linhas("T_BROWSE"), 2);
    // Record 2 owned row 10 of the first child table and row 20 of the second. Row 21 belongs to
    // record 3 and must survive, hence 0 and 1.
    EXPECT_EQ(linhas("T_BROWSE_FILHO_A"), 0);
    EXPECT_EQ(linhas("T_BROWSE_FILHO_B"), 1);
    EXPECT_EQ(janela.PainelStatus(0)->text(), "Registro excluído com sucesso.");
    EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 2);
    const auto entradas = hook->entries();
    // Two entries for two attempts: success is reported in the status panel, not in a further
    // message box.
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_TRUE(entradas[1].question);
    EXPECT_EQ(entradas[1].text, "Confirma a exclusão definitiva do cadastro selecionado?");
    EXPECT_EQ(entradas[1].caption, "Confirmação");
    // MbDefButton2 makes No the default, so a stray Return does not delete.
    EXPECT_EQ(entradas[1].flags, platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2);
}

TEST_F(PadraoBrowse, AChildRefusedByAForeignKeyLeavesEveryRow)
{
    // Row 30 refers to row 21 of T_BROWSE_FILHO_B, a child of record 3. Deleting that child breaks
    // the foreign key, and the whole deletion has to be undone.
    exec("insert into T_BROWSE_NETO values (30, 21)");
    auto hook = test::RecordingMessageHook::install();
    TFrmBrowseTeste janela;
    janela.CDSCADASTRO.locate("ID", 3);
    janela.ImageButtonExcluir->Click();
    EXPECT_EQ(linhas("T_BROWSE"), 3);
    EXPECT_EQ(linhas("T_BROWSE_FILHO_A"), 1);
    EXPECT_EQ(linhas("T_BROWSE_FILHO_B"), 2);
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_TRUE(entradas[1].text.startsWith("Não foi possível excluir.\r\n\r\n"));
    // The database's message may name the table or only the kind of constraint, so either is
    // accepted.
    EXPECT_TRUE(entradas[1].text.contains("T_BROWSE_NETO") || entradas[1].text.contains("FOREIGN KEY"))
        << entradas[1].text.toStdString();
    EXPECT_EQ(entradas[1].kind, platform::MessageKind::Warning);
    EXPECT_NE(janela.PainelStatus(0)->text(), "Registro excluído com sucesso.");
}

TEST_F(PadraoBrowse, ActivationSortsByColumnOneOrByTheOnlyColumn)
{
    TFrmBrowseTeste janela;
    // Column 99 does not exist among the four, so the sort falls back to column 1. The second
    // window has a single column and falls back to column 0.
    janela.Coluna_Ordenar = 99;
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.DBGridPrincipal->columnTitle(1), "»NOME");
    EXPECT_EQ(janela.CDSCADASTRO.fieldByName("NOME").asString(), "Ana");

    TFrmBrowseTeste uma("select NOME from T_BROWSE");
    ASSERT_TRUE(test::showActive(&uma));
    EXPECT_EQ(uma.DBGridPrincipal->columnTitle(0), "»NOME");
    EXPECT_EQ(uma.CDSCADASTRO.fieldByName("NOME").asString(), "Ana");
}

TEST_F(PadraoBrowse, AListReadByPacketsShowsTheFirstAndReadsTheRestForASortOrTheHtmlPage)
{
    // Adds codes 4 to 130, which with the three fixture records makes 130 rows. The padding to
    // three digits makes text order agree with numeric order, so "Pessoa 130" comes last by name.
    exec("execute block as declare i integer = 4; begin while (i <= 130) do begin "
         "insert into T_BROWSE values (:i, 'Pessoa ' || lpad(:i, 3, '0'), 'A', null); i = i + 1; end end");
    {
        // ordered by the statement as the first click would: only the marker, the first packet read
        TFrmBrowseTeste janela("select ID, NOME, STATUS, DATA from T_BROWSE order by T_BROWSE.ID asc");
        janela.Coluna_Ordenar = 0;
        ASSERT_TRUE(test::showActive(&janela));
        EXPECT_EQ(janela.DBGridPrincipal->columnTitle(0), "»ID");
        // Since the statement already ends in the order of column 0, activation has nothing to
        // sort and leaves the remaining packets unread.
        EXPECT_EQ(janela.CDSCADASTRO.recordCount(), RegistrosPorPacote);
        EXPECT_TRUE(janela.CDSCADASTRO.canFetchMore());
        EXPECT_EQ(janela.CDSCADASTRO.fieldByName("ID").asInteger(), 1);
        // a click on another title sorts every row, not the packet
        janela.DBGridPrincipalTitleClick(1);
        EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 130);
        janela.CDSCADASTRO.last();
        EXPECT_EQ(janela.CDSCADASTRO.fieldByName("NOME").asString(), "Pessoa 130");
        EXPECT_EQ(janela.DBGridPrincipal->columnTitle(1), "»NOME");
        EXPECT_EQ(janela.DBGridPrincipal->columnTitle(0), "ID");
    }
    {
        // the statement's order differs from the column: every row read and sorted on activation
        TFrmBrowseTeste outra;
        ASSERT_TRUE(test::showActive(&outra));
        EXPECT_EQ(outra.CDSCADASTRO.recordCount(), 130);
        EXPECT_EQ(outra.CDSCADASTRO.fieldByName("NOME").asString(), "Ana");
    }

    // the HTML page holds every row
    QTemporaryDir pasta;
    PastaLocal = pasta.path() + "/";
    auto abertos = test::recordDesktopOpens();
    TFrmBrowseTeste exporta("select ID, NOME, STATUS, DATA from T_BROWSE order by ID");
    exporta.Coluna_Ordenar = 0;
    ASSERT_TRUE(test::showActive(&exporta));
    // An assertion rather than an expectation: if the list were already complete here, the count
    // of 130 in the page would not show that the export reads the rest.
    ASSERT_EQ(exporta.CDSCADASTRO.recordCount(), RegistrosPorPacote);
    QTest::keyClick(exporta.DBGridPrincipal, Qt::Key_F7);
    ASSERT_EQ(abertos->targets.size(), 1);
    QFile f(abertos->targets[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(pagina.contains("Número de registros: 130"));
    EXPECT_TRUE(pagina.contains(">Pessoa 130</font>"));
    PastaLocal.clear();
}

TEST(SqlOrdenado, TheStatementsClosingOrderIsComparedWithTheColumn)
{
    // posicao is the column's place in the select list counted from 1, needed for statements that
    // order by number: "order by 1" matches position 1 and "order by 2" does not. Only the first
    // term of the closing order counts, and it must be the plain column, ascending. An order
    // inside a subquery or a quoted text is ignored, and ID_CLIENTE is not taken for ID.
    struct Caso
    {
        const char *sql, *campo;
        int posicao;
        bool ordenado;
    } casos[] = {
        {"select * from T order by ID", "ID", 1, true},
        {"select * from T\norder  by\tT.ID asc, NOME", "ID", 1, true},
        {"select * from T order by 1", "ID", 1, true},
        {"select * from T order by 2", "ID", 1, false},
        {"select * from T order by ID desc", "ID", 1, false},
        {"select * from T order by NOME", "ID", 1, false},
        {"select * from T order by ID_CLIENTE", "ID", 1, false},
        {"select * from T", "ID", 1, false},
        {"select * from (select * from T order by ID) X", "ID", 1, false},
        {"select * from T where NOME = 'a order by ID'", "ID", 1, false},
        {"select * from T order by upper(ID)", "ID", 1, false},
        {"select * from T where X in (select Y from U order by NOME) order by NOME", "NOME", 2, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SqlJaOrdenadoPor(QString::fromUtf8(c.sql), c.campo, c.posicao), c.ordenado) << c.sql;
}

TEST_F(PadraoBrowse, TheWindowGoesBelowTheMainWindow)
{
    QWidget principal;
    principal.setGeometry(30, 20, 800, 90);
    principal.show();
    RegistraJanelaPrincipal(&principal);
    TFrmBrowseTeste janela;
    janela.Redimensionar = true;
    ASSERT_TRUE(test::showActive(&janela));
    const QRect area = AreaAbaixoJanelaPrincipal();
    // QRect::bottom() is the last row inside the rectangle, so the free area starts one lower.
    // Without a window frame, top 20 and height 90 give a bottom of 109 and an area from 110.
    EXPECT_EQ(area.top(), principal.frameGeometry().bottom() + 1);
    EXPECT_EQ(janela.frameGeometry().top(), area.top());
    EXPECT_EQ(janela.x(), principal.frameGeometry().left());
    // The registered window is a local variable, so it is withdrawn before it is destroyed. With
    // none registered the area is a null rectangle.
    RegistraJanelaPrincipal(nullptr);
    EXPECT_TRUE(AreaAbaixoJanelaPrincipal().isNull());
}

TEST_F(PadraoBrowse, TheColumnChooserShowsHidesAndStoresTheChoice)
{
    TFrmBrowseTeste janela;
    janela.CDSCADASTRO.fieldByName("STATUS").setTag(1); // never offered
    TFormColunas dialogo(&janela);
    dialogo.DBGrid_Origem = janela.DBGridPrincipal;
    dialogo.bgravar_configuracao = true;
    // The choice is stored under the current module and employee. CLIENTES is module 1 and the
    // fixture logs in employee 7, the pair read back below.
    ModuloAtual = "CLIENTES";
    QTimer::singleShot(0, [&] {
        QStringList textos;
        for (const auto &item : dialogo.Itens())
            textos << item.first;
        EXPECT_EQ(textos, (QStringList{"ID", "NOME", "DATA"}));
        test::saveScreenshot(&dialogo, "TFormColunas");
        dialogo.BitBtnDesmarcarTodos->click();
        // Item 2 is DATA, although it is field 3 of the data set, because the tagged STATUS field
        // takes no place in the list.
        dialogo.CheckListBoxCampos->item(2)->setCheckState(Qt::Checked);
        dialogo.BitBtnOK->click();
    });
    ASSERT_EQ(dialogo.exec(), platform::ui::mrOk);
    EXPECT_EQ(dialogo.Itens(), (QList<QPair<QString, bool>>{{"ID", false}, {"NOME", false}, {"DATA", true}}));
    const QVector<TColunaGrid> linhas = LeColunasGrid(*ConexaoPrincipal, 1, 7);
    QStringList gravadas;
    for (const TColunaGrid &l : linhas)
        gravadas << QStringLiteral("%1=%2").arg(l.campo).arg(l.valor);
    // A hidden column is stored as -1 and a shown one as 1. STATUS gets no row.
    EXPECT_EQ(gravadas, (QStringList{"ID=-1", "NOME=-1", "DATA=1"}));

    // unticking everything keeps the first field; Cancel stores nothing
    TFormColunas outro(&janela);
    outro.DBGrid_Origem = janela.DBGridPrincipal;
    QTimer::singleShot(0, [&] {
        outro.BitBtnDesmarcarTodos->click();
        outro.BitBtnOK->click();
    });
    outro.exec();
    // Without this rule the grid could be left with no columns at all.
    EXPECT_TRUE(outro.Itens().value(0).second);
    ModuloAtual.clear();
}

TEST_F(PadraoBrowse, ColumnsMenuAppliesTheTicksToTheGrid)
{
    TFrmBrowseTeste janela;
    janela.MenuItemColunasClientes->setEnabled(true);
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFormColunas *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->CheckListBoxCampos->item(1)->setCheckState(Qt::Unchecked);
        d->BitBtnOK->click();
    });
    // The button is enabled by hand so that Click does not depend on the employee's rights.
    janela.ImageButtonMostrar->setEnabled(true);
    janela.ImageButtonMostrar->Click();
    EXPECT_FALSE(janela.CDSCADASTRO.fieldByName("NOME").visible());
    // Four fields less the unticked NOME, which is item 1.
    EXPECT_EQ(janela.DBGridPrincipal->columnCountShown(), 3);
}

TEST_F(PadraoBrowse, TheViewOnlyLockDisablesTheListedControlsAndEachTabPage)
{
    // Module 3 gets a view-only string and module 4 ordinary rights, so the two windows differ
    // only in the right under test.
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 3, '00001000')");
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (7, 4, '11100000')");
    // Hands the button and the tab widget back through its reference parameters. Both are children
    // of janela, which deletes them.
    auto monta = [](QWidget &janela, QPushButton *&botao, QTabWidget *&abas) {
        botao = new QPushButton("Gravar", &janela);
        abas = new QTabWidget(&janela);
        abas->addTab(new QLineEdit, "Dados");
        abas->addTab(new QLineEdit, "Outros");
    };
    QWidget consulta, completo;
    QPushButton *b1, *b2;
    QTabWidget *a1, *a2;
    monta(consulta, b1, a1);
    monta(completo, b2, a2);
    // Disabled beforehand, so the later check shows that the routine only ever disables and does
    // not switch a control back on.
    b2->setEnabled(false);
    BloqueiaControlesSomenteConsulta({b1, a1}, 3, 7);
    BloqueiaControlesSomenteConsulta({b2, a2}, 4, 7);
    EXPECT_FALSE(b1->isEnabled());
    EXPECT_TRUE(a1->isEnabled()); // the pages, not the tab widget
    EXPECT_FALSE(a1->widget(0)->isEnabled());
    EXPECT_FALSE(a1->widget(1)->isEnabled());
    EXPECT_FALSE(b2->isEnabled()); // other rights enable nothing
    EXPECT_TRUE(a2->widget(0)->isEnabled());
}

TEST_F(PadraoBrowse, TheGridTakesTheEmployeesFontOfTheCustomersModule)
{
    // SetUp does not empty this table, so the test clears it both before its own rows and at the
    // end.
    test::TestDatabase::instance().emptyTables({"TB_FUNC_MOD_PARAMETRO_SIS"});
    // In a TColor the low byte is red, so 255 is pure red, checked below as QColor(255, 0, 0).
    exec("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FONTE_NOME, FONTE_TAMANHO, "
         "FONTE_COR, "
         "FONTE_ESTILO) values (7, 1, 'DejaVu Serif', 13, 255, 'fsItalic')");
    // A second row for the same employee under module 3. Taking it by mistake would show as size
    // 20 instead of 13.
    exec("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FONTE_NOME, FONTE_TAMANHO) "
         "values (7, 3, 'DejaVu Sans Mono', 20)");
    TFrmBrowseTeste janela;
    janela.show();
    EXPECT_EQ(janela.DBGridPrincipal->font().family(), "DejaVu Serif");
    EXPECT_EQ(janela.DBGridPrincipal->font().pointSize(), 13);
    EXPECT_TRUE(janela.DBGridPrincipal->font().italic());
    EXPECT_EQ(janela.DBGridPrincipal->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The header does not follow the grid's font style: it stays bold and does not become italic.
    EXPECT_TRUE(janela.DBGridPrincipal->horizontalHeader()->font().bold());
    EXPECT_FALSE(janela.DBGridPrincipal->horizontalHeader()->font().italic());

    CodigoFuncionarioLogado = 8; // no row: the grid keeps its font
    TFrmBrowseTeste outra;
    outra.show();
    EXPECT_NE(outra.DBGridPrincipal->font().family(), "DejaVu Serif");
    test::TestDatabase::instance().emptyTables({"TB_FUNC_MOD_PARAMETRO_SIS"});
}

// A caption wider than the button goes on a second line instead of being cut at the button's sides; a short
// one stays on one line.
TEST(BotaoComLegenda, LegendaLongaVaiParaDuasLinhasSemCortar)
{
    // This test has no fixture, and Qt needs its application object before a pixmap can be
    // created.
    test::formsApp();
    // Tells whether a dark pixel lies in the given area. The upper bounds are excluded, so 0 to 1
    // means just the leftmost column of pixels.
    const auto escuro = [](const QImage &img, int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(img.pixel(x, y)) < 120)
                    return true;
        return false;
    };
    const int lado = 72;
    // For a side of 72 the caption area begins at row 45 (72 * 5 / 8), and row 55 lies below a
    // first line of text. Dark pixels from there down mean a second line.
    const int segundaLinha = lado * 5 / 8 + 10;
    const QImage longa =
        MontaFigurasBotao(QStringLiteral("nfvenda"), QStringLiteral("Nota Fiscal de Venda"), lado)
            .normal.toImage();
    EXPECT_TRUE(escuro(longa, 0, lado, segundaLinha, lado)) << "second line";
    // Dark pixels in the outermost column would mean that the text runs past the edge.
    EXPECT_FALSE(escuro(longa, 0, 1, lado * 5 / 8, lado)) << "cut on the left";
    EXPECT_FALSE(escuro(longa, lado - 1, lado, lado * 5 / 8, lado)) << "cut on the right";
    const QImage curta =
        MontaFigurasBotao(QStringLiteral("caixa"), QStringLiteral("Caixa"), lado).normal.toImage();
    // The short caption is checked from row 57, two rows lower, which leaves room for the bottom
    // of its single line.
    EXPECT_FALSE(escuro(curta, 0, lado, segundaLinha + 2, lado));
}
