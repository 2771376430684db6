#include <gtest/gtest.h>

#include <thread>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "backoffice/dashboard/dashboard_pages.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/program_updates.h"
#include "backoffice/main/system_information.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/main_window_dashboards.h"
#include "backoffice/main/ui/system_info_forms.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "modal_script.h"
#include "platform/core/scramble.h"
#include "platform/dataset/client_dataset.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "platform/ui/modal_result.h"
#include "platform/web/web_engine.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/https_standin.h"
#include "standins/test_pki.h"
#include "startup_test_support.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Creates the application object on the first call and returns the same one from then on. Qt keeps
// using argc and argv for the application's whole life, so they are static here, and the object is
// never deleted.
shared::TAplicacao &app()
{
    static int argc = 1;
    // A writable array and not a literal, because argv wants pointers to non-const char.
    static char nome[] = "test_backoffice_main_menu";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

// A dialog that closes itself as soon as it runs, counting its openings.
class DialogoSubstituto : public QDialog
{
    Q_OBJECT
public:
    // The two counters belong to the test and either may be null. A factory passes only the one it
    // wants to watch, and it must outlive the dialog.
    explicit DialogoSubstituto(QWidget *dono, int *aberturas = nullptr, int *sincronizacoes = nullptr)
        : QDialog(dono), m_sincronizacoes(sincronizacoes)
    {
        // Counted at construction, so a form that was built but never run would show up too.
        if (aberturas)
            ++*aberturas;
        // The zero timer is queued now and delivered by the event loop that exec() starts, so
        // exec() ends with Accepted on its own. Calling accept() directly here would come before
        // exec() and would not end it.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
    // Being invokable, it can be called by name through the meta-object by code that holds just a
    // QWidget and does not know this class.
    Q_INVOKABLE void SincronizarPendentes()
    {
        if (m_sincronizacoes)
            ++*m_sincronizacoes;
    }

private:
    // Kept because it is used after construction, unlike the openings counter, which the
    // constructor is done with.
    int *m_sincronizacoes;
};

// Two connections reach the same database: the tests write through the one of `tdb`, while the
// window works through the one in `dm`. A row written by a test is therefore seen by the window
// only once it is committed.
class MenuPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(pasta.isValid());
        world = std::make_unique<test::StartupWorld>(tdb.connection(), pasta.path());
        // The database outlives each test, so counters, accounts, parameters and employee rights
        // left by an earlier one would change the results. With these tables empty every counter
        // starts at 0 and no bank account is active.
        tdb.emptyTables({QStringLiteral("TB_USO_RECURSO_MODULO"), QStringLiteral("TB_USO_RECURSO"),
                         QStringLiteral("TB_BANCO_CTA"), QStringLiteral("TB_PARAMETRO"),
                         QStringLiteral("TB_FUNC_MODULO")});
        // Employee 0 needs no rows in the rights table, which was just emptied; the tests that
        // need a restricted user set another number themselves.
        iFuncionarioLogado = 0;
        // The recorder holds a pointer to the shared test connection, so uses are counted there;
        // tear-down takes it out again.
        shared::InstalaRegistroUsoRecurso(&tdb.connection());
        // The module browse window: a stand-in that records the module it was made for.
        anteriorBrowse = shared::RegistraFormulario(QStringLiteral("TFormBrowse"), [this](QWidget *dono) {
            // The global is read while the form is being built, which proves that the window sets
            // the current module before it asks for the form.
            modulos << sModuloAtual;
            auto *w = new QWidget(dono);
            // Tests count the open browse windows by searching for this object name.
            w->setObjectName(QStringLiteral("FormBrowse"));
            return w;
        });
        // Same database, separate connection: only the parameters are copied from the test's side.
        dm.SQLConnPrincipal.params() = tdb.params();
        dm.SQLConnPrincipal.open();
        principal = std::make_unique<TForm_Principal>(dm);
        // The program folder becomes the temporary one, where the tests place the package folder
        // and the programs to be started.
        principal->sAtual = pasta.path();
        // Works out which items are enabled from the rights and the registered forms. It has to
        // follow the registration of TFormBrowse, since without that form the module items come
        // out disabled.
        principal->HabilitarOpcoesPermitidasUsuario();
    }
    void TearDown() override
    {
        // The window goes first, while the data module, the registry entries and the recorders it
        // was working with still exist.
        principal.reset();
        shared::RegistraFormulario(QStringLiteral("TFormBrowse"), anteriorBrowse);
        // Registering an empty factory is how a form is removed from the registry. Without this a
        // later test would find the form installed and its items enabled.
        for (const QString &classe : instaladas)
            shared::RegistraFormulario(classe, {});
        // An empty function detaches the recorder that was bound to the connection in set-up.
        shared::setRegistroUsoRecurso({});
        world.reset();
    }

    platform::db::Connection &conexao() { return tdb.connection(); }
    // Gives the first column of the first row as trimmed text. No row and a null both come back as
    // an empty string, so a caller cannot tell them apart.
    QString coluna(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    // A pair that was never counted has no row; the empty text then converts to 0, so callers can
    // take a baseline before the first use.
    int usos(int modulo, int recurso)
    {
        return coluna(QStringLiteral("select QUANTIDADE from TB_USO_RECURSO_MODULO where ID_MODULO = %1 and "
                                     "ID_RECURSO = %2")
                          .arg(modulo)
                          .arg(recurso))
            .toInt();
    }
    // The sum over all pairs shows a use booked under the wrong module or feature, which usos()
    // would miss. The coalesce turns the null sum of an empty table into 0.
    int totalUsos()
    {
        return coluna(QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from TB_USO_RECURSO_MODULO"))
            .toInt();
    }
    // Registers a form and remembers its class name so that tear-down removes it. A form
    // registered directly has to be added to the list by hand.
    void instala(const QString &classe, shared::FabricaFormulario fabrica)
    {
        shared::RegistraFormulario(classe, std::move(fabrica));
        instaladas << classe;
    }
    // Adds an account whose number is the id times 111 in the fixed branch 0001, so id 2 gives
    // account 222. The menu labels compared later are made of these values.
    void conta(int id, const QString &descricao, const QString &status)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, "
                                             "CONTA, STATUS) values (:ID, :D, '0001', :C, :S)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("D")).setString(descricao);
        // The number is derived from the id so that a label alone tells which account it stands
        // for.
        q.param(QStringLiteral("C")).setString(QString::number(id * 111));
        q.param(QStringLiteral("S")).setString(status);
        q.execute();
    }
    // Replaces the whole settings file, so keys from an earlier call are gone. The assertion
    // inside returns from this helper alone, and the test would go on after a failure.
    void escreveIni(const QString &texto)
    {
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto.toUtf8());
    }
    // Null when no menu item has the name, which one test uses to tell items from picture buttons.
    QAction *item(const char *nome) { return principal->Item(QString::fromLatin1(nome)); }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir pasta;
    std::unique_ptr<test::StartupWorld> world;
    // Declared before the window that receives it, so it is also destroyed after it.
    shared::TDM dm;
    std::unique_ptr<TForm_Principal> principal;
    shared::FabricaFormulario anteriorBrowse;
    QStringList instaladas;
    // Modules in the order their browse windows were made. Tests clear it before an action, so an
    // exact comparison also catches a window opened twice.
    QStringList modulos;
};

} // namespace

