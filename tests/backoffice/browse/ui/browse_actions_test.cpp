// The browse window's context menu, the employee's marks and their total, printing the grid and its HTML
// and CSV exports, driven offscreen over a database of their own.
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "backoffice/labels/sheet_report.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/browse/ui/colunas.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// Runs one statement on the main connection, which SetUpTestSuite points at the test database and
// contexto() hands to the windows as well. The callers format numbers straight into the text, so
// it suits literals and integers; a value holding a quote would need a parameter.
void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Returns the first field of the first row. No row and a NULL field both come back as an invalid
// QVariant, so a caller that checks isValid() to prove a NULL must ask for a row it knows to
// exist, as the Pix test does with title 102.
QVariant valor(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
}

// Builds what a browse window needs to run: the connection, the employee and a clock. Employee 0
// is how the tests ask for the supervisor. The clock is a function called on demand, so the date
// is read when the window asks for it, not when the context is built.
ContextoBrowse contexto(int funcionario)
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = funcionario;
    c.hoje = [] { return QDate::currentDate(); };
    return c;
}

// The marks of an employee in the receivables, in key order.
QList<int> marcas(int funcionario)
{
    QList<int> ids;
    // Module 10 must agree with the number the tests pass to AtualizaMarcado and with the
    // TB_FUNC_MODULO rows of SetUp; marks stored under another module would not be seen here.
    Query q(*shared::ConexaoPrincipal,
            QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO where ID_MODULO = 10 and "
                           "ID_FUNCIONARIO = %1 order by 1")
                .arg(funcionario));
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInteger();
    return ids;
}

// The mask 0777 keeps the permission bits and drops the file type, so the result compares directly
// with an octal literal such as 0600. A failed stat gives -1, which no real mode equals, so a file
// that was never written fails the comparison.
int modoArquivo(const QString &caminho)
{
    struct stat s;
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? int(s.st_mode & 0777) : -1;
}

// A file that cannot be opened reads as an empty string. A check that some text is absent would
// then pass as well, so it has to stand beside one that requires some text to be present.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The column chooser as a user leaves it: only the fields whose labels are given ticked, then OK.
std::function<bool(TFormBrowse &)> escolheSomente(const QStringList &legendas, int *vezes)
{
    // The labels are copied into the function, but the counter is held by pointer: the variable
    // behind it must outlive the window that keeps this function. Callers declare it before they
    // assign mostraDialogoColunas.
    return [legendas, vezes](TFormBrowse &j) {
        ++*vezes;
        // The dialog is not run as a modal loop; its steps are called by hand. The order matters:
        // the source grid and dataset are set before FormActivate, the check list is read after
        // it, and FormClose comes last so that it sees the new ticks.
        shared::TFormColunas dialogo(&j);
        dialogo.bgravar_configuracao = true;
        dialogo.DBGrid_Origem = j.DBGridPrincipal;
        dialogo.CDSOrigem = &j.cdsModulo;
        dialogo.FormActivate();
        for (int i = 0; i < dialogo.CheckListBoxCampos->count(); ++i) {
            QListWidgetItem *item = dialogo.CheckListBoxCampos->item(i);
            // Each item is set one way or the other, so the ticks left by an earlier layout do not
            // count. The match is on the text shown in the list, which is why callers pass
            // displayLabel() and not the field name; an empty list unticks everything.
            item->setCheckState(legendas.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        dialogo.FormClose();
        return true;
    };
}

// Fixture with two lifetimes of data. Customers, titles and the product are inserted once for the
// suite and shared; permissions, column layouts, marks and Pix data are rebuilt before each test.
// A test that adds rows elsewhere, such as in TB_EST_IDENTIFICADOR, must delete them itself or the
// next one counts them.
class BrowseActionsTest : public ::testing::Test
{
protected:
    // The application and the database come first because exec() needs ConexaoPrincipal to be in
    // place, and the customers go in before the titles that refer to them.
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        // The figures are chosen to tell sums apart: titles 101 to 104 are worth 10, 20, 30 and
        // 40. Title 103 has a settlement for its full 30, which makes it the one received title;
        // the other three are open. Product 50 has an HTML tag for a description, which the export
        // test looks for in the page.
        const char *linhas[] = {
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1, 'ANA', 'A')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (2, 'BRUNO', 'A')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (3, 'CARLA', 'A')",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, "
            "VLR_CTAREC) "
            "values (101, 'D101', 1, current_date, current_date, 10)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, "
            "VLR_CTAREC) "
            "values (102, 'D102', 2, current_date, current_date, 20)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, "
            "VLR_CTAREC) "
            "values (103, 'D103', 3, current_date, current_date, 30)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, "
            "VLR_CTAREC) "
            "values (104, 'D104', 1, current_date, current_date, 40)",
            "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values (1, "
            "103, "
            "current_date, 30, 'T')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (50, '<img src=x "
            "onerror=alert(1)>', "
            "'A')",
        };
        for (const char *l : linhas)
            exec(QString::fromUtf8(l));
    }
    // Brings back the per-employee state that a test may change. The four tables are emptied
    // first, because the permission rows inserted next would otherwise meet those of the previous
    // test, and a saved column layout or a mark would carry over.
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_MOD_COLUNA_SIS", "TB_FUNC_MODULO", "TB_TEMP_MARCADO"});
        // Three employees times six modules give 18 permission rows with the same profile. A test
        // that needs another profile or another module changes or adds its row afterwards, as the
        // function key and audit tests do.
        for (int f : {0, 3, 4})
            for (int m : {1, 3, 10, 11, 25, 48})
                exec(QStringLiteral(
                         "insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (%1, "
                         "%2, '11110000')")
                         .arg(f)
                         .arg(m));
        // Written again for each test because one of them clears the Pix data of title 102 and
        // then relies on title 101 still holding 'TX1'.
        exec("update TB_CONTA_RECEBER set TXID_QRCODE_PIX = 'TX1', QRCODE = 'Q', ID_BANK_ACCOUNT = 'B'");
        hook = test::RecordingMessageHook::install();
        shared::CodigoFuncionarioLogado = 3;
        pasta = std::make_unique<QTemporaryDir>();
        // PastaLocal carries its trailing slash, so a file name can be appended to it directly.
        // The export test expects the result to be the temporary folder followed by
        // "/tavil_exportado.htm".
        shared::PastaLocal = pasta->path() + QLatin1Char('/');
    }
    // Puts the process-wide values back so that nothing of this test is seen by the next. The
    // temporary folder goes later, with the fixture object, so PastaLocal is already cleared by
    // the time the folder is removed.
    void TearDown() override
    {
        hook.reset();
        shared::PastaLocal.clear();
        shared::ModuloAtual.clear();
        shared::CodigoFuncionarioLogado = 0;
    }
    // The receivables of every state, for the employee.
    static std::unique_ptr<TFormBrowse> receber(int funcionario)
    {
        // The current module is a global, so it is set before the window is built, with the same
        // name the constructor receives.
        shared::ModuloAtual = QStringLiteral("CTASRECEBER");
        auto j = std::make_unique<TFormBrowse>(QStringLiteral("CTASRECEBER"), contexto(funcionario));
        j->resize(1100, 650);
        j->FormShow();
        // The tests count on four listed titles, the received 103 among them, so the filters are
        // cleared once FormShow has run.
        j->LimpaFiltros();
        return j;
    }
    static void vaiPara(TFormBrowse &j, int id)
    {
        // A fatal assertion leaves just this helper. If the title is not listed the failure is
        // recorded, but the calling test goes on with the row that was current before.
        ASSERT_TRUE(j.cdsModulo.locate(QStringLiteral("ID_CTAREC"), id));
    }
    // The recorder's texts() grows through the whole test. A comparison with the full list
    // therefore also proves that no other message came up, while tests that expect earlier
    // messages look at the end of the list.
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<QTemporaryDir> pasta;
};

} // namespace

