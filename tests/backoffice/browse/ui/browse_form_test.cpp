/*
 * Drives real browse windows of the CLIENTES module against the test database and compares
 * widgets, loaded records and saved settings with what each access profile allows. A test writes
 * its profile row first, then installs the handlers it needs, builds the window and calls
 * FormShow, and only then presses keys, clicks or reads settings back with SQL. The customer rows
 * are inserted once for the suite, while profile and settings tables are emptied before each test.
 * The main connection and the handler registry are shared by all tests, so whatever a test leaves
 * in them must be cleared.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// Used for the profile rows, the window context and the settings queries alike; if these differed,
// a window would not see the profile the test wrote.
constexpr int kFuncionario = 3;

// Runs a complete statement without parameters on the main connection, which is dereferenced here
// and so must be set up beforehand.
void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Sets the employee's access level for one module. The statement matches on employee and module,
// so a second call replaces the level instead of adding a row, which lets a test go from
// "01000000" to "11100000" and open another window.
void perfil(int modulo, const char *nivel)
{
    Query q(*shared::ConexaoPrincipal,
            "update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (:F, :M, :N) "
            "matching (ID_FUNCIONARIO, ID_MODULO)");
    q.param("F").setInteger(kFuncionario);
    q.param("M").setInteger(modulo);
    q.param("N").setString(QString::fromLatin1(nivel));
    q.execute();
}

// Builds the context for a window on the current main connection. The day is a constant, so no
// result depends on when the tests run.
ContextoBrowse contexto()
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = kFuncionario;
    c.iCarenciaCobranca = 3;
    c.hoje = [] { return QDate(2026, 3, 10); };
    return c;
}

class BrowseFormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        // Has to come before the inserts below, because exec works through
        // shared::ConexaoPrincipal.
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables(
            {"TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_MOD_COLUNA_SIS", "TB_FUNC_MODULO", "TB_MULTI_CONFIG"});
        // 130 customers make two packets of 50 and a last one of 30. The number is padded to three
        // digits so that text order equals number order: CLIENTE 001 sorts first and CLIENTE 130
        // last. Every tenth customer gets status I, 13 in all, and the list is still expected to
        // show all 130.
        for (int i = 1; i <= 130; ++i)
            exec(QStringLiteral(
                     "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (%1, 'CLIENTE %2', '%3')")
                     .arg(i)
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i % 10 == 0 ? "I" : "A"));
    }
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_MOD_COLUNA_SIS", "TB_FUNC_MODULO", "TB_MULTI_CONFIG"});
        // The registry outlives a test, and handlers left in it may hold references to counters of
        // a test that has ended. They are removed before the next window can call them.
        RemoveManipuladorBrowse("MenuItemNovoClienteClick");
        RemoveManipuladorBrowse("MenuItemAlterarClienteClick");
        RemoveManipuladorBrowse("MenuItemExcluirClienteClick");
    }
    // Hands the key straight to the grid's key handler, so neither focus nor an event loop is
    // needed and the effect can be checked on the next line.
    static void tecla(TFormBrowse &j, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mod);
        j.DBGridPrincipalKeyDown(&e);
    }
};

} // namespace

// Follows the record count through the packets: 50 after FormShow, 100 after one more fetch, 130
// once the rest is read. The grid model and the dataset must agree on the count.
TEST_F(BrowseFormTest, OpensTheListByPacketsAndFetchesMoreAsTheGridScrolls)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.resize(1000, 600);
    janela.FormShow();
    EXPECT_EQ(janela.windowTitle(), "Cadastro de Clientes");
    EXPECT_EQ(janela.cdsModulo.objectName, "cdsBrowseCliente");
    EXPECT_EQ(janela.cdsModulo.recordCount(), 50);
    EXPECT_TRUE(janela.cdsModulo.canFetchMore());
    auto *modelo = janela.DBGridPrincipal->dataModel();
    EXPECT_EQ(modelo->rowCount(), 50);
    // The same call a Qt view makes on its model when it is scrolled to the end; the invalid index
    // stands for the root.
    modelo->fetchMore(QModelIndex());
    EXPECT_EQ(modelo->rowCount(), 100);
    janela.LeTodosRegistros();
    EXPECT_EQ(janela.cdsModulo.recordCount(), 130);
    EXPECT_FALSE(janela.cdsModulo.canFetchMore());
}

TEST_F(BrowseFormTest, ViewOnlyProfileOnTheWidgetsAndAnInsertKeyDoesNothing)
{
    perfil(1, "00001000");
    int novos = 0;
    // With this handler installed, a disabled Novo button comes from the profile and not from a
    // missing handler.
    RegistraManipuladorBrowse("MenuItemNovoClienteClick", [&](TFormBrowse &) { ++novos; });
    RegistraManipuladorBrowse("MenuItemAlterarClienteClick", [](TFormBrowse &) {});
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    EXPECT_FALSE(janela.ImageButtonNovo->isEnabled());
    EXPECT_TRUE(janela.ImageButtonAlterar->isEnabled());
    EXPECT_FALSE(janela.ImageButtonExcluir->isEnabled());
    EXPECT_TRUE(janela.ImageButtonImprimir->isEnabled());
    EXPECT_FALSE(janela.ImageButtonVisualizar->isEnabled());
    EXPECT_FALSE(janela.ImageButtonFiltrar->isEnabled());
    EXPECT_FALSE(janela.faixa->ButtonedEditPesquisa->isEnabled());
    // One comparison covers both cases: the entry with the text &Sair must be enabled, every other
    // one disabled. Alterar is left out because this profile keeps it on.
    for (QAction *a : janela.MenuEditar->actions())
        if (!a->isSeparator() && a != janela.MenuItemAlterar) {
            EXPECT_EQ(a->isEnabled(), a->text() == "&Sair") << a->text().toStdString();
        }
    // The key and the direct call both go around the disabled button, so the refusal must lie in
    // the code behind them. The counter has to stay at 0.
    tecla(janela, Qt::Key_Insert);
    janela.ImageButtonNovoClick();
    EXPECT_EQ(novos, 0);
}

TEST_F(BrowseFormTest, RestrictedProfileKeepsFilterAndFullProfileDispatches)
{
    perfil(1, "01000000");
    {
        // The inner block destroys this window before the profile row changes, so the second
        // window starts from the new level.
        TFormBrowse janela("CLIENTES", contexto());
        janela.FormShow();
        EXPECT_TRUE(janela.ImageButtonFiltrar->isEnabled());
        EXPECT_TRUE(janela.MenuItemFiltrar->isEnabled());
    }
    perfil(1, "11100000");
    int novos = 0;
    RegistraManipuladorBrowse("MenuItemNovoClienteClick", [&](TFormBrowse &j) {
        EXPECT_EQ(j.sModulo, "CLIENTES");
        ++novos;
    });
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    tecla(janela, Qt::Key_Insert);
    janela.ImageButtonNovo->Click();
    // One call from the Insert key and one from the button: both ways must reach the same handler.
    EXPECT_EQ(novos, 2);
}

TEST_F(BrowseFormTest, ProfilesWithoutFullAccessLockTheMailAndRegistrationItems)
{
    RegistraManipuladorBrowse("MenuItemEmailparaClientesClick", [](TFormBrowse &) {});
    RegistraManipuladorBrowse("MenuItemContatosClienteClick", [](TFormBrowse &) {});
    // Looks an item up by object name. A missing item is reported as a failure and then counts as
    // disabled, so the null pointer is never used.
    const auto estado = [](TFormBrowse &j, const char *nome) {
        QAction *a = j.findChild<QAction *>(QLatin1String(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a && a->isEnabled();
    };
    perfil(1, "11100000");
    {
        TFormBrowse janela("CLIENTES", contexto());
        janela.FormShow();
        EXPECT_TRUE(estado(janela, "MenuItemEmailparaClientes"));
        EXPECT_TRUE(estado(janela, "mniClientesContatosdoCliente"));
    }
    // restricted and view-only profiles: mail to customers and the registration sub-menus locked,
    // the other items of the customers' menu untouched
    for (const char *nivel : {"01000000", "00001000"}) {
        perfil(1, nivel);
        TFormBrowse janela("CLIENTES", contexto());
        janela.FormShow();
        EXPECT_FALSE(estado(janela, "MenuItemEmailparaClientes")) << nivel;
        EXPECT_FALSE(estado(janela, "CategoriasdeCliente1")) << nivel;
        EXPECT_FALSE(estado(janela, "MenuItemConveniodeClientes")) << nivel;
        EXPECT_TRUE(estado(janela, "mniClientesContatosdoCliente")) << nivel;
    }
    // SetUp does not remove these two names, so the test has to do it.
    RemoveManipuladorBrowse("MenuItemEmailparaClientesClick");
    RemoveManipuladorBrowse("MenuItemContatosClienteClick");
}

TEST_F(BrowseFormTest, TitleClicksOrderAscendingThenDescendingWithMarkers)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    // The column is found by field name, so the test does not depend on the column order. If NOME
    // is not shown the value stays -1, and the assertion stops the test before it is used as an
    // index.
    int colunaNome = -1;
    for (int c = 0; c < janela.DBGridPrincipal->columnCountShown(); ++c)
        if (janela.DBGridPrincipal->columnField(c)->fieldName() == "NOME")
            colunaNome = c;
    ASSERT_GE(colunaNome, 0);
    janela.grade->DBGridPrincipalTitleClick(colunaNome);
    EXPECT_EQ(janela.Filtro.sOrderByBrowse, "NOME");
    EXPECT_TRUE(janela.DBGridPrincipal->columnTitle(colunaNome).startsWith("»"));
    EXPECT_EQ(janela.cdsModulo.fieldByName("NOME").asString(), "CLIENTE 001");
    // A second click on the same title turns NOME into NOME DESC, so the first record goes from
    // CLIENTE 001 to CLIENTE 130.
    janela.grade->DBGridPrincipalTitleClick(colunaNome);
    EXPECT_EQ(janela.Filtro.sOrderByBrowse, "NOME DESC");
    EXPECT_TRUE(janela.DBGridPrincipal->columnTitle(colunaNome).startsWith("«"));
    EXPECT_EQ(janela.cdsModulo.fieldByName("NOME").asString(), "CLIENTE 130");
    EXPECT_EQ(janela.cdsModulo.recordCount(), 50); // still by packets

    // a drag that ends over a title does not order
    janela.grade->bMovendoColuna = true;
    janela.grade->DBGridPrincipalTitleClick(colunaNome);
    EXPECT_EQ(janela.Filtro.sOrderByBrowse, "NOME DESC");
    EXPECT_FALSE(janela.grade->bMovendoColuna);
}

TEST_F(BrowseFormTest, F5ShowsBothMessagesAndKeepsTheOrder)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    // The order is written directly to the filter, without a reload. CLIENTE 130 as first record
    // after F5 proves that the refresh queries again with this order.
    janela.Filtro.sOrderByBrowse = "NOME DESC";
    janela.Filtro.bNovasOpcoesFiltro = false;
    tecla(janela, Qt::Key_F5);
    EXPECT_EQ(janela.faixa->LabelFiltros->text(), "Dados em exibição atualizados com sucesso.");
    EXPECT_EQ(janela.cdsModulo.fieldByName("NOME").asString(), "CLIENTE 130");

    // with the filter chips the chips are rebuilt: the label keeps its caption beside them
    janela.Filtro.bNovasOpcoesFiltro = true;
    janela.faixa->PanelFiltros->setVisible(true);
    // Replaces the success message left by the first F5; otherwise the check could not tell a kept
    // caption from an old one.
    janela.faixa->LabelFiltros->setText(QStringLiteral("Filtros:"));
    tecla(janela, Qt::Key_F5);
    EXPECT_EQ(janela.faixa->LabelFiltros->text(), "Filtros:");
    EXPECT_EQ(janela.cdsModulo.fieldByName("NOME").asString(), "CLIENTE 130");
}

// The profile allows deleting and a handler is installed, so only the sharing row can be the
// reason for the refusal. The Delete key must give exactly one message and never reach the
// handler.
TEST_F(BrowseFormTest, MultiCompanySharingRefusesDeletingRegistrations)
{
    perfil(1, "11100000");
    exec("insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA) values (1, 1)");
    int exclusoes = 0;
    RegistraManipuladorBrowse("MenuItemExcluirClienteClick", [&](TFormBrowse &) { ++exclusoes; });
    auto hook = test::RecordingMessageHook::install();
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    tecla(janela, Qt::Key_Delete);
    EXPECT_EQ(exclusoes, 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith("Com o recurso Central de Compartilhamento ativado"));
}

TEST_F(BrowseFormTest, CustomerColourAsksOncePerCustomerAndSavesAScreenshot)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    int perguntas = 0;
    // Stands in for the lookup of open accounts and counts its calls; only customer 1 is answered
    // with true.
    janela.grade->clienteEmAberto = [&](int id) {
        ++perguntas;
        return id == 1;
    };
    janela.resize(1100, 600);
    janela.FormShow();
    // The window must be visible first, since repaint does nothing on a hidden widget.
    ASSERT_TRUE(test::showActive(&janela));
    janela.DBGridPrincipal->viewport()->repaint();
    janela.DBGridPrincipal->viewport()->repaint();
    // Two repaints but one question: the second one must use the remembered answer. The grid's own
    // counter has to agree.
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(janela.grade->ConsultasClienteEmAberto(), 1);
    EXPECT_FALSE(test::saveScreenshot(&janela, "TFormBrowse").isEmpty());
}

namespace {

// Reads one saved setting of module 1 as trimmed text. A missing row and a null both give an
// invalid QVariant, and numbers come back as text, hence comparisons such as "255". The column
// name is put into the SQL because an identifier cannot be a bound parameter.
QVariant parametro(const char *coluna)
{
    Query q(
        *shared::ConexaoPrincipal,
        QStringLiteral("select %1 from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 1 and ID_FUNCIONARIO = %2")
            .arg(QLatin1String(coluna))
            .arg(kFuncionario));
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asString().trimmed());
}

} // namespace

TEST_F(BrowseFormTest, ViewEntriesStoreFontStripeAndInitialFilter)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    QFont f("DejaVu Sans", 10);
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    janela.grade->AplicaFonte(f, 255);
    // The style names are joined without a separator, in the order bold, italic, underline.
    EXPECT_EQ(parametro("FONTE_ESTILO"), "fsBoldfsItalicfsUnderline");
    EXPECT_EQ(parametro("FONTE_COR"), "255");

    // The colour is saved as a decimal number: 0x00CCFFCC is stored as 13434828.
    janela.grade->AplicaCorListra(0x00CCFFCC);
    EXPECT_EQ(janela.grade->iCorListra, 0x00CCFFCC);
    EXPECT_EQ(parametro("COR_LISTRA"), QString::number(0x00CCFFCC));
    // A cell of record 1 is built by hand and passed to the drawing method, which must put the
    // stripe colour in its brush.
    platform::ui::GridCell impar;
    impar.recNo = 1;
    impar.column = 1;
    janela.grade->DBGridPrincipalDrawColumnCell(impar);
    EXPECT_EQ(impar.brush, QColor(0xCC, 0xFF, 0xCC));

    janela.Filtro.iFiltroTmp = -1;
    EXPECT_EQ(janela.MenuItemGravarFiltros->statusTip(),
              QStringLiteral("Gravar filtros ativos ao sair do módulo"));
    // setChecked does not emit triggered, so the click method is called by hand after the new
    // state is set. Checked stores 99 here, unchecked stores -1.
    janela.MenuItemGravarFiltros->setChecked(true);
    janela.MenuItemGravarFiltrosClick();
    EXPECT_EQ(parametro("FILTRO_INICIAL"), "99");
    janela.MenuItemGravarFiltros->setChecked(false);
    janela.MenuItemGravarFiltrosClick();
    EXPECT_EQ(parametro("FILTRO_INICIAL"), "-1");
    EXPECT_EQ(janela.Filtro.iFiltroInicial, -1);

    // a new window reads the stored look back
    TFormBrowse outra("CLIENTES", contexto());
    outra.FormShow();
    EXPECT_EQ(outra.grade->iCorListra, 0x00CCFFCC);
    EXPECT_TRUE(outra.DBGridPrincipal->font().italic());
}

TEST_F(BrowseFormTest, RestrictedAccessNeedsTheSupervisorBeforeTheColumnsDialog)
{
    perfil(1, "01000000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    int pedidos = 0, dialogos = 0;
    bool libera = false;
    // Captures libera by reference, so changing the variable later changes the answer of the
    // callback already installed.
    janela.solicitaSupervisor = [&] {
        ++pedidos;
        return libera;
    };
    janela.mostraDialogoColunas = [&](TFormBrowse &) {
        ++dialogos;
        return false;
    };
    janela.ImageButtonMostrar->Click();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(dialogos, 0);
    libera = true;
    janela.AbreExibirColunas();
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(dialogos, 1);

    perfil(1, "11100000");
    TFormBrowse completa("CLIENTES", contexto());
    completa.FormShow();
    // The copied callbacks still count in the same variables. With full access pedidos stays at 2
    // while dialogos rises to 2, so the dialog opened without asking the supervisor.
    completa.solicitaSupervisor = janela.solicitaSupervisor;
    completa.mostraDialogoColunas = janela.mostraDialogoColunas;
    completa.AbreExibirColunas();
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(dialogos, 2);
}

TEST_F(BrowseFormTest, MovedColumnsAndChangedWidthsReachTheColumnRows)
{
    perfil(1, "11100000");
    TFormBrowse janela("CLIENTES", contexto());
    janela.resize(1000, 600);
    janela.FormShow();
    auto *h = janela.DBGridPrincipal->horizontalHeader();
    h->moveSection(1, 0); // NOME first
    EXPECT_TRUE(janela.grade->bMovendoColuna);
    // Returns the stored position and width of a field, or -99 for both when there is no row, a
    // value none of the checks expects.
    auto posicao = [](const char *campo) {
        Query q(*shared::ConexaoPrincipal,
                QStringLiteral("select VALOR, TAMANHO from TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = 1 and "
                               "ID_FUNCIONARIO = %1 and CAMPO = '%2'")
                    .arg(kFuncionario)
                    .arg(QLatin1String(campo)));
        q.open();
        return q.eof() ? std::pair(-99, -99) : std::pair(q.field(0).asInteger(), q.field(1).asInteger());
    };
    EXPECT_EQ(posicao("NOME").first, 0);
    EXPECT_EQ(posicao("ID_CLIENTE").first, 1);

    // resizeSection takes a logical index, while the move changed only the visual order.
    // logicalIndex(0) gives the section now shown first, which is NOME.
    h->resizeSection(h->logicalIndex(0), 333);
    EXPECT_TRUE(janela.grade->bMudouTamanhoColuna);
    // Positions are already stored right after the move, but the width is checked only after the
    // window is deactivated, which also clears the flag.
    janela.FormDeactivate();
    EXPECT_EQ(posicao("NOME").second, 333);
    EXPECT_FALSE(janela.grade->bMudouTamanhoColuna);
}