// Runs the same check through menu items, pop-up items and picture buttons, since a module must
// open and be counted alike from each of them. Rows with number 0 are modules whose opening must
// leave the counters alone.
TEST_F(MenuPrincipal, ModuleItemsOpenTheirBrowseWindowAndCountTheirUses)
{
    const struct
    {
        const char *item; // a menu item, or a picture button
        const char *modulo;
        int numero; // 0: no use counted
        int recurso;
    } casos[] = {
        {"Clientes1", "CLIENTES", 1, 67},
        {"PopClientes", "CLIENTES", 1, 67},
        {"ImageButtonFornecedores", "FORNECEDORES", 2, 68},
        {"Estoque1", "ESTOQUE", 3, 69},
        {"NFdeCompra1", "NFCOMPRA", 6, 72},
        {"NFdeVenda1", "NFVENDA", 5, 71},
        {"ImageButtonCaixa", "CAIXA", 19, 73},
        {"ChequesPreDatados1", "CHEQUESPRE", 25, 75},
        {"ContasaReceber1", "CTASRECEBER", 10, 76},
        {"ImageButtonCtasPagar", "CTASPAGAR", 11, 77},
        {"Funcionarios1", "FUNCIONARIOS", 0, 0},
        {"MovimentoDiario1", "MOVDIARIO", 0, 0},
        {"DescontosdeFuncionarios1", "DESCONTOS", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        modulos.clear();
        // Both baselines are read inside the loop because earlier rows raise the same counters:
        // Clientes1 and PopClientes both count under module 1, feature 67.
        const int antes = totalUsos();
        const int antesModulo = c.numero ? usos(c.numero, c.recurso) : 0;
        // The name is tried as a menu item first; a null result means the row names a picture
        // button.
        if (QAction *acao = item(c.item)) {
            // Triggering a disabled action does nothing, so without this check the failure would
            // appear later as a missing module.
            ASSERT_TRUE(acao->isEnabled());
            acao->trigger();
        } else {
            auto *botao = principal->Botao(QString::fromLatin1(c.item));
            ASSERT_NE(botao, nullptr);
            botao->Click();
        }
        EXPECT_EQ(modulos, QStringList{QString::fromLatin1(c.modulo)});
        EXPECT_EQ(sModuloAtual, QString::fromLatin1(c.modulo));
        ASSERT_NE(principal->FormBrowse(), nullptr);
        // The parent shows that the window was placed in the module area and not opened on its
        // own.
        EXPECT_EQ(principal->FormBrowse()->parentWidget()->objectName(), QStringLiteral("PanelModulo"));
        if (c.numero) {
            EXPECT_EQ(usos(c.numero, c.recurso), antesModulo + 1);
            // The total must rise by exactly one as well, otherwise a second use booked under
            // another pair would pass unnoticed.
            EXPECT_EQ(totalUsos(), antes + 1);
        } else {
            EXPECT_EQ(totalUsos(), antes);
        }
    }
    // One browse window at a time.
    EXPECT_EQ(principal->findChildren<QWidget *>(QStringLiteral("FormBrowse")).size(), 1);
    // The feature table was emptied in set-up, so this row and its description can only have been
    // written by the counting itself.
    EXPECT_EQ(coluna(QStringLiteral("select DESCRICAO from TB_USO_RECURSO where ID_RECURSO = 67")),
              QStringLiteral("Acessos Modulo Clientes"));

    // "Transportadoras": the message, then the suppliers.
    modulos.clear();
    world->hook->clear();
    // Already 1 at this point, from the suppliers button in the table above, hence a baseline
    // instead of a fixed number.
    const int fornecedores = usos(2, 68);
    item("mniTransportadoras")->trigger();
    EXPECT_EQ(
        world->hook->texts(),
        QStringList{QStringLiteral("Para cadastrar um transportador, cadastre um fornecedor com o ramo de "
                                   "atividade \"transportes\"")});
    EXPECT_EQ(modulos, QStringList{QStringLiteral("FORNECEDORES")});
    // The carriers' item has no counter of its own: its use goes to the suppliers, module 2 and
    // feature 68.
    EXPECT_EQ(usos(2, 68), fornecedores + 1);
}

// Every menu of the main window has a letter of its own.
TEST_F(MenuPrincipal, EveryMenuHasALetterOfItsOwn)
{
    QStringList vistas;
    for (QAction *a : principal->menuBar()->actions()) {
        // Separators, plain items and the "?" menu have no letter to compare.
        if (a->isSeparator() || !a->menu() || a->text() == QLatin1String("?"))
            continue;
        const qsizetype i = a->text().indexOf(QLatin1Char('&'));
        // A missing "&" gives -1, and one at the very end has no letter after it; both are stopped
        // here before at(i + 1) would read out of range.
        ASSERT_TRUE(i >= 0 && i + 1 < a->text().size()) << a->text().toStdString();
        // Lower case, because "&C" and "&c" answer to the same key.
        const QChar l = a->text().at(i + 1).toLower();
        EXPECT_FALSE(vistas.contains(l)) << a->text().toStdString();
        vistas << l;
    }
    // Keeps the test from passing with nothing compared, for instance if the loop had skipped
    // every menu.
    EXPECT_GE(vistas.size(), 7);
}

// An item is enabled when two separate conditions hold: the employee has the right and the form
// behind it is registered. The test varies one while holding the other, and repeats the
// calculation after each change.
TEST_F(MenuPrincipal, ItemsOfFormsNotInstalledAreDisabledAfterTheRights)
{
    // Not installed: disabled with the tooltip, even for employee 0.
    EXPECT_FALSE(item("TabelasdePrecos1")->isEnabled());
    EXPECT_EQ(item("TabelasdePrecos1")->toolTip(), shared::kTextoNaoDisponivel);
    EXPECT_FALSE(item("MenuConsigando")->isEnabled());
    // the accounting movement report of "Relatórios" waits for its form like its neighbours
    ASSERT_TRUE(item("RelatrioMovimento"));
    EXPECT_EQ(item("RelatrioMovimento")->text(), QString::fromUtf8("Relatório Movimento (Contabilidade)"));
    EXPECT_FALSE(item("RelatrioMovimento")->isEnabled());
    EXPECT_EQ(item("RelatrioMovimento")->toolTip(), shared::kTextoNaoDisponivel);
    // Habilitado() reports the right alone, so it is true here although the item itself is
    // disabled for lack of its form.
    EXPECT_TRUE(principal->Habilitado(QStringLiteral("TabelasdePrecos1"))); // the rights gave it
    // Installed: enabled, and it opens modally.
    int aberturas = 0;
    instala(QStringLiteral("TFormConsignado"),
            [&aberturas](QWidget *dono) { return new DialogoSubstituto(dono, &aberturas); });
    // Called again so that the form registered just above is taken into account.
    principal->HabilitarOpcoesPermitidasUsuario();
    ASSERT_TRUE(item("MenuConsigando")->isEnabled());
    item("MenuConsigando")->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(principal->FormularioAberto(QStringLiteral("TFormConsignado")), nullptr); // freed
    // Without the browse window the module items are disabled too.
    shared::RegistraFormulario(QStringLiteral("TFormBrowse"), {});
    principal->HabilitarOpcoesPermitidasUsuario();
    EXPECT_FALSE(item("Clientes1")->isEnabled());
    EXPECT_FALSE(principal->Botao(QStringLiteral("ImageButtonClientes"))->isEnabled());
    // The rights still rule installed forms: employee 5 without module 19.
    shared::RegistraFormulario(QStringLiteral("TFormBrowse"),
                               [](QWidget *dono) { return new QWidget(dono); });
    // The rights table is empty, so this employee has no module at all, 19 included. The browse
    // form is registered again, which leaves the rights as the reason for the disabled items.
    iFuncionarioLogado = 5;
    principal->HabilitarOpcoesPermitidasUsuario();
    EXPECT_FALSE(item("Caixa1")->isEnabled());
    EXPECT_FALSE(principal->Botao(QStringLiteral("ImageButtonCaixa"))->isEnabled());
    iFuncionarioLogado = 0;
}

// Checks the state of a window just built, then two items whose visibility depends on parameters
// read later.
TEST_F(MenuPrincipal, TheMenuTreeHasItsItemsVisibleAsAtStart)
{
    for (const char *visivel :
         {"Cadastros1", "ComprasVendas1", "Financeiro1", "Configuracoes1", "Atualizao1", "mnuIntegracoes",
          "ModulosAdicionais1", "Sair1", "Ajuda1", "Promoes1", "DAVs1", "Relatorios1", "OperacoesICMSISS1",
          "EmissorNFCe1", "EmissorNFe1", "VerificaPack", "mniBasedeconhecimento", "Sobreoprograma1"})
        EXPECT_TRUE(item(visivel) && item(visivel)->isVisible()) << visivel;
    for (const char *oculto : {"mniCompra_Cotacao", "AvisodeRZPendentes1", "N15a", "CadastroInteligente1",
                               "ConexoIta1", "EmissordeNFSe1", "OrdemdeServio1", "TavilBrask1"})
        EXPECT_TRUE(item(oculto) && !item(oculto)->isVisible()) << oculto;
    EXPECT_FALSE(item("InstalaVersaoNova")->isEnabled());
    EXPECT_EQ(item("mniBasedeconhecimento")->shortcut(), QKeySequence(QStringLiteral("F2")));
    EXPECT_EQ(item("Sobreoprograma1")->shortcut(), QKeySequence(QStringLiteral("F8")));
    EXPECT_FALSE(principal->Botao(QStringLiteral("ImageButtonNFe"))->isEnabled());
    // "Cadastro Inteligente" shows when the integrations menu opens with IMENDES "S".
    shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"), QString());
    // The parameter was written after the window was built; the opening of the menu reads it, so
    // no restart is needed for the item to appear.
    principal->mnuIntegracoesClick();
    EXPECT_TRUE(item("CadastroInteligente1")->isVisible());
    // "Conexão Itaú": a direct customer sees it; a reseller's only with the parameter.
    world->setSup("CLIENTEREVENDA", QStringLiteral("0"));
    EXPECT_TRUE(principal->ConexaoItauDisponivel());
    world->setSup("CLIENTEREVENDA", QStringLiteral("1"));
    // The parameter is not there yet, so a reseller's customer gets a no; writing "S" below turns
    // the same answer into a yes without touching the reseller setting.
    EXPECT_FALSE(principal->ConexaoItauDisponivel());
    shared::GravaParametro(conexao(), QStringLiteral("HABILITA_CONEXAO_ITAU"), QStringLiteral("S"),
                           QString());
    EXPECT_TRUE(principal->ConexaoItauDisponivel());
    // Leaves the setting at the direct customer's value again.
    world->setSup("CLIENTEREVENDA", QStringLiteral("0"));
}

// The bank item changes form with the data: with no active account it is a plain action, and with
// one or more it carries a sub-menu. FinanceiroClick() rebuilds it, so each change of the accounts
// is followed by that call.
TEST_F(MenuPrincipal, BankSubMenuFollowsTheActiveAccounts)
{
    // The action stays the same through the test, while menu() may return something else after
    // each rebuild.
    QAction *bancos = item("Bancos1");
    // No active account: the item opens the accounts.
    principal->FinanceiroClick();
    EXPECT_EQ(bancos->menu(), nullptr);
    bancos->trigger();
    EXPECT_EQ(modulos, QStringList{QStringLiteral("BANCOS")});

    // One: it becomes the account in use.
    conta(1, QStringLiteral("BANCO A"), QStringLiteral("A"));
    conta(9, QStringLiteral("BANCO X"), QStringLiteral("I"));
    principal->FinanceiroClick();
    ASSERT_NE(bancos->menu(), nullptr);
    // Reads the menu on each call and keeps no copy, so it stays right after a rebuild.
    const auto legendas = [bancos] {
        QStringList l;
        for (QAction *a : bancos->menu()->actions())
            l << a->text();
        return l;
    };
    // Account 9 has status "I" and is left out. The first entry is the account in use, with 1 *
    // 111 as its number, and the last one leads to the list of accounts.
    EXPECT_EQ(legendas(),
              (QStringList{QStringLiteral("BANCO A ag.0001 cta. 111"), QStringLiteral("Contas Bancárias")}));
    EXPECT_EQ(principal->iContaEmUso, 1);

    // Two, the second in use: it stays; when it is inactivated the first active takes its place.
    conta(2, QStringLiteral("BANCO B"), QStringLiteral("A"));
    // The account in use is chosen by its label; the id is worked out from it, so this text must
    // give 2 even though account 1 is active as well.
    principal->sBancoEmUso = QStringLiteral("BANCO B ag.0001 cta. 222");
    principal->FinanceiroClick();
    EXPECT_EQ(legendas().value(0), QStringLiteral("BANCO B ag.0001 cta. 222"));
    EXPECT_EQ(principal->iContaEmUso, 2);
    modulos.clear();
    bancos->menu()->actions().at(0)->trigger();
    EXPECT_EQ(modulos, QStringList{QStringLiteral("MOVBANCOS")});
    modulos.clear();
    // Index 1 is the list of accounts although two accounts are active, because the sub-menu shows
    // just the one in use.
    bancos->menu()->actions().at(1)->trigger();
    EXPECT_EQ(modulos, QStringList{QStringLiteral("BANCOS")});
    platform::db::Query(conexao(), QStringLiteral("update TB_BANCO_CTA set STATUS = 'I' where ID_CONTA = 2"))
        .execute();
    principal->FinanceiroClick();
    // The remembered label no longer matches an active account, so both the label and the id fall
    // back to account 1.
    EXPECT_EQ(principal->sBancoEmUso, QStringLiteral("BANCO A ag.0001 cta. 111"));
    EXPECT_EQ(principal->iContaEmUso, 1);

    // The "Bancos" button: Tag 1 (a browse window asked) or an account in use opens its movements.
    const int usosBancos = usos(8, 74);
    const struct
    {
        int tag;
        int contaEmUso;
        const char *modulo;
    } botoes[] = {{1, 1, "MOVBANCOS"}, {0, 1, "MOVBANCOS"}, {0, 0, "BANCOS"}};
    for (const auto &b : botoes) {
        modulos.clear();
        principal->setProperty("Tag", b.tag);
        principal->iContaEmUso = b.contaEmUso;
        principal->Botao(QStringLiteral("ImageButtonBancos"))->Click();
        EXPECT_EQ(modulos, QStringList{QString::fromLatin1(b.modulo)});
        // The tag is used up by the click: the first row sets 1 and finds 0 afterwards, so the
        // request does not carry over to the next click.
        EXPECT_EQ(principal->property("Tag").toInt(), 0);
    }
    // Three clicks make three uses under module 8, feature 74, whether the movements or the
    // accounts were opened.
    EXPECT_EQ(usos(8, 74), usosBancos + 3);
}

// Runs the version check against a local HTTPS server. An answer of "0" means up to date, "2"
// means not available, and "1 name" announces a package. What follows depends on whether that
// package is already in the folder and on who asked: the menu informs the user, the start-up call
// stays silent.
TEST_F(MenuPrincipal, UpdateCheckAgainstTheService)
{
    test::HttpsStandIn servico;
    ASSERT_TRUE(servico.isRunning());
    QString resposta;
    // The answer is captured by reference, so each row changes what the running server returns by
    // assigning the variable.
    servico.setHandler([&resposta](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.body = resposta.toUtf8();
        a.contentType = "text/plain";
        return a;
    });
    // The address is written at run time because it comes from the server just started.
    escreveIni(QStringLiteral("[CONFIG]\nENDERECO_ATUALIZACAO=%1/api/up1/\n").arg(servico.baseUrl()));
    principal->sCNPJEmitente = QStringLiteral("12.345.678/0001-95");
    // Makes the client accept the certificate of the local server; the end of the test clears it
    // to see the refusal.
    principal->OpcoesHttpAtualizacao.caBundle = servico.caBundle();
    QAction *verifica = item("VerificaAtualizacaoNova");
    QAction *instala = item("InstalaVersaoNova");
    const QString pastaUpdate = QDir(pasta.path()).filePath(QStringLiteral("update"));
    QDir().mkpath(pastaUpdate);
    const QString pacote = QDir(pastaUpdate).filePath(QStringLiteral("2024_exe.aaa"));
    const QString updateIni = QDir(pasta.path()).filePath(QStringLiteral("update.ini"));
    // The update client beside the program (the download is handed to it).
    {
        // An empty file is enough, since the launcher records the start and nothing is run.
        QFile cliente(QDir(pasta.path()).filePath(shared::ProgramaAtualizador()));
        ASSERT_TRUE(cliente.open(QIODevice::WriteOnly));
        cliente.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Each row gives the state before the call and the expected one after it. The last row
    // announces a name with folder parts: the raw answer is kept, but there is no message, no file
    // for the update client and no start.
    const struct
    {
        const char *resposta;
        bool baixado; // the package is in "update"
        bool doMenu;  // asked from the menu (else the start-up's silent call)
        QStringList textos;
        bool instalaHabilitado;
        bool verificaHabilitado;
        bool pergunta; // the installation question was asked
        bool download; // the update client got the package
    } casos[] = {
        {"0", false, false, {}, false, true, false, false},
        {"0", false, true, {QStringLiteral("Versão instalada é a atual.")}, false, true, false, false},
        {"2", false, true, {QStringLiteral("Atualização não disponível.")}, false, true, false, false},
        {"1 2024_exe.aaa", false, false, {}, false, true, false, false},
        {"1 2024_exe.aaa", true, false, {}, true, false, false, false},
        {"1 2024_exe.aaa",
         true,
         true,
         {QStringLiteral(
             "Já existe o arquivo da nova versão baixado em seu computador.\rIniciar a instalação?")},
         true,
         false,
         true,
         false},
        {"1 2024_exe.aaa",
         false,
         true,
         {QStringLiteral("Sistema com Atualização Disponível.\rApós concluído o download, clique no Menu "
                         "Atualização e escolha a opção: Instalar Nova versão")},
         false,
         true,
         false,
         true},
        {"1 ../../etc/pwd", false, true, {}, false, true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.resposta))
                         .arg(c.baixado)
                         .arg(c.doMenu)
                         .toStdString());
        resposta = QString::fromLatin1(c.resposta);
        // Both files are removed first, so a package or an update.ini from the previous row cannot
        // decide this one.
        QFile::remove(pacote);
        QFile::remove(updateIni);
        if (c.baixado) {
            QFile f(pacote);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Both items begin in the state of "nothing to install", so a change can only come from
        // this call.
        instala->setEnabled(false);
        verifica->setEnabled(true);
        world->hook->clear();
        // Answering No stops at the question, and no installation is started by the row that asks
        // it.
        world->hook->answers = {platform::AnswerNo};
        world->launcher->starts.clear();
        // The sender tells the two callers apart: the menu action stands for the user, the window
        // itself for the start-up.
        principal->VerificaAtualizacaoNovaClick(c.doMenu ? static_cast<QObject *>(verifica)
                                                         : static_cast<QObject *>(principal.get()));
        EXPECT_EQ(principal->sResponseApi, resposta);
        EXPECT_EQ(world->hook->texts(), c.textos);
        EXPECT_EQ(instala->isEnabled(), c.instalaHabilitado);
        EXPECT_EQ(verifica->isEnabled(), c.verificaHabilitado);
        // The entries are searched by text because another message may have been recorded beside
        // the question.
        bool perguntou = false;
        for (const auto &e : world->hook->entries())
            perguntou =
                perguntou || (e.question && e.text.startsWith(QStringLiteral("Já existe o arquivo da nova")));
        EXPECT_EQ(perguntou, c.pergunta);
        // The file for the update client must exist exactly when a download was handed over;
        // finding one in another row would mean that a download was asked for without need.
        EXPECT_EQ(QFile::exists(updateIni), c.download);
        EXPECT_EQ(world->launcher->starts.size(), c.download ? 1u : 0u);
        if (c.download) {
            platform::IniFile ini(updateIni);
            EXPECT_EQ(ini.ReadString(QStringLiteral("PARAMETROS"), QStringLiteral("ARQUIVO"), QString()),
                      QStringLiteral("2024_exe.aaa"));
        }
    }
    // The request: the service's format.
    const auto pedidos = servico.requests();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.front().method, QByteArray("POST"));
    EXPECT_EQ(pedidos.front().path, QByteArray("/api/up1/"));
    // Compared byte by byte: the key carries a space before its closing quote, and the taxpayer
    // number is reduced to its 14 digits.
    EXPECT_EQ(pedidos.front().body, QByteArray(R"({"cliente ":"12345678000195"})"));
    EXPECT_EQ(pedidos.front().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    // A service whose certificate is not trusted changes nothing; asked from the menu, the user is told.
    principal->OpcoesHttpAtualizacao.caBundle.clear();
    // A known earlier answer and an enabled install item make an unwanted change visible. If the
    // call got through, the value would become "2".
    principal->sResponseApi = QStringLiteral("0");
    resposta = QStringLiteral("2");
    instala->setEnabled(true);
    world->hook->clear();
    // Requests are counted by the handler's side of the connection, so an unchanged count shows
    // that the refused certificate stopped the call before anything was sent.
    const size_t antes = servico.requests().size();
    principal->VerificaAtualizacaoNovaClick(verifica);
    EXPECT_EQ(principal->sResponseApi, QStringLiteral("0"));
    EXPECT_TRUE(instala->isEnabled());
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Não foi possível consultar a versão atual. "
                                         "Verifique a conexão com a internet e tente novamente.")});
    EXPECT_EQ(servico.requests().size(), antes);
}