// The menu depends on three things tried in turn: whether a handler for receiving is registered,
// whether the current title is open or received, and whether an employee or the supervisor is
// logged in. PopupMenuContextoPopup is called again after a change of handler or row, before the
// items are looked at.
TEST_F(BrowseActionsTest, ReceivablesMenuFollowsTheRowAndOnlyTheSupervisorClearsEveryonesMarks)
{
    auto janela = receber(3);
    ASSERT_EQ(janela->cdsModulo.recordCount(), 4);
    // Looks an item up by object name. An unknown name gives a null pointer, which the checks
    // below dereference, so a renamed item shows up as a crash and not as a failed expectation.
    const auto item = [&](const char *nome) {
        return janela->menuContexto->ItensContexto.value(QLatin1String(nome));
    };

    vaiPara(*janela, 101);
    // receiving is the receivables' form: without it the item shows, disabled, saying why
    janela->menuContexto->PopupMenuContextoPopup();
    EXPECT_TRUE(item("MenuItemReceberEstaConta")->isVisible());
    EXPECT_FALSE(item("MenuItemReceberEstaConta")->isEnabled());
    EXPECT_EQ(item("MenuItemReceberEstaConta")->toolTip(),
              QStringLiteral("Ainda não disponível nesta versão"));
    int recebimentos = 0;
    // Handlers are found by the name of the click routine, which is the item's name followed by
    // "Click". Registering one is what turns the item from disabled to enabled at the next popup.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemReceberEstaContaClick"),
                              [&recebimentos](TFormBrowse &) { ++recebimentos; });
    janela->menuContexto->PopupMenuContextoPopup();
    // A disabled QAction ignores trigger(), so the count of 1 proves both that the item was
    // enabled and that it reached the registered handler.
    item("MenuItemReceberEstaConta")->trigger();
    EXPECT_EQ(recebimentos, 1);
    for (const char *nome : {"MenuItemReceberEstaConta", "MenuItemMarcarReceber",
                             "MenuItemMarcarParaReceberTodas", "LimparTX_IDReceber"}) {
        EXPECT_TRUE(item(nome)->isVisible()) << nome;
        EXPECT_TRUE(item(nome)->isEnabled()) << nome;
    }
    EXPECT_EQ(item("MenuItemReceberEstaConta")->text(), "Receber esta conta");
    EXPECT_FALSE(item("MenuItemDesMarcarTodas")->isVisible());
    EXPECT_FALSE(item("MenuItemPagarEstaConta")->isVisible());

    // the menu as the user sees it
    janela->show();
    // The menu has to come up without blocking: the lines that follow look at it while it is open,
    // take its picture and then hide it themselves.
    janela->menuContexto->MostraMenuContexto(janela->DBGridPrincipal->mapToGlobal(QPoint(60, 40)));
    ASSERT_TRUE(janela->menuContexto->PopupMenuContexto->isVisible());
    EXPECT_FALSE(
        test::saveScreenshot(janela->menuContexto->PopupMenuContexto, "browse_context_menu_receivables")
            .isEmpty());
    janela->menuContexto->PopupMenuContexto->hide();

    vaiPara(*janela, 103); // received
    janela->menuContexto->PopupMenuContextoPopup();
    // On a received title the items about this one title are disabled, and the receive item stays
    // in sight. The item that marks them all does not depend on the current row and stays enabled.
    EXPECT_TRUE(item("MenuItemReceberEstaConta")->isVisible());
    EXPECT_FALSE(item("MenuItemReceberEstaConta")->isEnabled());
    EXPECT_FALSE(item("MenuItemMarcarReceber")->isEnabled());
    EXPECT_TRUE(item("MenuItemMarcarParaReceberTodas")->isEnabled());

    // a received title is not marked by a stale menu item
    janela->menuContexto->MenuItemMarcarReceberClick();
    // The click routine was called directly, not through its disabled action, so it is the
    // routine's own look at the title that keeps 103 unmarked.
    EXPECT_TRUE(marcas(3).isEmpty());

    // the supervisor (no employee) clears the marks of everyone; an employee cannot
    ASSERT_TRUE(shared::AtualizaMarcado(*shared::ConexaoPrincipal, 101, 3, 10, false, false));
    // The second and third numbers are the title and the employee: 101 is marked for employee 3
    // and 102 for employee 4. With one mark each, the checks can tell clearing nothing, clearing
    // one's own and clearing everyone's.
    ASSERT_TRUE(shared::AtualizaMarcado(*shared::ConexaoPrincipal, 102, 4, 10, false, false));
    janela->menuContexto->MenuItemDesMarcarTodasClick();
    // Called from employee 3's window, the routine leaves even that employee's own mark in place;
    // the same call from the window of employee 0 then removes both.
    EXPECT_EQ(marcas(3), QList<int>{101});
    auto supervisor = receber(0);
    supervisor->menuContexto->PopupMenuContextoPopup();
    QAction *limpa = supervisor->menuContexto->ItensContexto.value(QStringLiteral("MenuItemDesMarcarTodas"));
    EXPECT_TRUE(limpa->isVisible());
    EXPECT_EQ(limpa->text(), "Desmarcar Todas as Contas (de Todos os Usuários)");
    supervisor->menuContexto->MenuItemDesMarcarTodasClick();
    EXPECT_TRUE(marcas(3).isEmpty());
    EXPECT_TRUE(marcas(4).isEmpty());
    // The registry outlives the test and the handler refers to a local counter, so it is removed
    // before that counter goes away. It also lets another test find the item without a handler.
    RemoveManipuladorBrowse(QStringLiteral("MenuItemReceberEstaContaClick"));
}

