// Every module's browse window: no menu item, button or context action is enabled while the handler or form
// that does its work is not installed; each one enables by itself when it is, and then reaches it.
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/image_button.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::ui::TImageButton;

namespace {

// The profiles written for the suite and the window context must name the same employee, or the
// windows would not get the full rights.
constexpr int kFuncionario = 3;

// QObject::isSignalConnected is protected: reached through a class of the same layout.
struct AcaoAberta : QAction
{
    using QObject::isSignalConnected;
};

// Tells whether triggered has at least one receiver; it does not tell which one.
bool ligada(QAction *acao)
{
    return static_cast<AcaoAberta *>(acao)->isSignalConnected(QMetaMethod::fromSignal(&QAction::triggered));
}

ContextoBrowse contexto()
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = kFuncionario;
    c.hoje = [] { return QDate(2026, 3, 10); };
    return c;
}

// The enabled controls of the window that would do nothing: their installed name missing, or no work bound.
QStringList semEfeito(TFormBrowse &janela)
{
    QStringList mortos;
    // Runs the context menu's popup step first, so its items are judged in the state that step
    // leaves them in.
    janela.menuContexto->PopupMenuContextoPopup();
    for (QAction *a : janela.findChildren<QAction *>()) {
        // Separators and entries that only open a submenu have no work of their own, and a
        // disabled item promises nothing.
        if (a->isSeparator() || a->menu() || !a->isEnabled())
            continue;
        const QString requisito = shared::FormularioRequerido(a);
        // A control that names a required handler or form is judged by whether that name is
        // installed, even if its signal is connected. Only a control without a requirement is
        // judged by its connection.
        if (requisito.isEmpty() ? !ligada(a) : !shared::FormularioInstalado(requisito))
            mortos << janela.sModulo + QLatin1Char('/') + a->objectName() + QLatin1Char('/') + a->text();
    }
    for (TImageButton *b : janela.findChildren<TImageButton *>()) {
        if (!b->isEnabled())
            continue;
        const QString requisito = shared::FormularioRequerido(b);
        // The same rule for buttons, where an empty OnClick takes the place of a missing
        // connection.
        if (requisito.isEmpty() ? !b->OnClick : !shared::FormularioInstalado(requisito))
            mortos << janela.sModulo + QLatin1Char('/') + b->objectName();
    }
    return mortos;
}

// Gives the employee the full profile in every module once for the suite, as no test here changes
// it. A disabled control then points to a missing handler or form and not to missing rights. The
// message hook is new for each test and released afterwards.
class BrowseHandlersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables({"TB_FUNC_MODULO"});
        // the full profile (new, alter, delete, reports) in every module
        for (const ModuloBrowse &m : ModulosBrowse()) {
            platform::db::Query q(*shared::ConexaoPrincipal,
                                  "update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                  "values (:F, :M, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)");
            q.param("F").setInteger(kFuncionario);
            q.param("M").setInteger(m.numero);
            q.execute();
        }
    }
    void SetUp() override { hook = test::RecordingMessageHook::install(); }
    void TearDown() override { hook.reset(); }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(BrowseHandlersTest, NoModuleHasAnEnabledControlThatDoesNothing)
{
    // With an empty module list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(ModulosBrowse().isEmpty());
    for (const ModuloBrowse &m : ModulosBrowse()) {
        // The current module is a global, so it is set to match each window before that window is
        // built.
        shared::ModuloAtual = m.nome;
        TFormBrowse janela(m.nome, contexto());
        janela.FormShow();
        EXPECT_EQ(semEfeito(janela), QStringList()) << m.nome.toStdString();
        // the controls waiting for their handler say why they are off
        for (QObject *c : shared::ControlesComRequisito(&janela)) {
            if (shared::ControleDisponivel(c))
                continue;
            // QAction and QWidget each have their own toolTip and share only QObject as a base, so
            // the right cast must be found first.
            const QString dica = qobject_cast<QAction *>(c) ? qobject_cast<QAction *>(c)->toolTip()
                                                            : qobject_cast<QWidget *>(c)->toolTip();
            EXPECT_EQ(dica, shared::kTextoNaoDisponivel)
                << m.nome.toStdString() << " " << c->objectName().toStdString();
        }
    }
}