// The name received becomes part of a file path, so just a plain name is accepted. Digits,
// letters, dot, hyphen and underscore pass; a slash, "..", a space inside or nothing after the "1
// " give an empty name, as does an answer that is not "1".
TEST_F(MenuPrincipal, PackageNamesFromTheAnswerArePlainFileNames)
{
    const struct
    {
        const char *resposta;
        const char *pacote;
    } casos[] = {{"1 2024_exe.aaa", "2024_exe.aaa"},
                 {"1 tavil-2024.1.0", "tavil-2024.1.0"},
                 {"1 ../etc/passwd", ""},
                 {"1 a/b", ""},
                 {"1 ..", ""},
                 {"1 ", ""},
                 {"0", ""},
                 {"1 nome com espaço", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(PacoteDaResposta(QString::fromUtf8(c.resposta)), QString::fromUtf8(c.pacote)) << c.resposta;
    EXPECT_EQ(CorpoConsultaAtualizacao(QStringLiteral("12.345.678/0001-95")),
              QByteArray(R"({"cliente ":"12345678000195"})"));
}

// Two actions that follow an update: saving a copy of the package for other machines, and
// restarting the program to search again.
TEST_F(MenuPrincipal, CopyOffersTheInstalledPackageAndSearchingRestarts)
{
    // Set directly, without a server, because the copy takes the package name from the last
    // answer.
    principal->sResponseApi = QStringLiteral("1 2024_exe.aaa");
    const QString pastaUpdate = QDir(pasta.path()).filePath(QStringLiteral("update"));
    QDir().mkpath(pastaUpdate);
    // Nothing downloaded: the message.
    world->hook->clear();
    principal->CopiarArquivosClick();
    ASSERT_EQ(world->hook->texts().size(), 1);
    EXPECT_TRUE(world->hook->texts().front().startsWith(
        QStringLiteral("Arquivos para atualização não encontrados!")));
    // Installed ("__" copy): offered for saving and copied.
    {
        // The two underscores mark a package that was already installed; the copy finds it under
        // this name although the answer gives the name without them.
        QFile f(QDir(pastaUpdate).filePath(QStringLiteral("__2024_exe.aaa")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pacote");
    }
    const QString destino = QDir(pasta.path()).filePath(QStringLiteral("copia.exe"));
    QString sugerido;
    // Replaces the file dialog, keeps the suggested name for checking and returns the chosen path.
    principal->EscolheArquivoCopia = [&](const QString &nome) {
        sugerido = nome;
        return destino;
    };
    world->hook->clear();
    principal->CopiarArquivosClick();
    EXPECT_TRUE(world->hook->texts().isEmpty());
    // The suggestion is the package name without its last character plus ".exe": "2024_exe.aaa"
    // gives "2024_exe.aa.exe".
    EXPECT_EQ(sugerido, QStringLiteral("2024_exe.aa.exe"));
    QFile copia(destino);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("pacote"));

    // "Buscar Atualizações": No keeps everything; Yes sets yesterday, starts the program and ends this one.
    world->setSup("DT_ULTATU", QString());
    std::vector<int> encerramentos;
    // Records the exit code instead of ending the process, which would stop the whole test run.
    principal->EncerraProcesso = [&encerramentos](int codigo) { encerramentos.push_back(codigo); };
    world->hook->answers = {platform::AnswerNo};
    world->launcher->starts.clear();
    principal->BuscarAtualizacoesClick();
    // After a No neither the date nor the launcher may have been touched.
    EXPECT_TRUE(world->sup("DT_ULTATU").isEmpty());
    EXPECT_TRUE(world->launcher->starts.empty());
    world->hook->answers = {platform::AnswerYes};
    item("BuscarAtualizacoes")->trigger();
    // The expected day comes from the database server, as the text of its CURRENT_DATE - 1, and
    // not from this machine's clock.
    EXPECT_EQ(world->sup("DT_ULTATU"), coluna(QStringLiteral("select CURRENT_DATE - 1 from RDB$DATABASE")));
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts.front().programa, shared::ExecutavelPrograma());
    // Exactly one end of the process, with code 0; the earlier No contributed none.
    EXPECT_EQ(encerramentos, std::vector<int>{0});
}

// Checks the rows of information first as data and then in the two windows that show them.
TEST_F(MenuPrincipal, SystemInformationOnTheDatabase)
{
    const QList<LinhaInformacao> linhas = LinhasInformacaoSistema(conexao(), QSize(1280, 800));
    QStringList chaves;
    QHash<QString, QString> valores;
    for (const auto &l : linhas) {
        chaves << l.first;
        valores.insert(l.first, l.second);
    }
    // The list checks the order of the rows, which the hash below cannot keep.
    EXPECT_EQ(chaves,
              (QStringList{QStringLiteral("Ano"), QStringLiteral("Versão do executável"),
                           QStringLiteral("Caminho do executável"), QStringLiteral("Versão Firebird"),
                           QStringLiteral("Data/hora do servidor"), QStringLiteral("Caminho banco de dados"),
                           QStringLiteral("Versão do banco de dados"),
                           QStringLiteral("Versão do sistema operacional"), QStringLiteral("Arquitetura"),
                           QStringLiteral("Resolução de vídeo")}));
    // Asked of the engine again, so the test holds for whichever server version runs it.
    EXPECT_EQ(valores.value(QStringLiteral("Versão Firebird")),
              coluna(QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE")));
    EXPECT_FALSE(valores.value(QStringLiteral("Versão Firebird")).isEmpty());
    EXPECT_EQ(valores.value(QStringLiteral("Caminho banco de dados")), conexao().params().database);
    EXPECT_EQ(valores.value(QStringLiteral("Versão do banco de dados")), world->sup("BUILD_BD"));
    EXPECT_EQ(valores.value(QStringLiteral("Resolução de vídeo")), QStringLiteral("1280x800"));
    // True only for a 64-bit build of the tests.
    EXPECT_EQ(valores.value(QStringLiteral("Arquitetura")), QStringLiteral("64-bit"));
    // A converted database shows its conversion rows.
    shared::GravaParametro(conexao(), QStringLiteral("DT_CONVERSAO"), QStringLiteral("01/02/2020"),
                           QString());
    shared::GravaParametro(conexao(), QStringLiteral("ID_ULTIMA_NFVENDA_CONV"), QStringLiteral("10"),
                           QString());
    QHash<QString, QString> convertido;
    for (const auto &l : LinhasInformacaoSistema(conexao(), QSize(1280, 800)))
        convertido.insert(l.first, l.second);
    EXPECT_EQ(convertido.value(QStringLiteral("Data da conversão do banco de dados")),
              QStringLiteral("01/02/2020"));
    EXPECT_EQ(convertido.value(QStringLiteral("Notas fiscais de venda convertidas")), QStringLiteral("Sim"));
    // Each conversion row depends on its own parameter; the one for coupons was not written, so
    // its row is missing and not shown as "Não".
    EXPECT_FALSE(convertido.contains(QStringLiteral("Cupons fiscais convertidos")));

    // The two windows, with their screenshots.
    TFInformacoesSistema informacoes(nullptr, &conexao());
    // exec() blocks, so what happens inside the window is scripted beforehand: each step waits for
    // a window with the given object name. The step must be set before exec() and must close the
    // window, otherwise exec() would not return.
    test::RoteiroModal roteiro;
    roteiro.passo(QStringLiteral("FInformacoesSistema"), [](QWidget *w) {
        // The static cast relies on the object name given to the step, which belongs to this
        // class.
        auto *f = static_cast<TFInformacoesSistema *>(w);
        EXPECT_GT(f->vllstedInformacao->rowCount(), 9);
        EXPECT_TRUE(f->vllstedInformacao->item(0, 0)->font().bold());
        EXPECT_TRUE(test::SalvaTela(f, QStringLiteral("informacoes_sistema")));
        f->btngravar->click();
    });
    informacoes.exec();
    // Without this the checks inside the step could have been skipped unnoticed.
    EXPECT_TRUE(roteiro.concluido());
    TfrmSobre sobre(nullptr, &conexao());
    roteiro.passo(QStringLiteral("frmSobre"), [](QWidget *w) {
        auto *f = static_cast<TfrmSobre *>(w);
        // Row 3 is the fourth one, the same place "Versão Firebird" has in the list compared
        // above.
        EXPECT_EQ(f->vllstedInformacao->item(3, 0)->text(), QStringLiteral("Versão Firebird"));
        EXPECT_TRUE(test::SalvaTela(f, QStringLiteral("sobre_programa")));
        // This click closes the window, as the save button does for the other one.
        f->imgAllClick();
    });
    sobre.exec();
    EXPECT_TRUE(roteiro.concluido());
}

// Programs opened from the menu are looked up by file name in the program folder. Names from the
// settings go through the same path, and one that is more than a file name is refused with a
// message.
TEST_F(MenuPrincipal, OutsideProgramsAreFileNamesOfTheProgramFolder)
{
    // Missing: the "not found" message; the DAV item still counts its module.
    world->hook->clear();
    const int dav = usos(4, 70);
    item("DAVs1")->trigger();
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("O arquivo \"%1\" não foi encontrado.")
                              .arg(QDir(pasta.path()).filePath(QStringLiteral("tavildav")))});
    // The use is counted although the program was missing, so counting does not depend on a
    // successful start.
    EXPECT_EQ(usos(4, 70), dav + 1);
    // Present: started from the program folder, without a shell.
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("tavilnfse"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The owner's execute permission makes the empty file count as a program on systems that
        // check it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    world->hook->clear();
    world->launcher->starts.clear();
    item("EmissordeNFSe1")->trigger();
    EXPECT_TRUE(world->hook->texts().isEmpty());
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts.front().programa, programa);
    // A setting that is a path or a command line is never started.
    escreveIni(QStringLiteral("[PROGRAMAS]\nCTE=../../bin/sh\nMDFE=tavilmdfe -c rm\n"));
    world->launcher->starts.clear();
    world->hook->clear();
    item("EmissordeCTe1")->trigger();
    item("EmissordeMDFe1")->trigger();
    // The first setting has folder parts and the second one arguments after the name. Neither
    // starts anything, and each gives one message, hence the two texts below.
    EXPECT_TRUE(world->launcher->starts.empty());
    EXPECT_EQ(world->hook->texts().size(), 2);
}

TEST_F(MenuPrincipal, PointOfSaleAndIssuerStartBesideTheProgram)
{
    // Creates an empty file, or empties an existing one, and marks it executable. That is why the
    // callers check first when the place is not the temporary folder.
    const auto executavel = [](const QString &arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // Not beside the running program: the program folder's.
    const QString naPasta = QDir(pasta.path()).filePath(QStringLiteral("tavilcfe"));
    executavel(naPasta);
    world->launcher->starts.clear();
    item("EmissorNFCe1")->trigger();
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts.front().programa, naPasta);
    // Beside it (a data folder elsewhere): that one.
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fiscor"));
    // The folder of the test binary may hold the real program. In that case it is neither
    // overwritten here nor removed below.
    const bool existia = QFileInfo::exists(aoLado);
    if (!existia)
        executavel(aoLado);
    // The program now exists in both places, so the result shows which one comes first.
    executavel(QDir(pasta.path()).filePath(QStringLiteral("fiscor")));
    world->launcher->starts.clear();
    item("EmissorNFe1")->trigger();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the file behind for the next run.
    if (!existia)
        QFile::remove(aoLado);
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts.front().programa, aoLado);
}

// Opening the stock module reminds the user to synchronise the tax rules once seven days have
// passed since the stored date.
TEST_F(MenuPrincipal, TaxRuleReminderAfterSevenDays)
{
    int sincronizacoes = 0;
    instala(QStringLiteral("TFormFuncoesIMendes"), [&sincronizacoes](QWidget *dono) {
        // The null skips the openings counter; only the call to SincronizarPendentes() matters
        // here.
        return new DialogoSubstituto(dono, nullptr, &sincronizacoes);
    });
    principal->sUsuario_IMendes = QStringLiteral("S");
    // A fixed day given as the server's date, so the age in days does not depend on when the test
    // runs.
    const QDate hoje(2026, 3, 20);
    principal->dDataeHoraDoServidor = platform::TDateTime::fromDate(hoje);
    // The limit lies between the rows: from 20/03/2026, 14/03 is six days back and does not ask,
    // 13/03 is seven and does. An empty date, meaning never synchronised, does not ask either.
    const struct
    {
        QString ultima; // IMENDES_SINCRONIZAR
        bool pergunta;
    } casos[] = {{QString(), false},
                 {hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")), false},
                 {hoje.addDays(-6).toString(QStringLiteral("dd/MM/yyyy")), false},
                 {hoje.addDays(-7).toString(QStringLiteral("dd/MM/yyyy")), true},
                 {hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")), true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ultima.toStdString());
        shared::GravaParametro(conexao(), QStringLiteral("IMENDES_SINCRONIZAR"), c.ultima, QString());
        world->hook->clear();
        world->hook->answers = {platform::AnswerYes};
        sincronizacoes = 0;
        item("Estoque1")->trigger();
        // The emptiness check comes first, since front() on an empty list is undefined.
        const bool perguntou = !world->hook->entries().empty() && world->hook->entries().front().question;
        EXPECT_EQ(perguntou, c.pergunta);
        EXPECT_EQ(sincronizacoes, c.pergunta ? 1 : 0);
        // After a Yes the stored date becomes the given server day, so the next opening would not
        // ask again. Without a question the old value has to stay as it was.
        EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("IMENDES_SINCRONIZAR")),
                  c.pergunta ? QStringLiteral("20/03/2026") : c.ultima);
        if (perguntou) {
            EXPECT_EQ(world->hook->entries().front().caption, QStringLiteral("Cadastro Inteligente"));
        }
    }
}

// With an active NF-e series the sale invoices' button looks as the NF-e button does and says "Nota fiscal
// eletrônica".
TEST_F(MenuPrincipal, AnActiveNFeSeriesGivesTheSaleInvoicesButtonTheNFeLook)
{
    shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString());
    // Guards the premise: without an active series of model 55 the button would rightly keep its
    // usual look.
    ASSERT_TRUE(shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55")));
    const auto *venda = principal->Botao(QStringLiteral("ImageButtonNFVenda"));
    const auto *nfe = principal->Botao(QStringLiteral("ImageButtonNFe"));
    // The pictures must differ beforehand, or the equalities at the end would hold without
    // anything having been done.
    ASSERT_NE(venda->Bitmap().toImage(), nfe->Bitmap().toImage());
    std::vector<int> saidas;
    TGanchosInicio ganchos;
    // The start-up may decide to end the program; the replacement records this instead of stopping
    // the tests.
    ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
    principal->FormCreate({}, ganchos);
    // An empty list means that the start-up ran through to the end, so the button was really given
    // its look.
    ASSERT_TRUE(saidas.empty());
    EXPECT_EQ(venda->toolTip(), QStringLiteral("Nota fiscal eletrônica"));
    EXPECT_EQ(venda->Bitmap().toImage(), nfe->Bitmap().toImage());
    EXPECT_EQ(venda->BitmapOver().toImage(), nfe->BitmapOver().toImage());
    EXPECT_EQ(venda->BitmapDisabled().toImage(), nfe->BitmapDisabled().toImage());
}

// The window does not read the certificate itself: it calls the function in
// LeValidadeCertificadoNFe when one is set. The test puts in functions that throw or return a date
// and follows what the user is told.
TEST_F(MenuPrincipal, CertificateCheckBeforeTheSaleInvoices)
{
    shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString());
    shared::GravaParametro(conexao(), QStringLiteral("NFE-NUMSERIE"), QStringLiteral("ABC123"), QString());
    ASSERT_TRUE(shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55")));
    // Read through the window's own connection, which shows that the value written on the other
    // one is already visible to it.
    ASSERT_EQ(shared::LeParametro(dm.SQLConnPrincipal, QStringLiteral("NFE-NUMSERIE")),
              QStringLiteral("ABC123"));
    // Without the NF-e component nothing is checked.
    world->hook->clear();
    item("NFdeVenda1")->trigger();
    EXPECT_TRUE(world->hook->entries().empty());
    EXPECT_EQ(modulos.value(0), QStringLiteral("NFVENDA"));
    // The component's two certificate errors ask; others are dropped; the invoices open in every case.
    const struct
    {
        const char *erro;
        QString pergunta;
    } casos[] = {{"Certificado Digital não encontrado no repositório",
                  QStringLiteral("Certificado Digital não encontrado!\rSelecionar o certificado?")},
                 {"Certificado Digital não configurado",
                  QStringLiteral("Certificado Digital não configurado!\rSelecionar o certificado?")},
                 {"Senha informada está errada", QString()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.erro);
        // The error text alone selects the question, so the wording in the table has to match what
        // the window compares.
        principal->LeValidadeCertificadoNFe = [&c]() -> QDate { throw std::runtime_error(c.erro); };
        world->hook->clear();
        // A No keeps the certificate selection from opening.
        world->hook->answers = {platform::AnswerNo};
        modulos.clear();
        item("NFdeVenda1")->trigger();
        if (c.pergunta.isEmpty()) {
            // a certificate that cannot be read is told, not skipped
            ASSERT_EQ(world->hook->entries().size(), 1u);
            EXPECT_EQ(world->hook->entries().front().text,
                      QStringLiteral("Não foi possível ler a validade do Certificado Digital da NF-e.\r") +
                          QString::fromUtf8(c.erro));
        } else {
            ASSERT_EQ(world->hook->entries().size(), 1u);
            EXPECT_EQ(world->hook->entries().front().text, c.pergunta);
            EXPECT_EQ(world->hook->entries().front().caption, QStringLiteral("Certificado Digital"));
        }
        // Whatever the check found, the sale invoices must open, and once only.
        EXPECT_EQ(modulos, QStringList{QStringLiteral("NFVENDA")});
    }
    // A date read is stored.
    principal->LeValidadeCertificadoNFe = [] { return QDate(2030, 5, 4); };
    item("NFdeVenda1")->trigger();
    // Stored as day/month/year: 4 May 2030 becomes "04/05/2030".
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("VALIDADE_CERTIFICADO_NFE")),
              QStringLiteral("04/05/2030"));
}