// Marks are stored per employee, and the same title can be marked by several. Employee 4's marks
// are put in first and must come through untouched, while the list, the stored marks and the total
// follow employee 3 alone.
TEST_F(BrowseActionsTest, MarksAreTheLoggedInEmployeesAndTheTotalsTabSumsOnlyThem)
{
    auto janela = receber(3);
    // The total is read from the memo of the totals tab, so the panel and that tab are made
    // visible before the first mark is set.
    janela->PanelGrids->show();
    janela->detalhes->PageControlBrowseSecundario->setTabVisible(
        janela->detalhes->PageControlBrowseSecundario->indexOf(janela->detalhes->TabSheetTotalizaValores),
        true);
    // These two marks give the total something to get wrong. With 101 marked by employee 3 the tab
    // must say 10,00; a sum that ignored the employee would say 10 + 20 + 40 = 70,00.
    ASSERT_TRUE(shared::AtualizaMarcado(*shared::ConexaoPrincipal, 102, 4, 10, false, false));
    ASSERT_TRUE(shared::AtualizaMarcado(*shared::ConexaoPrincipal, 104, 4, 10, false, false));

    vaiPara(*janela, 101);
    janela->menuContexto->MenuItemMarcarReceberClick();
    EXPECT_EQ(marcas(3), QList<int>{101});
    EXPECT_EQ(marcas(4), (QList<int>{102, 104}));
    EXPECT_EQ(janela->cdsModulo.fieldByName("ID_CTAREC").asInteger(), 101); // still on the row
    // The list is read again after the mark, which is how MARCADO comes to say "S", yet the
    // current row is still title 101 and has not gone back to the first one.
    EXPECT_EQ(janela->cdsModulo.fieldByName("MARCADO").asString(), "S");
    EXPECT_EQ(janela->detalhes->MemoDetalhestotal->toPlainText(), "Total de contas a Receber : 10,00");

    // marked again: unmarked
    janela->menuContexto->MenuItemMarcarReceberClick();
    EXPECT_TRUE(marcas(3).isEmpty());
    EXPECT_EQ(janela->detalhes->MemoDetalhestotal->toPlainText(), "Total de contas a Receber : 0,00");

    // "all": the open titles toggle, the received one marked by this employee is unmarked
    janela->menuContexto->MenuItemMarcarReceberClick(); // 101 marked
    // This mark is written behind the window's back, so the list is refreshed next; until then its
    // MARCADO for title 103 would be out of date when the "all" item runs.
    ASSERT_TRUE(shared::AtualizaMarcado(*shared::ConexaoPrincipal, 103, 3, 10, false, false));
    janela->menuContexto->AtualizaListaMantendoPosicao();
    janela->menuContexto->MenuItemMarcarParaReceberTodasClick();
    // Before the call employee 3 has marked 101 and 103. Of the open titles, 101 goes off and 102
    // and 104 go on; 103 is received, so its mark is removed and not set. What remains is 102 and
    // 104, worth 20 + 40 = 60,00.
    EXPECT_EQ(marcas(3), (QList<int>{102, 104}));
    EXPECT_EQ(marcas(4), (QList<int>{102, 104}));
    EXPECT_EQ(janela->detalhes->MemoDetalhestotal->toPlainText(), "Total de contas a Receber : 60,00");
    // overrideCursor() is null when no override is in force, so a wait cursor set during the run
    // has been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // the list shows this employee's marks
    QStringList marcadas;
    // valueAt reads a row by its position and leaves the current record where it is. The
    // identifiers are gathered as text and sorted as text, which gives number order here because
    // they all have three digits.
    for (int r = 0; r < janela->cdsModulo.recordCount(); ++r)
        if (janela->cdsModulo.valueAt(r, janela->cdsModulo.fieldByName("MARCADO").index()).toString() == "S")
            marcadas << janela->cdsModulo.valueAt(r, janela->cdsModulo.fieldByName("ID_CTAREC").index())
                            .toString();
    marcadas.sort();
    EXPECT_EQ(marcadas, (QStringList{"102", "104"}));
}

// The routine works on the row the window stands on. Title 102 exists, so an invalid value means
// its fields are NULL, and title 101 still holding 'TX1' shows that the update was limited to one
// title.
TEST_F(BrowseActionsTest, ClearingThePixDataOfTheCurrentTitle)
{
    auto janela = receber(3);
    vaiPara(*janela, 102);
    janela->menuContexto->LimparTX_IDReceberClick();
    EXPECT_EQ(hook->texts(), QStringList{"Dados para QrCode removidos com sucesso."});
    EXPECT_FALSE(valor("select TXID_QRCODE_PIX from TB_CONTA_RECEBER where ID_CTAREC = 102").isValid());
    EXPECT_FALSE(valor("select QRCODE from TB_CONTA_RECEBER where ID_CTAREC = 102").isValid());
    EXPECT_EQ(valor("select TXID_QRCODE_PIX from TB_CONTA_RECEBER where ID_CTAREC = 101").toString(), "TX1");
}

// Printing borrows the column chooser, which changes the grid's layout, and must undo that
// afterwards. The layout is compared twice: as the window holds it and as it is stored, since
// putting back one would not prove the other.
TEST_F(BrowseActionsTest, PrintingTwoOfTenColumnsLeavesTheUsersLayoutAsItWas)
{
    shared::ModuloAtual = QStringLiteral("CLIENTES");
    // Collects what the program would hand to the desktop to open, so the printed page is found
    // through targets and no viewer is started.
    auto abertos = test::recordDesktopOpens();
    QStringList campos;
    {
        // A throwaway window, used to learn the field names in the list's own order. It is closed
        // by the end of the block, before the layout table is emptied and a layout is written for
        // the real window.
        TFormBrowse sonda(QStringLiteral("CLIENTES"), contexto(3));
        sonda.FormShow();
        campos = sonda.cdsModulo.fieldNames();
    }
    // Ten shown columns plus CPF and CNPJ, which are moved to the end to be hidden, make twelve
    // the least number of fields this layout needs.
    ASSERT_GE(campos.size(), 12);
    // the user's layout: ten columns with their own widths, the rest hidden (among them CPF and CNPJ, which
    // the list never shows: "CPF/CNPJ" does)
    for (const char *documento : {"CPF", "CNPJ"}) {
        // Removing and appending puts the two documents last, at index 10 or beyond, where the
        // loop that writes the layout stores them as hidden.
        campos.removeAll(QString::fromLatin1(documento));
        campos << QString::fromLatin1(documento);
    }
    test::TestDatabase::instance().emptyTables({"TB_FUNC_MOD_COLUNA_SIS"});
    // Columns 0 to 9 get their own index as position and the rest get -1, which hides them. Widths
    // grow by 5 from 60, so column 0 has 60 and column 9 has 105; with no two alike, a swapped or
    // reset width would show in the comparison.
    for (int i = 0; i < campos.size(); ++i)
        shared::GravaColunaGrid(*shared::ConexaoPrincipal, campos[i], i < 10 ? i : -1, 1, 3, 60 + i * 5);
    const QVector<shared::TColunaGrid> antes = shared::LeColunasGrid(*shared::ConexaoPrincipal, 1, 3);

    TFormBrowse janela(QStringLiteral("CLIENTES"), contexto(3));
    janela.resize(1200, 600);
    janela.FormShow();
    // Takes the visible columns in window order as pairs of field and width, so comparing two
    // results covers visibility, order and width at once. It is a function so that the same
    // reading can be taken before and after the print.
    const auto visiveis = [&janela] {
        QList<QPair<QString, int>> v;
        for (const ColunaJanela &c : janela.grade->ColunasJanelaAtuais())
            if (c.visivel)
                v << qMakePair(c.campo, c.largura);
        return v;
    };
    const auto layout = visiveis();
    ASSERT_EQ(layout.size(), 10);

    int vezes = 0;
    const QString nome = janela.cdsModulo.fieldByName(campos[1]).displayLabel();
    const QString id = janela.cdsModulo.fieldByName(campos[0]).displayLabel();
    janela.mostraDialogoColunas = escolheSomente({id, nome}, &vezes);
    janela.impressao->ImprimeGrade();
    EXPECT_EQ(vezes, 1);
    ASSERT_EQ(abertos->targets.size(), 1);
    const QString pagina = leArquivo(abertos->targets[0]);
    // Counts the header cells, one for each ticked column. The search is for the bare prefix, so
    // any other tag that starts with "th" would be counted as well.
    EXPECT_EQ(pagina.count("<th"), 2);
    EXPECT_TRUE(pagina.contains("<b>Relatório de Clientes</b>"));
    EXPECT_TRUE(pagina.contains(">BRUNO</font>"));

    EXPECT_EQ(visiveis(), layout);
    // The stored rows are compared one by one in field, position and width, the hidden ones
    // included, which visiveis() leaves out.
    const QVector<shared::TColunaGrid> depois = shared::LeColunasGrid(*shared::ConexaoPrincipal, 1, 3);
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(depois[i].campo, antes[i].campo);
        EXPECT_EQ(depois[i].valor, antes[i].valor) << antes[i].campo.toStdString();
        EXPECT_EQ(depois[i].tamanho, antes[i].tamanho) << antes[i].campo.toStdString();
    }
}