// Takes each button through a full cycle in one open window: off with the "not available" tooltip,
// on when its handler is registered, one call per click, and off again when the handler is
// removed.
TEST_F(BrowseHandlersTest, RecordAndFinanceButtonsEnableWhenTheirHandlerIsInstalled)
{
    // The handler is written out for each case because it does not follow from the module name:
    // NFCOMPRA uses MenuItemNovaNFCClick and MOVDIARIO uses MenuItemNovoDiarioClick.
    // ImageButtonNovo therefore needs a different handler in each module.
    struct Caso
    {
        const char *modulo, *botao, *manipulador;
    };
    const Caso casos[] = {
        {"FORNECEDORES", "ImageButtonNovo", "MenuItemNovoFornecedorClick"},
        {"FUNCIONARIOS", "ImageButtonNovo", "MenuItemNovoFuncionarioClick"},
        {"DESCONTOS", "ImageButtonNovo", "MenuItemNovoDescontosClick"},
        {"CTASRECEBER", "ImageButtonNovo", "MenuItemNovoCtasReceberClick"},
        {"CTASPAGAR", "ImageButtonNovo", "MenuItemNovoCtasPagarClick"},
        {"BANCOS", "ImageButtonNovo", "MenuItemNovoBancosClick"},
        {"MOVBANCOS", "ImageButtonNovo", "MenuItemNovoMovBancosClick"},
        {"MOVDIARIO", "ImageButtonNovo", "MenuItemNovoDiarioClick"},
        {"CAIXA", "ImageButtonNovo", "MenuItemNovoCaixaClick"},
        {"CHEQUESPRE", "ImageButtonNovo", "MenuItemNovoChequesPreClick"},
        {"NFCOMPRA", "ImageButtonNovo", "MenuItemNovaNFCClick"},
        {"CTASRECEBER", "ImageButtonReceberContas", "ImageButtonReceberContasClick"},
        {"CTASPAGAR", "ImageButtonPagarContas", "ImageButtonPagarContasClick"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.manipulador);
        shared::ModuloAtual = QLatin1String(c.modulo);
        TFormBrowse janela(QLatin1String(c.modulo), contexto());
        janela.FormShow();
        auto *botao = janela.findChild<TImageButton *>(QLatin1String(c.botao));
        ASSERT_NE(botao, nullptr);
        EXPECT_FALSE(botao->isEnabled());
        EXPECT_EQ(botao->toolTip(), shared::kTextoNaoDisponivel);
        EXPECT_EQ(shared::FormularioRequerido(botao), QLatin1String(c.manipulador));

        int chamadas = 0;
        // The handler must receive the very window whose button was clicked. It refers to locals
        // of this loop pass, so it has to be removed before the pass ends.
        RegistraManipuladorBrowse(QLatin1String(c.manipulador), [&chamadas, &janela](TFormBrowse &alvo) {
            EXPECT_EQ(&alvo, &janela);
            ++chamadas;
        });
        // installed while the window is open: on at once (every right is given), with its own tooltip back
        EXPECT_TRUE(botao->isEnabled());
        EXPECT_NE(botao->toolTip(), shared::kTextoNaoDisponivel);
        botao->Click();
        EXPECT_EQ(chamadas, 1);
        RemoveManipuladorBrowse(QLatin1String(c.manipulador));
        EXPECT_FALSE(botao->isEnabled());
        EXPECT_EQ(botao->toolTip(), shared::kTextoNaoDisponivel);
    }
}

// Repeats the cycle for a menu item that depends on a registered form instead of a handler: the
// open window must follow the form registry in both directions.
TEST_F(BrowseHandlersTest, ModuleMenuItemsFollowTheirRegisteredForms)
{
    shared::ModuloAtual = QStringLiteral("FUNCIONARIOS");
    TFormBrowse janela(QStringLiteral("FUNCIONARIOS"), contexto());
    janela.FormShow();
    QAction *cargos = janela.ItensMenu.value(QStringLiteral("MenuItemCargosFuncionarios"));
    ASSERT_NE(cargos, nullptr);
    EXPECT_FALSE(cargos->isEnabled());
    EXPECT_EQ(cargos->toolTip(), shared::kTextoNaoDisponivel);
    int aberturas = 0;
    // The factory only counts its calls and returns null, so no form is created.
    shared::RegistraFormulario(QStringLiteral("TFormCadCargos"), [&aberturas](QWidget *) -> QWidget * {
        ++aberturas;
        return nullptr;
    });
    EXPECT_TRUE(cargos->isEnabled());
    EXPECT_NE(cargos->toolTip(), shared::kTextoNaoDisponivel);
    cargos->trigger();
    EXPECT_EQ(aberturas, 1);
    // Registering an empty function withdraws the form. This turns the item off again and drops
    // the lambda that refers to the local counter.
    shared::RegistraFormulario(QStringLiteral("TFormCadCargos"), {});
    EXPECT_FALSE(cargos->isEnabled());
}