// Goes through the real reading of a certificate file, from the stored parameters to the warning
// on screen.
TEST_F(MenuPrincipal, TheCertificateCheckReadsTheConfiguredA1FileThatExpiresInTenDays)
{
    // Hides the fixture's folder of the same name, so the certificate file stays apart from the
    // program folder.
    QTemporaryDir pasta;
    const test::TestPki pki;
    const QString arquivo = pasta.filePath(QStringLiteral("a1.pfx"));
    // The 10 is the number of days the certificate still has, which `validade` below repeats.
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181"), -1, 10),
                                        QStringLiteral("segredo"), arquivo));
    // The password goes in scrambled, because that is the form in which the reader expects the
    // parameter; plain text would not open the file.
    for (const auto &[chave, valor] :
         {std::pair{"NFE-AMBIENTE", QStringLiteral("2")}, std::pair{"NFE-CONF_AVANCADA", QStringLiteral("1")},
          std::pair{"NFE-CERT-REPOSITORIO", QStringLiteral("1")}, std::pair{"NFE-CERT-CAMINHO", arquivo},
          std::pair{"NFE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
          std::pair{"NFE-NUMSERIE", QString()}})
        shared::GravaParametro(conexao(), QLatin1String(chave), valor, QString());
    // what the program supplies: the NF-e component's own reading of its configured certificate
    principal->LeValidadeCertificadoNFe = [this] { return fiscal::ValidadeCertificadoNFe(conexao()); };
    // Ten days are added in UTC and then turned into the local date, as the two dates can differ
    // near midnight.
    const QDate validade = QDateTime::currentDateTimeUtc().addDays(10).toLocalTime().date();
    QString aviso;
    test::RoteiroModal roteiro;
    // The warning is a real message box here and blocks until closed, so the step copies its text
    // and rejects it. It must be in place before the item is triggered.
    roteiro.passo(QStringLiteral("DialogoPersonalizado"), [&aviso](QWidget *w) {
        auto *caixa = static_cast<QMessageBox *>(w);
        aviso = caixa->text();
        caixa->reject();
    });
    modulos.clear();
    item("NFdeVenda1")->trigger();
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_TRUE(aviso.contains(validade.toString(QStringLiteral("dd/MM/yyyy")))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("NF-e"))) << aviso.toStdString();
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("VALIDADE_CERTIFICADO_NFE")),
              validade.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(modulos, QStringList{QStringLiteral("NFVENDA")});
}