// An empty list is neither printed nor exported, and both say so (the print once did nothing at all).
TEST_F(BrowseActionsTest, AnEmptyListIsNeitherPrintedNorExportedAndBothSaySo)
{
    shared::ModuloAtual = QStringLiteral("CHEQUESPRE");
    auto abertos = test::recordDesktopOpens();
    TFormBrowse janela(QStringLiteral("CHEQUESPRE"), contexto(3));
    janela.FormShow();
    ASSERT_TRUE(janela.cdsModulo.isEmpty());
    int vezes = 0;
    janela.mostraDialogoColunas = escolheSomente({}, &vezes);
    janela.impressao->ImprimeGrade();
    // The column chooser was not asked, so the empty list is noticed before the user has to pick
    // columns for nothing.
    EXPECT_EQ(vezes, 0);
    EXPECT_EQ(hook->texts(), QStringList{"Não há dados a exibir."});
    janela.impressao->ExportaGradeHTML();
    EXPECT_EQ(hook->texts(), (QStringList{"Não há dados a exibir.", "Não há dados a exibir."}));
    EXPECT_TRUE(abertos->targets.isEmpty());
}

// The menu item depends on a form registered by class name. It is disabled while no form is
// registered and becomes enabled as soon as one is, on the window that is already open.
TEST_F(BrowseActionsTest, StockReadjustmentOpensTheRegisteredFormOnEveryListedIdentifier)
{
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (502, 50)");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    janela.LimpaFiltros();
    QAction *reajuste = janela.ItensMenu.value(QStringLiteral("Reajustedepreos1"));
    ASSERT_NE(reajuste, nullptr);
    EXPECT_EQ(reajuste->text(), QStringLiteral("Reajuste / Preço promocional"));
    EXPECT_TRUE(janela.MenuEditar->actions().contains(reajuste));
    QVariantList listados;
    // The expected list is read from the window and not written out by hand, because what matters
    // is that the form receives the identifiers in the order the user sees, whatever that order
    // is.
    for (int r = 0; r < janela.cdsModulo.recordCount(); ++r)
        listados.append(
            janela.cdsModulo.valueAt(r, janela.cdsModulo.fieldByName("ID_IDENTIFICADOR").index()).toInt());
    ASSERT_EQ(listados.size(), 2);

    // not installed: disabled with the tooltip that says so, nothing opened
    EXPECT_FALSE(reajuste->isEnabled());
    EXPECT_EQ(reajuste->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
    // Triggering the disabled action must do nothing at all: no form is registered that could
    // open, and no message may be recorded either.
    reajuste->trigger();
    EXPECT_EQ(hook->texts(), QStringList());

    QVariant recebidos;
    int aberturas = 0;
    // Stands in for the real form. trigger() blocks while the dialog runs, so the factory posts a
    // zero timer that fires inside the dialog's own loop, reads what the opener passed and rejects
    // the dialog to let trigger() return. The properties are read in the timer, not in the
    // factory, because the opener sets them on the dialog after the factory has returned it.
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Reajuste"), [&](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [&, d] {
            ++aberturas;
            recebidos = d->property("identificadores");
            d->reject();
        });
        return d;
    });
    // installed: on at once
    EXPECT_TRUE(reajuste->isEnabled());
    reajuste->trigger();
    // Registering an empty function takes the form out again. The factory refers to locals of this
    // test and the registry does not end with it, so this must come before the test returns.
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Reajuste"), {});
    // SetUp does not empty this table, and other tests count exactly the identifiers they insert.
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
    EXPECT_EQ(aberturas, 1);
    // the list's identifiers in the list's order
    EXPECT_EQ(recebidos.toList(), listados);
    EXPECT_FALSE(janela.cdsModulo.isEmpty());
}

// Both label items open the same form and differ in the mode they pass and in whether a use of the
// feature is counted. The form also gets the listed identifiers and the place of the current
// record among them.
TEST_F(BrowseActionsTest, StockLabelsOpenTheRollLabelFormFromTheCurrentRecord)
{
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (502, 50)");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    janela.LimpaFiltros();
    QAction *bobina = janela.ItensMenu.value(QStringLiteral("Bobina1"));
    QAction *customizadas = janela.ItensMenu.value(QStringLiteral("Customizadas1"));
    ASSERT_NE(bobina, nullptr);
    ASSERT_NE(customizadas, nullptr);
    EXPECT_EQ(bobina->text(), QStringLiteral("Bobina"));
    EXPECT_FALSE(bobina->isEnabled());
    EXPECT_EQ(bobina->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
    QVariantList listados;
    for (int r = 0; r < janela.cdsModulo.recordCount(); ++r)
        listados.append(
            janela.cdsModulo.valueAt(r, janela.cdsModulo.fieldByName("ID_IDENTIFICADOR").index()).toInt());
    ASSERT_EQ(listados.size(), 2);
    // Record numbers start at 1 while registroAtual is a position from 0: standing on record 2 of
    // 2, the form must receive 1.
    janela.cdsModulo.setRecNo(2);
    QVariantMap recebido;
    shared::RegistraFormulario(QStringLiteral("TFormEtiquetasBobina"), [&](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [&, d] {
            // The properties are copied out while the dialog is alive. The map serves both
            // openings, and insert overwrites, so after the second one it holds the values of the
            // second.
            for (const char *p : {"modo", "identificadores", "registroAtual"})
                recebido.insert(QLatin1String(p), d->property(p));
            d->reject();
        });
        return d;
    });
    // the customised labels count one use of their feature in the stock module once the form closed
    QStringList usos;
    // Replaces the process-wide use counter by one that notes its calls as
    // module/feature/quantity, so nothing is taken from the database to check it. The previous
    // function is returned and must be put back at the end, since this one writes to a local list.
    const auto anterior = shared::setRegistroUsoRecurso([&usos](int modulo, int recurso, int quantidade) {
        usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(quantidade);
    });
    EXPECT_TRUE(bobina->isEnabled());
    bobina->trigger();
    EXPECT_EQ(recebido.value("modo").toString(), "Bobina");
    EXPECT_EQ(recebido.value("identificadores").toList(), listados);
    EXPECT_EQ(recebido.value("registroAtual").toInt(), 1);
    EXPECT_EQ(usos, QStringList());
    customizadas->trigger();
    EXPECT_EQ(recebido.value("modo").toString(), "CustomizadaProduto");
    // One call in total: module 3, feature 139, quantity 1. The list was still empty after the
    // roll labels, so the entry comes from the customised ones.
    EXPECT_EQ(usos, QStringList{QStringLiteral("3/139/1")});
    shared::setRegistroUsoRecurso(anterior);
    shared::RegistraFormulario(QStringLiteral("TFormEtiquetasBobina"), {});
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
}

TEST_F(BrowseActionsTest, StockReferenceGeneratorOpensOnTheListedIdentifiers)
{
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    janela.LimpaFiltros();
    QAction *referencia = janela.ItensMenu.value(QStringLiteral("Gerarreferencia1"));
    ASSERT_NE(referencia, nullptr);
    EXPECT_EQ(referencia->text(), QStringLiteral("Gerar referência"));
    EXPECT_TRUE(janela.MenuEditar->actions().contains(referencia));
    QVariant recebidos;
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Codigo_Referencia"),
                               [&](QWidget *dono) -> QWidget * {
                                   auto *d = new QDialog(dono);
                                   QTimer::singleShot(0, d, [&, d] {
                                       recebidos = d->property("identificadores");
                                       d->reject();
                                   });
                                   return d;
                               });
    referencia->trigger();
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Codigo_Referencia"), {});
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
    EXPECT_EQ(recebidos.toList(), QVariantList{501});
}