// Before the terms are accepted the item shows them and a message, and the form stays closed;
// afterwards it opens the form directly.
TEST_F(MenuPrincipal, NotelioAsksForTheTermsFirst)
{
    int termos = 0;
    int arquivo = 0;
    principal->ExibeTermosArquivo = [&termos] { ++termos; };
    instala(QStringLiteral("TfrmNotelio"),
            [&arquivo](QWidget *dono) { return new DialogoSubstituto(dono, &arquivo); });
    world->setSup("NOTELIO_ACEITE", QString());
    world->hook->clear();
    item("mnuNotelio")->trigger();
    EXPECT_EQ(termos, 1);
    EXPECT_EQ(arquivo, 0);
    ASSERT_EQ(world->hook->texts().size(), 1);
    EXPECT_TRUE(world->hook->texts().front().startsWith(
        QStringLiteral("Para utilizar o serviço Notelio é necessário aceitar os termos de uso.")));
    world->setSup("NOTELIO_ACEITE", QStringLiteral("S"));
    item("PopNotelio")->trigger();
    // Still 1 from the first attempt: an accepted customer is not shown the terms again.
    EXPECT_EQ(termos, 1);
    EXPECT_EQ(arquivo, 1);
    world->setSup("NOTELIO_ACEITE", QString());
}

// The dashboard shares the module area with the browse window, so opening it must remove what was
// there.
TEST_F(MenuPrincipal, DashboardButtonOpensTheDashboardInTheModuleArea)
{
    // No dashboard installed: the button waits for one.
    auto *botao = principal->Botao(QStringLiteral("ImageButtonDashboard"));
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(botao->toolTip(), shared::kTextoNaoDisponivel);
    instala(QStringLiteral("TfrmDashboard2020"), [](QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(QStringLiteral("frmDashboard2020"));
        return w;
    });
    principal->HabilitarOpcoesPermitidasUsuario();
    ASSERT_TRUE(botao->isEnabled());
    // Puts a browse window in the area first, so that its removal can be seen.
    item("Clientes1")->trigger();
    ASSERT_NE(principal->FormBrowse(), nullptr);
    const int antes = usos(40, 66);
    // Set by hand so that the click can be seen to clear it.
    principal->bIniciou = true;
    botao->Click();
    EXPECT_EQ(principal->FormBrowse(), nullptr); // the browse window gave way
    QWidget *dashboard = principal->FormularioAberto(QStringLiteral("TfrmDashboard2020"));
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->parentWidget()->objectName(), QStringLiteral("PanelModulo"));
    EXPECT_FALSE(principal->bIniciou);
    EXPECT_EQ(usos(40, 66), antes + 1);
    botao->Click(); // a second click replaces it
    // The search covers all descendants, so an old dashboard still attached to the window would
    // give 2.
    EXPECT_EQ(principal->findChildren<QWidget *>(QStringLiteral("frmDashboard2020")).size(), 1);

    // NOVO_DASH "1" opens the HTML dashboard too, and no server program is started.
    principal->novoDash = true;
    world->launcher->starts.clear();
    botao->Click();
    EXPECT_TRUE(world->launcher->starts.empty());
    EXPECT_NE(principal->FormularioAberto(QStringLiteral("TfrmDashboard2020")), nullptr);
}