TEST_F(BrowseActionsTest, StockInventoryItemOpensTheInventoryWizardModally)
{
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    // The registry is shared by the whole process, so the wizard is taken out first; the check for
    // a disabled item then does not depend on what ran before.
    shared::RegistraFormulario(QStringLiteral("TformRelInventarioFast"), {});
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    QAction *inventario = janela.ItensMenu.value(QStringLiteral("Inventario1"));
    ASSERT_NE(inventario, nullptr);
    EXPECT_EQ(inventario->text(), QStringLiteral("Inventário"));
    EXPECT_TRUE(janela.MenuArquivo->actions().contains(inventario));
    EXPECT_FALSE(inventario->isEnabled()) << "without the wizard installed";
    bool aberto = false;
    shared::RegistraFormulario(QStringLiteral("TformRelInventarioFast"), [&](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [&, d] {
            // A plain QDialog is not modal by itself, so true here comes from the way the menu
            // item opens it. It has to be read while the dialog is running.
            aberto = d->isModal();
            d->reject();
        });
        return d;
    });
    EXPECT_TRUE(inventario->isEnabled());
    inventario->trigger();
    shared::RegistraFormulario(QStringLiteral("TformRelInventarioFast"), {});
    EXPECT_TRUE(aberto);
}

// The imported DAVs in "Relatórios", the balances and lots of compositions in "Relatórios" > "Composições".
TEST_F(BrowseActionsTest, StockTraceabilityReportItemsOpenTheirFormsModally)
{
    // One row per menu item: its key in ItensMenu, the text shown and the class name under which
    // its form is registered.
    struct Item
    {
        const char *objeto, *texto, *classe;
        bool composicoes; // in the "Composições" submenu
    };
    const Item itens[] = {{"mniRelDocImportados", "DAV's importados", "TformRelDocImportados", false},
                          {"mniRelComposicaoSaldos", "Saldo de Produtos", "TFRelComposicaoSaldos", true},
                          {"mniRelComposicaoLotes", "Lotes", "TformRelComposicaoLotes", true}};
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    // Each item gets a new window and starts with its form unregistered, so the change from
    // disabled to enabled is seen from the start for all three.
    for (const Item &i : itens) {
        SCOPED_TRACE(i.objeto);
        const QString classe = QLatin1String(i.classe);
        shared::RegistraFormulario(classe, {});
        TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
        janela.FormShow();
        QAction *acao = janela.ItensMenu.value(QLatin1String(i.objeto));
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->text(), QString::fromUtf8(i.texto));
        QMenu *composicoes = janela.MenuRelatorios->findChild<QMenu *>(QStringLiteral("Composicoes1"));
        ASSERT_NE(composicoes, nullptr);
        // actions() lists the direct entries of a menu and not those of its submenus. The two
        // checks together therefore place the item in exactly one of the two menus.
        EXPECT_EQ(composicoes->actions().contains(acao), i.composicoes);
        EXPECT_EQ(janela.MenuRelatorios->actions().contains(acao), !i.composicoes);
        EXPECT_FALSE(acao->isEnabled()) << "without the form installed";
        EXPECT_EQ(acao->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
        bool aberto = false;
        shared::RegistraFormulario(classe, [&](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&, d] {
                aberto = d->isModal();
                d->reject();
            });
            return d;
        });
        EXPECT_TRUE(acao->isEnabled());
        acao->trigger();
        shared::RegistraFormulario(classe, {});
        EXPECT_TRUE(aberto);
    }
}

// Runs five items through the same course: text, menu, state without a form, then opening with the
// listed rows. The items come from two modules, so the window is built anew for each, after the
// current module is set.
TEST_F(BrowseActionsTest, StockAndCustomerLabelItemsAndStockToolsOpenTheirFormsOnTheListedRows)
{
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    struct Item
    {
        const char *modulo;
        const char *objeto;
        const char *texto;
        const char *classe;
        bool editar; // in "Editar"
    };
    const Item itens[] = {
        {"ESTOQUE", "PginaFast1", "Página", "TFormEtiquetasPaginaFast", false},
        {"ESTOQUE", "Gerarcdigodebarras1", "Gerar código de barras", "TFormEstoque_Codigo_Barras", true},
        {"ESTOQUE", "mniConfernciaestoqueListadePresentes", "Conferência estoque / Lista de Presentes",
         "TFEstoque_conferencia", true},
        {"ESTOQUE", "mniGerarterminaldeconsulta", "Gerar arquivo para terminal de consulta", "TFormTerminal",
         true},
        {"CLIENTES", "Eti1", "Etiqueta para mala direta", "TFormEtiquetaMalaDireta", false},
    };
    for (const Item &i : itens) {
        SCOPED_TRACE(i.objeto);
        shared::ModuloAtual = QLatin1String(i.modulo);
        TFormBrowse janela(QLatin1String(i.modulo), contexto(3));
        janela.FormShow();
        janela.LimpaFiltros();
        QAction *acao = janela.ItensMenu.value(QLatin1String(i.objeto));
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->text(), QString::fromUtf8(i.texto));
        EXPECT_EQ(janela.MenuEditar->actions().contains(acao), i.editar);
        const QString classe = QLatin1String(i.classe);
        const bool instalado = shared::FormularioInstalado(classe);
        if (!instalado) {
            EXPECT_FALSE(acao->isEnabled());
            EXPECT_EQ(acao->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
        }
        QVariant recebidos, campos, linhas;
        shared::RegistraFormulario(classe, [&](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&, d] {
                recebidos = d->property("identificadores");
                campos = d->property("camposPersonalizar");
                linhas = d->property("linhasPersonalizar");
                d->reject();
            });
            return d;
        });
        EXPECT_TRUE(acao->isEnabled());
        acao->trigger();
        shared::RegistraFormulario(classe, {});
        // Holds for the customers' item too, whose identifiers are not compared; for stock the one
        // identifier inserted above is known and the list must be exactly that.
        EXPECT_TRUE(recebidos.isValid());
        if (QLatin1String(i.modulo) == QLatin1String("ESTOQUE"))
            EXPECT_EQ(recebidos.toList(), QVariantList{501});
        if (QLatin1String(i.objeto) == QLatin1String("PginaFast1")) {
            // the customised labels: the first five shown columns and, per listed row, their texts and stock
            EXPECT_EQ(campos.toStringList().size(), 5);
            ASSERT_EQ(linhas.toList().size(), 1);
            // Five texts, one for each of the five columns, and the stock as the sixth entry.
            EXPECT_EQ(linhas.toList().front().toStringList().size(), 6);
        }
    }
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
}