// Covers the choice made when the web engine is missing, and the automatic opening that depends on
// the screen size.
TEST_F(MenuPrincipal, WithoutTheWebEngineTheDashboardIsTheClassicOne)
{
    // The call returns the check that was in force, kept so that it can be put back at the end. It
    // is replaced before the dashboards are installed, so the engine is already missing for all
    // that follows.
    const auto verificacao = platform::DefineVerificacaoMotorWeb([] { return false; });
    InstalaDashboardsJanelaPrincipal();
    // These forms are registered by the call above and not through instala(), so their names are
    // added here for tear-down.
    instaladas << QStringLiteral("TfrmDashboard2020") << QStringLiteral("TFormDashboard");
    principal->HabilitarOpcoesPermitidasUsuario();
    auto *botao = principal->Botao(QStringLiteral("ImageButtonDashboard"));
    ASSERT_TRUE(botao->isEnabled());

    // At the opening: EXIBE_DASHBOARD "S" (written for the employee when missing) opens it on a screen of
    // 1024 x 768 and not on one of 1023 pixels wide, whose dashboard button is disabled.
    principal->TamanhoTela = [] { return QSize(1023, 768); };
    // One pixel short of 1024: nothing opens, the button is switched off, and the parameter is not
    // even created.
    principal->DashboardNaAbertura();
    EXPECT_EQ(principal->FormularioAberto(QStringLiteral("TFormDashboard")), nullptr);
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("EXIBE_DASHBOARD"), 0), QString());

    // The previous call disabled the button; it has to be enabled again for the second half and
    // the click further down.
    botao->setEnabled(true);
    principal->TamanhoTela = [] { return QSize(1024, 768); };
    principal->DashboardNaAbertura();
    // The missing parameter is written for employee 0 with "S", which is also the value that lets
    // the dashboard open in this same call.
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("EXIBE_DASHBOARD"), 0), QStringLiteral("S"));
    QWidget *classico = principal->FormularioAberto(QStringLiteral("TFormDashboard"));
    ASSERT_NE(classico, nullptr);
    EXPECT_EQ(classico->objectName(), QStringLiteral("FormDashboard"));
    EXPECT_EQ(classico->parentWidget()->objectName(), QStringLiteral("PanelModulo"));
    EXPECT_EQ(principal->FormularioAberto(QStringLiteral("TfrmDashboard2020")), nullptr);

    // The button replaces it; a module window closes it.
    botao->Click();
    EXPECT_EQ(principal->findChildren<QWidget *>(QStringLiteral("FormDashboard")).size(), 1);
    item("Clientes1")->trigger();
    // A widget released with deleteLater() goes away only when this event is delivered, which is
    // forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Waits for loaders still at work, and the next call delivers the events they left, so nothing
    // of the dashboard is pending when the check is put back.
    AguardaCarregadoresEmAndamento();
    QCoreApplication::processEvents();
    platform::DefineVerificacaoMotorWeb(verificacao);
}

// Takes EscolheOBoleto() through its refusals in order, one obstacle removed at a time, until the
// form opens.
TEST_F(MenuPrincipal, BoletoChoicesCheckTheReceivableAndTheFinancialAgent)
{
    int boletos = 0;
    int tag = 0;
    instala(QStringLiteral("TFormBoletoDeCobranca"), [&](QWidget *dono) {
        ++boletos;
        auto *d = new DialogoSubstituto(dono);
        // The tag is set on the dialog after the factory has returned it, so it is read one turn
        // of the event loop later; reading it at once would find it unset.
        QTimer::singleShot(0, d, [d, &tag] { tag = d->property("Tag").toInt(); });
        return d;
    });
    conta(1, QStringLiteral("BANCO A"), QStringLiteral("A"));
    platform::db::Query(conexao(), QStringLiteral("delete from TB_BANCO_CARTEIRA")).execute();
    platform::db::Query(conexao(), QStringLiteral("delete from TB_BANCO_CTA_CART")).execute();
    // Link 5 joins wallet 17 to account 1, which are the values behind "Banco A - 17" and the 5
    // passed below.
    platform::db::Query(conexao(),
                        QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) "
                                       "values (5, 17, 1)"))
        .execute();
    platform::db::Query(conexao(), QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART) values (5)"))
        .execute();
    // Makes the financial agent compulsory for the account, which has none yet.
    shared::GravaParametro(conexao(), QStringLiteral("GERAR_REGISTRO_1601"), QStringLiteral("S"), QString());

    platform::dataset::ClientDataSet receber;
    receber.addField(QStringLiteral("ID_CTAREC"), platform::ftInteger);
    receber.createDataSet();
    const QString semConta = QStringLiteral("Nenhuma conta a receber selecionada.");
    world->hook->clear();
    principal->EscolheOBoleto(QStringLiteral("Banco A - 17"), 5, nullptr);
    // An open dataset without rows is refused just like a null one, hence the same message twice.
    principal->EscolheOBoleto(QStringLiteral("Banco A - 17"), 5, &receber);
    EXPECT_EQ(world->hook->texts(), (QStringList{semConta, semConta}));
    receber.loadRows({{QVariant(1)}});
    world->hook->clear();
    principal->EscolheOBoleto(QStringLiteral("Banco A - 17"), 5, &receber);
    ASSERT_EQ(world->hook->texts().size(), 1);
    EXPECT_TRUE(
        world->hook->texts().front().startsWith(QStringLiteral("O parâmetro para gerar reg. 1601 do Sped")));
    // Not one of the three refusals may have built the form.
    EXPECT_EQ(boletos, 0);
    platform::db::Query(conexao(),
                        QStringLiteral("update TB_BANCO_CTA set ID_AGENTE_FINANCEIRO = 3 where ID_CONTA = 1"))
        .execute();
    principal->EscolheOBoleto(QStringLiteral("Banco A - 17"), 5, &receber);
    EXPECT_EQ(boletos, 1);
    // The form learns which link was chosen through its tag, the 5 that was passed in.
    EXPECT_EQ(tag, 5);
    EXPECT_EQ(principal->sBoletoEscolhido, QStringLiteral("Boleto de cobrança do Banco A - 17"));
}

// Checks the layout before and after FormActivate(), at widths on both sides of the limit for the
// version picture.
TEST_F(MenuPrincipal, ActivationSizesTheButtonBarAndPlacesTheVersionPicture)
{
    // shown, before its first activation (the dashboard's, here the events not yet handled), the version
    // picture lies over none of the buttons (the start hides the MEI conversion's one)
    principal->setWindowState(Qt::WindowNoState);
    principal->resize(1366, 728);
    principal->Botao(QStringLiteral("ImageButtonMEI"))->hide();
    principal->show();
    // Compared as text, so a failure prints the overlapping widgets.
    EXPECT_EQ(test::SobreposicoesJanela(principal.get()).join(u'\n').toStdString(), "");
    auto *painel = principal->findChild<QWidget *>(QStringLiteral("PanelBotoes"));
    auto *rolagem = principal->findChild<QWidget *>(QStringLiteral("PageScrollerBotoes"));
    auto *versao = principal->findChild<QWidget *>(QStringLiteral("ImageVersao"));
    ASSERT_TRUE(painel && rolagem && versao);
    // The limit depends on where the backup button ends up, so it is measured instead of being a
    // fixed number.
    const int backup = principal->Botao(QStringLiteral("ImageButtonBackup"))->x();
    const bool telaLarga = principal->screen()->size().width() > 800;
    // One pixel below the limit, the limit itself and well above it. With the button at 1000, a
    // width of 1215 hides the picture, and 1216 shows it at 1216 - 125 = 1091.
    for (const int largura : {backup + 215, backup + 216, backup + 400}) {
        SCOPED_TRACE(largura);
        principal->resize(largura, 300);
        principal->FormActivate();
        EXPECT_EQ(principal->pos(), QPoint(0, 0));
        // Compares two conditions, so it also demands that the panel does not have this width on a
        // narrow screen.
        EXPECT_EQ(painel->width() == 1575, telaLarga);
        if (telaLarga) {
            EXPECT_EQ(rolagem->maximumWidth(), principal->width() - 5);
        }
        // Uses the width the window really has, as it may not have accepted the one requested.
        EXPECT_EQ(versao->isVisible(), principal->width() >= backup + 216);
        if (versao->isVisible()) {
            EXPECT_EQ(versao->x(), principal->width() - 125);
        }
    }
}

// The three addresses come from the settings file, written after the window was built, so they are
// read when the item is used. They go to the same launcher as programs do.
TEST_F(MenuPrincipal, HelpMenuOpensTheSupportPortalSiteAndTerms)
{
    escreveIni(QStringLiteral("[CONFIG]\nPORTAL_SUPORTE=https://suporte.exemplo.com.br/portal\n"
                              "SITE_FABRICANTE=https://www.exemplo.com.br\n"
                              "TERMOS_USO=https://www.exemplo.com.br/termos\n"));
    // The space is there on purpose: it must reach the address as %20.
    world->setSup("NSE_TAVIL", QStringLiteral("AB 12"));
    world->launcher->starts.clear();
    item("mniBasedeconhecimento")->trigger();
    item("SiteQuenbar")->trigger();
    item("ermosdeUso1")->trigger();
    QStringList abertos;
    for (const auto &inicio : world->launcher->starts)
        abertos << inicio.programa;
    EXPECT_EQ(abertos,
              (QStringList{QStringLiteral("https://suporte.exemplo.com.br/portal/login?serial=AB%2012"),
                           QStringLiteral("https://www.exemplo.com.br"),
                           QStringLiteral("https://www.exemplo.com.br/termos")}));
}

// Opens registered forms in each mode and checks who owns the form, when it is freed and what the
// caller's pointer holds afterwards.
TEST(RegistroFormularios, OpensInTheFourWays)
{
    app();
    int feitos = 0;
    // A QPointer turns null when its widget is deleted, which is how the test sees that a form was
    // freed.
    QPointer<QWidget> ultimoDono;
    shared::RegistraFormulario(QStringLiteral("TFormTeste"), [&](QWidget *dono) {
        ++feitos;
        ultimoDono = dono;
        auto *d = new DialogoSubstituto(dono);
        d->setObjectName(QStringLiteral("FormTeste"));
        return d;
    });
    shared::RegistraFormulario(QStringLiteral("TJanelaTeste"),
                               [](QWidget *dono) { return new QWidget(dono); });
    QWidget dono;
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormTeste")));
    EXPECT_FALSE(shared::FormularioInstalado(QStringLiteral("TFormAusente")));
    EXPECT_EQ(
        shared::AbreFormularioRegistrado(QStringLiteral("TFormAusente"), shared::TModoAbertura::Modal, &dono),
        -1);

    // Modal: created with the owner, run, freed.
    QPointer<QWidget> ref;
    EXPECT_EQ(shared::AbreFormularioRegistrado(QStringLiteral("TFormTeste"), shared::TModoAbertura::Modal,
                                               &dono, ref, 7),
              int(platform::ui::mrOk));
    EXPECT_EQ(ultimoDono.data(), &dono);
    EXPECT_TRUE(ref.isNull());
    // Modal and retained: no owner, kept until the next opening destroys it.
    shared::AbreFormularioRegistrado(QStringLiteral("TFormTeste"), shared::TModoAbertura::ModalRetido, &dono,
                                     ref, 3);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(ref->parentWidget(), nullptr);
    EXPECT_EQ(ref->property("Tag").toInt(), 3);
    EXPECT_EQ(ref->property("classeFormulario").toString(), QStringLiteral("TFormTeste"));
    EXPECT_EQ(shared::FormularioExistente(QStringLiteral("TFormTeste")), ref.data());
    // A second pointer to the first form is needed because `ref` is about to be pointed at the new
    // one.
    QPointer<QWidget> primeiro = ref;
    shared::AbreFormularioRegistrado(QStringLiteral("TFormTeste"), shared::TModoAbertura::ModalRetido, &dono,
                                     ref);
    EXPECT_TRUE(primeiro.isNull());
    ASSERT_FALSE(ref.isNull());
    // A retained form has no parent, so nobody else would delete it here.
    delete ref.data();
    // By AbreFormulario: a dialog runs and is freed, with its tag.
    EXPECT_EQ(shared::AbreFormularioRegistrado(QStringLiteral("TFormTeste"),
                                               shared::TModoAbertura::PorAbreFormulario, &dono, ref, 9),
              int(platform::ui::mrOk));
    EXPECT_TRUE(ref.isNull());
    // Created: a window without owner, shown and kept.
    shared::AbreFormularioRegistrado(QStringLiteral("TJanelaTeste"), shared::TModoAbertura::Criado, &dono,
                                     ref);
    ASSERT_FALSE(ref.isNull());
    EXPECT_TRUE(ref->isVisible());
    EXPECT_EQ(ref->parentWidget(), nullptr);
    delete ref.data();
    // One modal, two retained and one through AbreFormulario make 4. The plain window has its own
    // factory, which does not count.
    EXPECT_EQ(feitos, 4);
    // The factory refers to local variables of this test, so it must leave the registry before
    // they disappear.
    shared::RegistraFormulario(QStringLiteral("TFormTeste"), {});
    shared::RegistraFormulario(QStringLiteral("TJanelaTeste"), {});
    EXPECT_FALSE(shared::FormularioInstalado(QStringLiteral("TFormTeste")));
}

// Checks the sums first, then two connections writing the same row at once, and last a connection
// that is not open.
TEST(UsoRecurso, CountsInOneStatementAndNeverLosesAUse)
{
    app();
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_USO_RECURSO_MODULO"), QStringLiteral("TB_USO_RECURSO")});
    auto conta = [&tdb] {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select QUANTIDADE from TB_USO_RECURSO_MODULO where "
                                             "ID_RECURSO = 127 and ID_MODULO = 44"));
        q.open();
        return q.eof() ? 0 : q.field(0).asInteger();
    };
    // A use adds its quantity to the same row, so 1 + 2 gives the 3 expected below; feature 0 and
    // quantity 0 add nothing.
    shared::GravaUsoRecurso(tdb.connection(), 44, shared::trec127_MarketPlace, 1);
    shared::GravaUsoRecurso(tdb.connection(), 44, shared::trec127_MarketPlace, 2);
    shared::GravaUsoRecurso(tdb.connection(), 44, 0, 1);   // feature 0: nothing
    shared::GravaUsoRecurso(tdb.connection(), 44, 127, 0); // no use
    EXPECT_EQ(conta(), 3);
    // Another station holds the row; this one waits, conflicts when it commits and counts again.
    auto outra = tdb.connect();
    platform::db::Transaction transacao(*outra);
    platform::db::Query(*outra,
                        QStringLiteral("update TB_USO_RECURSO_MODULO set QUANTIDADE = QUANTIDADE + 10 where "
                                       "ID_RECURSO = 127 and ID_MODULO = 44"),
                        &transacao)
        .execute();
    // Runs in a thread because the call blocks on the locked row, and opens its own connection so
    // that none is shared between threads.
    std::thread estacao([&tdb] {
        auto propria = tdb.connect();
        shared::GravaUsoRecurso(*propria, 44, shared::trec127_MarketPlace, 1);
    });
    // The commit waits until the other statement is seen running. Committing earlier could let the
    // thread start after the lock is gone, and the conflict would not be tested.
    const bool esperando = tdb.waitForRunningStatement(QStringLiteral("merge into TB_USO_RECURSO_MODULO"));
    transacao.commit();
    estacao.join();
    // Checked only after join(): a fatal assertion before it would destroy a running thread
    // object, which ends the process.
    EXPECT_TRUE(esperando);
    // 3 from before, 10 from the other station and 1 from the thread. A total of 13 would mean
    // that the waiting use was dropped, and 4 that the other station's was overwritten.
    EXPECT_EQ(conta(), 14);
    // A closed connection: nothing raised.
    platform::db::Connection fechada;
    // Counting is secondary to the work being done, so a failure to reach the database must not
    // come back as an exception.
    EXPECT_NO_THROW(shared::GravaUsoRecurso(fechada, 44, 127, 1));
}

#include "main_menu_test.moc"