// Label lines are tied to column places. A hidden column keeps its place and prints an empty line,
// and a dragged column takes the place where it now stands. The form is opened once per layout and
// its two properties are compared with what the layout should give.
TEST_F(BrowseActionsTest, CustomisedSheetLabelsTakeTheGridsFirstFiveColumnsAHiddenOneLeavingItsLineEmpty)
{
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    janela.LimpaFiltros();
    QAction *pagina = janela.ItensMenu.value(QStringLiteral("PginaFast1"));
    ASSERT_NE(pagina, nullptr);
    const QVector<platform::dataset::GridColumn> originais = shared::ColunasGrid(janela.DBGridPrincipal);
    ASSERT_GE(originais.size(), 6);
    // Six visible columns are needed, not five: with one hidden there is still a sixth that could
    // wrongly move up. Hiding the second must give 0, empty, 2, 3, 4 and not 0, 2, 3, 4, 5.
    for (int c = 0; c < 6; ++c)
        ASSERT_TRUE(originais[c].visible) << c;
    const auto nome = [&](int c) { return originais[c].fieldName; };

    struct Caso
    {
        const char *nome;
        int oculta;                 // the column the employee hid (-1: none)
        int arrastaDe, arrastaPara; // a shown column dragged on the screen (-1: none)
        QStringList campos;
    };
    const Caso casos[] = {
        {"all shown", -1, -1, -1, {nome(0), nome(1), nome(2), nome(3), nome(4)}},
        // the hidden second column leaves line 2 empty; the fifth column does not move up
        {"second hidden", 1, -1, -1, {nome(0), QString(), nome(2), nome(3), nome(4)}},
        {"first hidden", 0, -1, -1, {QString(), nome(1), nome(2), nome(3), nome(4)}},
        // a column dragged to the front counts where it stands now; the hidden one keeps its line
        {"second hidden, third dragged first", 1, 1, 0, {nome(2), QString(), nome(0), nome(3), nome(4)}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Starts from a copy of the original columns, so a column hidden in one case is shown
        // again in the next.
        QVector<platform::dataset::GridColumn> colunas = originais;
        if (caso.oculta >= 0)
            colunas[caso.oculta].visible = false;
        janela.DBGridPrincipal->setColumns(colunas);
        QHeaderView *cabecalho = janela.DBGridPrincipal->horizontalHeader();
        // Positions count the shown columns alone. With column 1 hidden the header reads 0, 2, 3,
        // 4, 5, so moving position 1 to position 0 takes column 2 to the front: 2, 0, 3, 4, 5. The
        // hidden column then keeps the second line, which gives 2, empty, 0, 3, 4.
        if (caso.arrastaDe >= 0)
            cabecalho->moveSection(caso.arrastaDe, caso.arrastaPara);

        QVariant campos, linhas;
        shared::RegistraFormulario(QStringLiteral("TFormEtiquetasPaginaFast"), [&](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&, d] {
                campos = d->property("camposPersonalizar");
                linhas = d->property("linhasPersonalizar");
                d->reject();
            });
            return d;
        });
        pagina->trigger();
        shared::RegistraFormulario(QStringLiteral("TFormEtiquetasPaginaFast"), {});
        // Undoes the drag by swapping the two positions, so the header order does not leak into a
        // later case.
        if (caso.arrastaDe >= 0)
            cabecalho->moveSection(caso.arrastaPara, caso.arrastaDe);

        EXPECT_EQ(campos.toStringList(), caso.campos);
        ASSERT_EQ(linhas.toList().size(), janela.cdsModulo.recordCount());
        // per listed row, each named column's text in its line, nothing in the hidden one's
        for (int r = 0; r < janela.cdsModulo.recordCount(); ++r) {
            const QStringList textos = linhas.toList().at(r).toStringList();
            ASSERT_EQ(textos.size(), 6);
            // Compares the five text lines; the sixth entry is the stock and is left out. The
            // expected text goes through TextoPersonalizado as well, so the check is about which
            // column lands on which line and not about how a value is formatted.
            for (int k = 0; k < 5; ++k) {
                const QString campo = caso.campos.at(k);
                EXPECT_EQ(textos.at(k),
                          campo.isEmpty()
                              ? QString()
                              : backoffice::labels::TextoPersonalizado(
                                    campo, janela.cdsModulo.valueAt(r, janela.cdsModulo.fieldByName(campo).index())))
                    << r << " " << k;
            }
        }
    }
    janela.DBGridPrincipal->setColumns(originais);
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
}

// Two items that can refuse to open: the NCM check when no product is listed, and the mass change
// when the supervisor does not agree. The count of openings tells a refusal from an opening with
// wrong values.
TEST_F(BrowseActionsTest, MassChangeAsksTheSupervisorAndNcmCheckNeedsListedProducts)
{
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    QAction *replicar = janela.ItensMenu.value(QStringLiteral("Alteraoemmassa"));
    QAction *conferencia = janela.ItensMenu.value(QStringLiteral("ConferenciaNCMIBPT"));
    ASSERT_NE(replicar, nullptr);
    ASSERT_NE(conferencia, nullptr);
    EXPECT_EQ(replicar->text(), QStringLiteral("Replicar alterações"));
    EXPECT_TRUE(janela.MenuEditar->actions().contains(replicar));
    EXPECT_TRUE(janela.MenuRelatorios->actions().contains(conferencia));

    QVariant recebidos, filtros;
    int aberturas = 0;
    const auto registra = [&](const char *classe) {
        shared::RegistraFormulario(QLatin1String(classe), [&](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&, d] {
                ++aberturas;
                recebidos = d->property("identificadores");
                filtros = d->property("filtrosRelatorio");
                d->reject();
            });
            return d;
        });
    };
    registra("TFCad_alteracao_em_massa");
    registra("TformRelConfereNCMIBPT");

    // the check without a list says so and opens nothing
    janela.cdsModulo.close();
    // The dataset was closed just before, which stands for a window without a list.
    conferencia->trigger();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não há dados a exibir."));
    EXPECT_EQ(aberturas, 0);

    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (502, 50)");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
    // Opens the list again after the close above and brings in the two identifiers just inserted.
    janela.LimpaFiltros();
    QVariantList listados;
    for (int r = 0; r < janela.cdsModulo.recordCount(); ++r)
        listados.append(
            janela.cdsModulo.valueAt(r, janela.cdsModulo.fieldByName("ID_IDENTIFICADOR").index()).toInt());
    ASSERT_FALSE(listados.isEmpty());

    // the supervisor refuses: the mass change does not open
    int pedidos = 0;
    // The comma operator counts the request and then gives the answer, here a refusal. The counter
    // proves that the supervisor was really asked, and that the form did not stay shut for another
    // reason.
    janela.solicitaSupervisor = [&] { return ++pedidos, false; };
    replicar->trigger();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(aberturas, 0);
    janela.solicitaSupervisor = [&] { return ++pedidos, true; };
    replicar->trigger();
    EXPECT_EQ(aberturas, 1);
    // Once approved, the form gets the identifiers in list order, and the filters in use travel
    // with them in filtrosRelatorio.
    EXPECT_EQ(recebidos.toList(), listados);
    EXPECT_TRUE(filtros.isValid());

    conferencia->trigger();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(recebidos.toList(), listados);
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), {});
    shared::RegistraFormulario(QStringLiteral("TformRelConfereNCMIBPT"), {});
    exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
}

TEST_F(BrowseActionsTest, TaxSummariesNeedListedProductsAndTheSaleBrowseOpensTheCfopReport)
{
    QStringList abertos;
    const auto registra = [&](const char *classe) {
        // The class name is captured by value: the factory is kept in the registry and called
        // after registra has returned, when a reference to its parameter would no longer be valid.
        // The list of opened classes is a local of the test and may be captured by reference.
        shared::RegistraFormulario(QLatin1String(classe), [&abertos, classe](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&abertos, classe, d] {
                abertos << QLatin1String(classe);
                d->reject();
            });
            return d;
        });
    };
    const char *classes[] = {"TformRelResumoVendasPisCofins", "TformRelResumoVendasNCMFast",
                             "TformRelVendasPorCFOPTotCliente"};
    for (const char *c : classes)
        registra(c);
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    {
        TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
        janela.FormShow();
        QAction *pis = janela.ItensMenu.value(QStringLiteral("mniRelResumoVendasPisCofins"));
        QAction *ncm = janela.ItensMenu.value(QStringLiteral("mniRelResumoVendasNCM"));
        ASSERT_NE(pis, nullptr);
        ASSERT_NE(ncm, nullptr);
        EXPECT_EQ(pis->text(), QStringLiteral("Resumo das Vendas por PIS/Cofins"));
        EXPECT_EQ(ncm->text(), QStringLiteral("Resumo das Vendas por NCM"));
        EXPECT_TRUE(janela.MenuRelatorios->actions().contains(pis));
        // an empty grid says so and opens nothing
        janela.cdsModulo.close();
        pis->trigger();
        ncm->trigger();
        // Takes the last two messages, one for each report, whatever was recorded before them.
        EXPECT_EQ(hook->texts().mid(hook->texts().size() - 2),
                  (QStringList{"Não há dados a exibir.", "Não há dados a exibir."}));
        EXPECT_TRUE(abertos.isEmpty());
        exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
        janela.LimpaFiltros();
        ASSERT_GT(janela.cdsModulo.recordCount(), 0);
        pis->trigger();
        ncm->trigger();
        // Each report opened once and in the order of the clicks; the clicks on the closed list
        // left no entry.
        EXPECT_EQ(abertos, (QStringList{"TformRelResumoVendasPisCofins", "TformRelResumoVendasNCMFast"}));
        exec("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 50");
    }
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    // FormShow is not called on this window: its menu items are already there after construction,
    // and the CFOP report opens without a listed invoice.
    TFormBrowse vendas(QStringLiteral("NFVENDA"), contexto(3));
    QAction *cfop = vendas.ItensMenu.value(QStringLiteral("mniRelVendasPorCFOPTotCliente"));
    ASSERT_NE(cfop, nullptr);
    EXPECT_EQ(cfop->text(), QStringLiteral("Vendas (Por CFOP e totalização cliente)"));
    cfop->trigger();
    EXPECT_EQ(abertos.last(), QStringLiteral("TformRelVendasPorCFOPTotCliente"));
    for (const char *c : classes)
        shared::RegistraFormulario(QLatin1String(c), {});
}

// Text from the database ends up in a page that a browser will open, so a description that looks
// like a tag must be written as text. The page may hold business data, so its permissions are
// checked too.
TEST_F(BrowseActionsTest, MarkupInAProductNameIsTextInAPageOnlyItsOwnerReads)
{
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    auto abertos = test::recordDesktopOpens();
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto(3));
    janela.FormShow();
    janela.LimpaFiltros();
    ASSERT_FALSE(janela.cdsModulo.isEmpty());
    janela.impressao->ExportaGradeHTML();
    ASSERT_EQ(abertos->targets.size(), 1);
    const QString arquivo = abertos->targets[0];
    EXPECT_EQ(arquivo, pasta->path() + "/tavil_exportado.htm");
    const QString pagina = leArquivo(arquivo);
    // The escaped form must be there and the raw one must not. The first check also proves that
    // the page was read and that the product is in it, without which the second would mean little.
    EXPECT_TRUE(pagina.contains("&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_FALSE(pagina.contains("<img src=x"));
    EXPECT_TRUE(pagina.contains("<b>Relatório de Estoque</b>"));
    // Read and write for the owner and nothing for others. QTemporaryDir creates its folder for
    // the owner alone, and the export must leave it that way.
    EXPECT_EQ(modoArquivo(arquivo), 0600);
    EXPECT_EQ(modoArquivo(pasta->path()), 0700);
}

// The view entries every module carries, but for the ones a module goes without: the generator has no
// "&Filtrar", the cash and the daily movement no "Sobre o programa", the discounts no "&Gravar Filtros".
TEST_F(BrowseActionsTest, TheSharedViewEntriesAreLeftOutWhereTheModuleHasNone)
{
    const struct
    {
        const char *modulo;
        bool filtrar, sobre, gravarFiltros;
    } casos[] = {
        {"GERADORRELATORIOS", false, true, true}, {"CAIXA", true, false, true},
        {"MOVDIARIO", true, false, true},         {"DESCONTOS", true, true, false},
        {"CLIENTES", true, true, true},
    };
    for (const auto &c : casos) {
        shared::ModuloAtual = QLatin1String(c.modulo);
        TFormBrowse janela(QLatin1String(c.modulo), contexto(3));
        // This module has no query of its own to fall back on here, so it gets one before FormShow
        // loads the list.
        if (QLatin1String(c.modulo) == QLatin1String("GERADORRELATORIOS"))
            janela.Filtro.SQL = QStringLiteral("select ID_CLIENTE, NOME from TB_CLIENTE order by ID_CLIENTE");
        janela.FormShow();
        EXPECT_EQ(janela.MenuItemFiltrar->isVisible(), c.filtrar) << c.modulo;
        EXPECT_EQ(janela.MenuItemSobre->isVisible(), c.sobre) << c.modulo;
        EXPECT_EQ(janela.MenuItemGravarFiltros->isVisible(), c.gravarFiltros) << c.modulo;
    }
}

// The CSV export asks for the columns first and for the folder afterwards, so it has already
// changed the layout when the user gives up on the folder. Both ways out must put the layout back.
TEST_F(BrowseActionsTest, TheReportGeneratorsCsvAndItsLayoutPutBackWithOrWithoutAFolder)
{
    shared::ModuloAtual = QStringLiteral("GERADORRELATORIOS");
    TFormBrowse janela(QStringLiteral("GERADORRELATORIOS"), contexto(3));
    janela.Filtro.SQL = QStringLiteral("select ID_CLIENTE, NOME from TB_CLIENTE order by ID_CLIENTE");
    // The report name becomes the file name. The folder part in it must not count: the file is
    // expected as Clientes.csv directly inside the chosen folder.
    janela.sNomeRel = QStringLiteral("../Clientes");
    janela.FormShow();
    ASSERT_EQ(janela.cdsModulo.recordCount(), 3);
    const QVector<shared::TColunaGrid> antes = shared::LeColunasGrid(*shared::ConexaoPrincipal, 48, 3);
    ASSERT_EQ(antes.size(), 2);

    // no folder: no file, the layout as it was
    int vezes = 0;
    const QString nome = janela.cdsModulo.fieldByName("NOME").displayLabel();
    janela.mostraDialogoColunas = escolheSomente({nome}, &vezes);
    // An empty path stands for a user who cancels the choice of folder. No message may follow,
    // neither of success nor of failure.
    janela.impressao->escolhePastaCSV = [] { return QString(); };
    janela.impressao->ExportarparaExcel1Click();
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(hook->texts().isEmpty());
    // Reads the stored layout afresh at each call and compares field and position with those from
    // before the exports. It also looks at the open dataset: ID_CLIENTE was unticked for the
    // export and must be visible again.
    const auto iguais = [&] {
        const QVector<shared::TColunaGrid> depois = shared::LeColunasGrid(*shared::ConexaoPrincipal, 48, 3);
        if (depois.size() != antes.size())
            return false;
        for (int i = 0; i < antes.size(); ++i)
            if (depois[i].campo != antes[i].campo || depois[i].valor != antes[i].valor)
                return false;
        return janela.cdsModulo.fieldByName("ID_CLIENTE").visible();
    };
    EXPECT_TRUE(iguais());

    QTemporaryDir destino;
    janela.impressao->escolhePastaCSV = [&destino] { return destino.path(); };
    janela.impressao->ExportarparaExcel1Click();
    const QString arquivo = destino.path() + "/Clientes.csv";
    EXPECT_EQ(hook->texts(), QStringList{"Arquivo gerado com sucesso em: " + arquivo});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF and the text is read as Latin-1. The empty piece after the last line end
    // is dropped, so the header and three customers make 4 lines.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "\"" + nome + "\";");
    EXPECT_EQ(linhas[2], "\"BRUNO\"");
    EXPECT_TRUE(iguais());
}

// Covers one employee under two permission profiles: the first with filter and reports, the second
// without them. The filter dialog and the about box are replaced by counters.
TEST_F(BrowseActionsTest, FunctionKeysReportsMenuAndTheAboutBox)
{
    // Passes a key event straight to the grid's key routine, so neither focus nor a visible window
    // is needed. The result says whether the routine took the key.
    const auto tecla = [](TFormBrowse &j, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        return j.DBGridPrincipalKeyDown(&e);
    };
    int filtros = 0;
    RegistraDialogoFiltroBrowse([&filtros](TFormBrowse &, bool, int) { ++filtros; });
    int sobre = 0;
    shared::RegistraFormulario(QStringLiteral("TfrmSobre"), [&sobre](QWidget *) -> QWidget * {
        ++sobre;
        return new QWidget;
    });
    auto abertos = test::recordDesktopOpens();
    {
        auto janela = receber(3); // profile "11110000": reports on
        EXPECT_TRUE(tecla(*janela, Qt::Key_F6));
        EXPECT_EQ(filtros, 1);
        EXPECT_TRUE(tecla(*janela, Qt::Key_F1));
        ASSERT_EQ(abertos->targets.size(), 1);
        EXPECT_TRUE(abertos->targets[0].endsWith("inicial.htm"));
        EXPECT_EQ(janela->MenuRelatorios->menuAction()->objectName(), "miRelatoriosReceber");
        EXPECT_TRUE(janela->MenuRelatorios->menuAction()->isEnabled());
        EXPECT_EQ(janela->MenuItemSobre->shortcut(), QKeySequence(Qt::Key_F8));
        janela->MenuItemSobre->trigger();
        EXPECT_EQ(sobre, 1);
    }
    // view only, without reports: F6 does nothing, the reports menu is off
    exec("update TB_FUNC_MODULO set NIVEL_1 = '00001000' where ID_FUNCIONARIO = 3 and ID_MODULO = 10");
    // Opened after the permission row was changed, since the window of the block above had been
    // built under the old profile.
    auto consulta = receber(3);
    EXPECT_FALSE(consulta->ImageButtonFiltrar->isEnabled());
    tecla(*consulta, Qt::Key_F6);
    // Still 1 from the first window: with the filter button disabled, F6 must not reach the dialog
    // by another way.
    EXPECT_EQ(filtros, 1);
    EXPECT_FALSE(consulta->MenuRelatorios->menuAction()->isEnabled());
    RegistraDialogoFiltroBrowse({});
    shared::RegistraFormulario(QStringLiteral("TfrmSobre"), {});
}

// Walks through what a window does over its life: the hint on opening, its removal when the help
// menu opens, the server date on activation and the notice on closing. The audit item is checked
// at the end with windows of its own.
TEST_F(BrowseActionsTest, HelpHintClosingServerDateAndTheAuditItem)
{
    // a module used up to twice shows the hint under the help image; "?" turns it off for the window
    shared::GravaUsoRecurso(*shared::ConexaoPrincipal, 10, shared::trec76_Acessos_Modulo_Contas_Receber, 2);
    QDate lida;
    int encerrou = 0;
    {
        shared::ModuloAtual = QStringLiteral("CTASRECEBER");
        ContextoBrowse c = contexto(3);
        // Both callbacks write to locals declared outside the block, so they can still be called
        // while the window is being destroyed.
        c.dataServidorLida = [&lida](const QDate &d) { lida = d; };
        c.encerraServidorDashboard = [&encerrou] { ++encerrou; };
        TFormBrowse janela(QStringLiteral("CTASRECEBER"), c);
        janela.FormShow();
        ASSERT_TRUE(janela.HintAjuda);
        EXPECT_EQ(janela.HintAjuda->text(), "↖Dúvidas? Obtenha ajuda sobre esse módulo!");
        // Shown and laid out, the hint stands under the help image, inside the window, over no button.
        janela.resize(1366, 700);
        janela.show();
        // Layout requests are handled by the event loop, so it is run once before positions are
        // read; earlier the geometry could still be that of a window not laid out.
        QApplication::processEvents();
        // the help image is the browse windows' corner picture
        ASSERT_FALSE(janela.ImageTavil->pixmap().isNull());
        EXPECT_EQ(janela.ImageTavil->pixmap().toImage(), shared::ImagemCantoBrowse().toImage());
        const QRect dica = janela.HintAjuda->geometry();
        // A widget's geometry is relative to its parent, so the image and the buttons are mapped
        // to window coordinates before they are compared with the hint.
        const auto noForm = [&janela](QWidget *w) { return QRect(w->mapTo(&janela, QPoint(0, 0)), w->size()); };
        EXPECT_TRUE(QRect(QPoint(0, 0), janela.size()).contains(dica)) << dica.x() << "," << dica.y();
        EXPECT_GE(dica.top(), noForm(janela.ImageTavil).bottom());
        for (QWidget *botao : std::initializer_list<QWidget *>{janela.ImageButtonNovo, janela.ImageButtonAlterar,
                                                              janela.ImageButtonExcluir})
            EXPECT_FALSE(dica.intersects(noForm(botao))) << botao->objectName().toStdString();
        // Emits the signal by hand, which runs what is connected to it without opening a menu that
        // would then have to be closed.
        Q_EMIT janela.MenuAjuda->aboutToShow();
        EXPECT_FALSE(janela.HintAjuda);
        EXPECT_FALSE(janela.mostraHintAjuda);
        janela.FormActivate();
        // The date must be the server's, so it is compared with the one the database gives for
        // itself and not with the local clock. rdb$database is Firebird's table of a single row,
        // used to select an expression.
        EXPECT_EQ(lida, valor("select current_date from rdb$database").toDate());
        janela.close();
        EXPECT_EQ(encerrou, 1);
    }
    // One more use on top of the two stored above takes the module past the limit, so the next
    // window must come up without the hint.
    shared::GravaUsoRecurso(*shared::ConexaoPrincipal, 10, shared::trec76_Acessos_Modulo_Contas_Receber);
    auto conhecido = receber(3);
    EXPECT_FALSE(conhecido->HintAjuda);
    // SetUp does not empty the use counters; left behind, they would decide whether the hint shows
    // in windows of other tests.
    exec("delete from TB_USO_RECURSO_MODULO");
    exec("delete from TB_USO_RECURSO");

    // the audit events: the supervisor (no employee) sees them, an employee without the roles does not
    shared::RegistraFormulario(QStringLiteral("TFormAuditoria"),
                               [](QWidget *) -> QWidget * { return nullptr; });
    for (int funcionario : {0, 3}) {
        // Module 12 is not among those SetUp gives permissions for. The statement inserts the row
        // or updates the one that is there, so both employees have the same profile and differ
        // just in who they are.
        exec(
            QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                           "(%1, 12, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                .arg(funcionario));
        TFormBrowse janela(QStringLiteral("FUNCIONARIOS"), contexto(funcionario));
        janela.FormShow();
        QAction *auditoria = janela.ItensMenu.value(QStringLiteral("EventosdeAuditoria1"));
        ASSERT_NE(auditoria, nullptr);
        EXPECT_EQ(auditoria->isEnabled(), funcionario == 0) << funcionario;
    }
    shared::RegistraFormulario(QStringLiteral("TFormAuditoria"), {});
}

// The shipping labels are made for a selected invoice. With the dataset closed there is none, and
// the single recorded message shows that the item stopped there.
TEST_F(BrowseActionsTest, SaleInvoiceShippingLabelsAskForAnInvoice)
{
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    TFormBrowse janela(QStringLiteral("NFVENDA"), contexto(3));
    janela.FormShow();
    QAction *modelo1 = janela.ItensMenu.value(QStringLiteral("Modelo90mmx99mm1"));
    QAction *modelo2 = janela.ItensMenu.value(QStringLiteral("Modelo110mmx30mm1"));
    ASSERT_NE(modelo1, nullptr);
    ASSERT_NE(modelo2, nullptr);
    EXPECT_EQ(modelo1->text(), QStringLiteral("Modelo 90mm x 99mm"));
    EXPECT_EQ(modelo2->text(), QStringLiteral("Modelo 110mm x 30mm"));
    // no invoice listed: nothing is written, the message says so
    janela.cdsModulo.close();
    modelo2->trigger();
    EXPECT_EQ(hook->texts(), QStringList{"Necessário selecionar uma NF para imprimir."});
}
