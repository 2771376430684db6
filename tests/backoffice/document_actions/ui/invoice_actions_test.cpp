// The sale and purchase invoice modules' record actions through the browse window: the alter gates in front
// of the invoice forms, cancel, void and NF-e cancellation, the DANFE and the fixed filters.
#include "backoffice/document_actions/ui/install_invoice_actions.h"
#include "backoffice/document_actions/ui/print_invoice_action.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/menu_contexto_browse.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "forms_test_support.h"
#include "issuer/ui/form_inutilizar_nfe.h"
#include "platform/db/query.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// Employee used for the rights, the browse context and the cancel call, where it comes back as the
// last number of "cancelaNota NFVENDA 33 3". Some SQL below writes the 3 literally, so a change
// here must reach those too.
constexpr int kFuncionario = 3;

// Works on the global main connection, so it can run once SetUpTestSuite has set that connection
// and not before.
void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// First column of the first row. An empty result can mean no row as well as an empty value.
QString texto(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

ContextoBrowse contexto()
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = kFuncionario;
    c.hoje = [] { return QDate::currentDate(); };
    return c;
}

// Inserts a sale for customer 3, series 1, dated today. Customer 3 comes from SetUp. Passing 0 as
// entSai makes it an own entry document, which the sale browse treats differently from an outgoing
// sale.
void venda(int id, const char *modelo, int numero, const char *status, int entSai = 1)
{
    Query q(*shared::ConexaoPrincipal,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
                           "ENT_SAI, CFOP, DT_EMISSAO) values (:ID, :NUM, '1', :MOD, 3, :ST, :ES, '5102', "
                           "current_date)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("NUM")).setInteger(numero);
    q.param(QStringLiteral("MOD")).setString(QLatin1String(modelo));
    q.param(QStringLiteral("ST")).setString(QLatin1String(status));
    q.param(QStringLiteral("ES")).setInteger(entSai);
    q.execute();
}

// Gives a sale its NF-e with the authority's status code. The own entry documents pass type "0" in
// place of the default. A sale without such a row counts as one with no NF-e.
void nfe(int registro, int idVenda, const char *status, const char *tipo = "1")
{
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, TIPO) values (%1, %2, '%3', '%4')")
             .arg(registro)
             .arg(idVenda)
             .arg(QLatin1String(status), QLatin1String(tipo)));
}

// Stores the parameter for employee 0. Because it matches on name and employee, a second call
// overwrites the first, which the alter test uses to empty the conversion limit.
void parametro(const char *nome, const QString &valor)
{
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                        "values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching (INFORMACAO, "
                        "ID_FUNCIONARIO)")
             .arg(QLatin1String(nome), valor));
}

// Runs the real browse window against the test database while the outer steps (invoice forms,
// supervisor, authority, DANFE) are replaced by recorders. A test inserts its invoices, opens the
// list with abre, selects a row, clicks, and then compares abertas, feitos and the message texts.
class InvoiceActions : public ::testing::Test
{
protected:
    // Runs once for the suite. The application and the main connection come first because the
    // rights below are written through that connection, and the module numbers are looked up by
    // name. These rights are what clica relies on when it demands an enabled button.
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        shared::CodigoFuncionarioLogado = kFuncionario;
        for (const char *m : {"NFVENDA", "NFCOMPRA"})
            exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                                "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                     .arg(kFuncionario)
                     .arg(ModuloBrowsePorNome(QLatin1String(m))->numero));
    }

    // Runs before each test, so each starts from empty invoice tables, no parameters and freshly
    // registered handlers.
    void SetUp() override
    {
        hook = test::RecordingMessageHook::install();
        // TB_PARAMETRO is emptied as well, so a limit, password option or return nature set by one
        // test does not leak into the next.
        test::TestDatabase::instance().emptyTables(
            {"TB_NFE", "TB_NFVENDA", "TB_NFCOMPRA", "TB_CLI_PJ", "TB_CLIENTE", "TB_FORNECEDOR", "TB_PARAMETRO"});
        // Customer 3 and supplier 1 carry the same CNPJ. An own entry document written to the
        // customer therefore names the same party as a purchase from the supplier, as with
        // purchase 53 and document 60 below.
        exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (3, 'LOJA ALFA', 'A')"));
        exec(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (3, '11.222.333/0001-81')"));
        exec(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ) values (1, 'LOJA ALFA', "
                            "'11.222.333/0001-81')"));
        // the invoice forms' handlers as stand-ins: they record the invoice they would open
        RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarNFVClick"), [this](TFormBrowse &j) {
            abertas << QStringLiteral("NFV %1").arg(j.cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger());
        });
        RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarNFCClick"), [this](TFormBrowse &j) {
            abertas << QStringLiteral("NFC %1").arg(j.cdsModulo.fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger());
        });
        // Comes after the two registrations above, because the alter gates sit in front of the
        // handlers found under those names. Registering the recorders later would put them in
        // place of the gates, and no refusal would be tested.
        document_actions::InstalaAcoesNotasFiscais();
        // A reference to the shared set of steps, so the assignments below change what the
        // installed actions call.
        auto &a = document_actions::AcoesNotasFiscais();
        // Reads supervisorAceita when it is called, so a test can turn the supervisor's answer to
        // a refusal between two clicks.
        a.supervisor = [this] {
            feitos << QStringLiteral("supervisor");
            return supervisorAceita;
        };
        // Answers true, a cancellation that went through; the tests then expect the "consulta"
        // entry right after this one.
        a.cancelaNFe = [this](platform::db::Connection &, int id) {
            feitos << QStringLiteral("cancelaNFe %1").arg(id);
            return true;
        };
        a.consultaSituacao = [this](platform::db::Connection &, int id) {
            feitos << QStringLiteral("consulta %1").arg(id);
        };
        a.danfe = [this](platform::db::Connection &, int id) { feitos << QStringLiteral("danfe %1").arg(id); };
        // Records table, id and employee, so a test can tell a sale cancelled in the database from
        // a purchase with the same id.
        a.cancelaNota = [this](int id, const QString &tabela, int funcionario) {
            feitos << QStringLiteral("cancelaNota %1 %2 %3").arg(tabela).arg(id).arg(funcionario);
            return true;
        };
    }

    // The handlers capture this fixture, which is destroyed after the test, so they must leave the
    // global registry here. A test that registers other names removes them itself.
    void TearDown() override
    {
        for (const char *n :
             {"MenuItemAlterarNFVClick", "MenuItemAlterarNFCClick", "MenuItemCancelarNFVClick",
              "VisualizarDANFE1Click", "MenuItemCancelarNFCClick", "RecarregaSerieCertificadoNFe"})
            RemoveManipuladorBrowse(QLatin1String(n));
        // An empty factory replaces the one from the cancel test, which holds a reference to a
        // local variable of that test.
        shared::RegistraFormulario(QStringLiteral("TFormInutilizar"), {});
        hook.reset();
    }

    // Opens the browse the way the program does, without showing it on screen. The current module
    // is set before the window is built. LimpaFiltros drops the filter the window opened with, so
    // the locate calls are not limited by it. Insert the rows before calling this.
    std::unique_ptr<TFormBrowse> abre(const char *modulo)
    {
        shared::ModuloAtual = QLatin1String(modulo);
        auto janela = std::make_unique<TFormBrowse>(QLatin1String(modulo), contexto());
        janela->FormShow();
        janela->LimpaFiltros();
        return janela;
    }

    // An ASSERT in a helper returns from the helper alone, so after a failure here the test goes
    // on to its own checks. Demanding an enabled button tells a missing right apart from a click
    // that did nothing.
    void clica(TFormBrowse &janela, const char *botao)
    {
        auto *b = janela.findChild<platform::ui::TImageButton *>(QLatin1String(botao));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->Click();
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    // abertas lists the invoice forms that would have opened, feitos the outer steps in the order
    // they were called. Keeping them apart lets a test require that one stays empty.
    QStringList abertas, feitos;
    // GoogleTest builds a new fixture object for each test, so a refusal set in one test is back
    // to true in the next.
    bool supervisorAceita = true;
};

} // namespace

// "Alterar" of the sale browse: each refusal in its order, the late statuses counted as settled, the
// converted-database limit; only a sale that passes reaches the sale form.
TEST_F(InvoiceActions, SaleAlterGatesRefuseInOrderAndOpenTheFormOtherwise)
{
    // The ids matter as much as the rows: 10 to 15 lie at or below the conversion limit set
    // further down, 16 to 20 above it.
    venda(10, "55", 100, "E", 0);                                  // own entry, no NF-e
    venda(11, "55", 101, "E", 0);                                  // own entry, authorised
    nfe(1, 11, "100", "0");
    venda(12, "65", 102, "E");
    venda(13, "59", 103, "E");
    venda(14, "55", 104, "C");
    venda(15, "1", 105, "I");
    venda(16, "55", 106, "X");
    venda(17, "55", 107, "E");                                     // authorised late
    nfe(2, 17, "150");
    venda(18, "55", 108, "E");                                     // cancelled late
    nfe(3, 18, "155");
    venda(19, "55", 109, "E");                                     // rejected: may be altered
    nfe(4, 19, "539");
    venda(20, "1", 110, "E");
    // The limit includes its own id: 14 and 15 are refused by it. Sales 10 to 13 are below it too
    // and still get their own message, so the entry, NF-e, NFC-e and SAT refusals come before the
    // limit.
    parametro("ID_ULTIMA_NFVENDA_CONV", QStringLiteral("15"));
    struct Caso
    {
        int id;
        const char *mensagem; // empty: the form opens
    };
    const Caso casos[] = {
        {10, "Esta nota é de entrada e não pode ser alterada pelo módulo de venda.\rUtilize o módulo de compra "
             "para realizar o procedimento."},
        {11, "Não é possível alterar nota fiscal eletrônica.\rStatus da nota: 100"},
        {12, "Não é possível alterar nota fiscal de consumidor - NFC-e."},
        {13, "Não é possível alterar cupom fiscal eletrônico - SAT."},
        {14, "Não é possível alterar nota fiscal emitida anteriormente a conversão do banco de dados para o "
             "Tavil."},
        {15, "Não é possível alterar nota fiscal emitida anteriormente a conversão do banco de dados para o "
             "Tavil."},
        {16, "Esta nota fiscal foi inutilizada e não pode ser alterada."},
        {17, "Não é possível alterar nota fiscal eletrônica.\rStatus da nota: 150"},
        {18, "Não é possível alterar nota fiscal eletrônica.\rStatus da nota: 155"},
        {19, ""},
        {20, ""},
    };
    auto janela = abre("NFVENDA");
    // One window serves all cases, so the row is located and both records cleared each time;
    // otherwise the text of sale 10 would still be there when 11 is checked.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), c.id));
        hook->clear();
        abertas.clear();
        clica(*janela, "ImageButtonAlterar");
        // Tests the first character, so "" stands for a sale that passes. A refusal must show its
        // one message and open nothing; a pass must open that very sale and show nothing.
        if (*c.mensagem) {
            EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(abertas.isEmpty());
        } else {
            EXPECT_TRUE(hook->texts().isEmpty());
            EXPECT_EQ(abertas, QStringList{QStringLiteral("NFV %1").arg(c.id)});
        }
    }
    // below the limit the cancelled and printed letters speak for themselves
    parametro("ID_ULTIMA_NFVENDA_CONV", QString());
    // The window is the one opened while the limit was 15, so the click must read the parameter
    // afresh. With it empty, 14 and 15 get past the limit and reach the refusals for status C and
    // I.
    for (const auto &[id, mensagem] : {std::pair{14, "Esta nota fiscal já foi cancelada."},
                                       std::pair{15, "Esta nota fiscal já foi impressa."}}) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), id));
        hook->clear();
        clica(*janela, "ImageButtonAlterar");
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(mensagem)});
    }
}

// "Cancelar" of the sale browse: the models refused, a printed-form invoice cancelled in the database after
// the supervisor, an authorised (or late-authorised) NF-e cancelled at the authority and its situation
// queried, a never-authorised one sent to number voiding.
TEST_F(InvoiceActions, SaleCancelTakesTheWayOfTheInvoice)
{
    // One sale for each way out: 30 to 32 are refused by model or direction, 33 has no NF-e and
    // model 1, 34 and 35 have an authorised NF-e, and 36 is model 55 with no NF-e row.
    venda(30, "77", 300, "E");
    venda(31, "55", 301, "E", 0);
    venda(32, "65", 302, "E");
    venda(33, "1", 303, "E");
    venda(34, "55", 304, "E");
    nfe(5, 34, "150");
    venda(35, "55", 305, "E");
    nfe(6, 35, "100");
    venda(36, "55", 306, "E");
    parametro("NFE_SENHA_CANCELAMENTO", QStringLiteral("S"));
    auto janela = abre("NFVENDA");
    // Clears both records before the click, so the expectations after each call speak of that sale
    // alone.
    const auto cancela = [&](int id) {
        EXPECT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), id));
        hook->clear();
        feitos.clear();
        clica(*janela, "ImageButtonExcluir");
    };
    cancela(30);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não é permitido cancelar venda rápida. Utilize o módulo de Venda Rápida para isso.")});
    cancela(31);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta nota é de entrada e não pode ser cancelada.\rEfetue o "
                                                        "cancelamento da nota fiscal de entrada com o mesmo número.")});
    cancela(32);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não é permitido cancelar nota fiscal de consumidor - NFC-e.\rUtilize o módulo de NFC-e.")});
    EXPECT_TRUE(feitos.isEmpty()); // the model refusal comes before the supervisor
    // Model 1 has no authority to ask: after the supervisor agrees, the sale is cancelled in the
    // database in the name of employee 3.
    cancela(33);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("supervisor"), QStringLiteral("cancelaNota NFVENDA 33 3")}));
    // Status 150 goes the way of an authorised NF-e. The order is fixed: supervisor, cancellation,
    // then the query of the new situation.
    cancela(34);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("supervisor"), QStringLiteral("cancelaNFe 34"),
                                   QStringLiteral("consulta 34")}));
    // A supervisor who refuses ends the action in silence: sale 35 has status 100, yet neither the
    // cancellation nor the query is called and no message appears.
    supervisorAceita = false;
    cancela(35);
    EXPECT_EQ(feitos, QStringList{QStringLiteral("supervisor")});
    EXPECT_TRUE(hook->texts().isEmpty());
    // Sale 36 needs the supervisor to agree again, or its click could stop before the voiding
    // window.
    supervisorAceita = true;

    // never authorised: the number-voiding window of the NF-e services (as TavilStore installs it) on the
    // invoice's number, series and model, the four fields locked
    struct Visto
    {
        // Filled when the window opens. If it does not open, the fields stay empty and travados
        // false, so the expectations at the end fail.
        QString inicial, final, serie, modelo;
        bool travados = false;
    } visto;
    // The factory is called by the click inside cancela(36) and captures visto by reference; the
    // variable must outlive that click.
    shared::RegistraFormulario(QStringLiteral("TFormInutilizar"), [&visto](QWidget *dono) -> QWidget * {
        auto *d = new issuer::TFormInutilizar(*shared::ConexaoPrincipal, issuer::TLinhaNFe{}, dono);
        // The zero timer fires once the event loop runs, which for a modal window is its own loop.
        // By then the caller has filled and locked the fields. The reject that follows ends the
        // window; without it the test would wait for a user. With d as context the call is dropped
        // if the window is gone.
        QTimer::singleShot(0, d, [d, &visto] {
            visto = {d->EditNumNfe->text(), d->edtNumFinal->text(), d->EditSerNfe->text(), d->EditModNfe->text(),
                     !d->EditNumNfe->isEnabled() && !d->edtNumFinal->isEnabled() && !d->EditSerNfe->isEnabled() &&
                         !d->EditModNfe->isEnabled()};
            d->reject();
        });
        return d;
    });
    cancela(36);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'\n').toStdString();
    // First and last number are both 306: the range to void is this one invoice.
    EXPECT_EQ(visto.inicial, QStringLiteral("306"));
    EXPECT_EQ(visto.final, QStringLiteral("306"));
    EXPECT_EQ(visto.modelo, QStringLiteral("55"));
    EXPECT_EQ(visto.serie, QStringLiteral("1"));
    EXPECT_TRUE(visto.travados);
}

// "Visualizar DANFE": shown for an authorised, late-authorised or cancelled NF-e, refused for the others.
TEST_F(InvoiceActions, DanfeOnlyForAuthorisedOrCancelledNFe)
{
    // Late-authorised, cancelled and without any NF-e: the first two must show the DANFE, the
    // third must not.
    venda(40, "55", 400, "E");
    nfe(7, 40, "150");
    venda(41, "55", 401, "E");
    nfe(8, 41, "151");
    venda(42, "55", 402, "E");
    auto janela = abre("NFVENDA");
    QAction *danfe = janela->ItensMenu.value(QStringLiteral("VisualizarDANFE1"));
    ASSERT_NE(danfe, nullptr);
    ASSERT_TRUE(danfe->isEnabled());
    // Nothing is cleared between the rows, so the two lists below cover all three triggers: two
    // DANFEs in order and a single message, for sale 42. That text ends in number and series,
    // "402/1".
    for (int id : {40, 41, 42}) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), id));
        danfe->trigger();
    }
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("danfe 40"), QStringLiteral("danfe 41")}));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção:\r\rNota Fiscal não autorizada.\rNota Fiscal/Série: 402/1")});
}

// The grid menu's "Devolução Total" and "Devolução Parcial": on a sale, the automatic return's refusal
// while it is not set up, then the entry invoice returning the sale; on a purchase, what the sale window
// installed before them (the return to the supplier).
TEST_F(InvoiceActions, TheGridMenusReturnsOfASaleOpenTheEntryInvoiceReturningIt)
{
    // These take the place of the handlers a window installed earlier would have. They add the
    // module name, so the end of the test can show that they ran for the purchase.
    for (const char *n : {"mniDevolucaoNotaClick", "DevoluoPartial1Click"})
        RegistraManipuladorBrowse(QLatin1String(n), [this, n](TFormBrowse &j) {
            abertas << QLatin1String(n) + QLatin1Char(' ') + j.sModulo;
        });
    // SetUp has installed the actions once already. A second install is needed so that they find
    // the two handlers registered just above and can hand a purchase on to them.
    document_actions::InstalaAcoesNotasFiscais();
    venda(50, "55", 500, "E");
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS, "
        "DT_EMISSAO, DT_ENTRADA) values (51, 501, '1', '55', 1, 'E', current_date, current_date)"));
    QStringList janelas;
    // A modal window blocks the line that opened it, so something has to close it from inside its
    // event loop. This timer looks every 5 ms, notes the name of the active modal window and
    // rejects it.
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&janelas] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            janelas << d->objectName();
            d->reject();
        }
    });
    vigia.start();
    // The popup step runs first, as it does when a user opens the menu, so the visible and enabled
    // states checked next belong to the current row. The events are processed after the trigger so
    // that work left in the queue is done before the caller looks at the results.
    const auto aciona = [](TFormBrowse &janela, const char *item) {
        janela.menuContexto->PopupMenuContextoPopup();
        QAction *a = janela.menuContexto->ItensContexto.value(QLatin1String(item));
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << item;
        a->trigger();
        QCoreApplication::processEvents();
    };
    {
        auto vendas = abre("NFVENDA");
        ASSERT_TRUE(vendas->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 50));
        // With no return nature stored both items refuse, each with its own copy of the message,
        // and the watcher sees no window.
        for (const char *item : {"mniDevolucaoNota", "DevoluoPartial1"})
            aciona(*vendas, item);
        const QString configura =
            QStringLiteral("Acesse Configurações / Parâmetros / Nota Fiscal / botão Devolução "
                           "Automática e efetue a configuração solicitada.");
        EXPECT_EQ(hook->texts(), (QStringList{configura, configura}));
        EXPECT_TRUE(janelas.isEmpty());
        // The same window is used again, so the settings are read when the item is triggered.
        parametro("DEVOL_AUTO_VENDA_ID_NATOPER", QStringLiteral("7"));
        parametro("DEVOL_AUTO_VENDA_SERIE", QStringLiteral("1"));
        hook->clear();
        for (const char *item : {"mniDevolucaoNota", "DevoluoPartial1"}) {
            // The row is chosen again before each item, so the second return does not depend on
            // where the list stands after the first entry window closed.
            ASSERT_TRUE(vendas->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 50));
            aciona(*vendas, item);
        }
        // Both the total and the partial return open the entry invoice form. The message texts are
        // printed on failure because a refusal would explain a missing window.
        EXPECT_EQ(janelas, (QStringList{QStringLiteral("FormNFCompra"), QStringLiteral("FormNFCompra")}))
            << hook->texts().join(u'|').toStdString();
    }
    // For a sale the earlier handlers must stay untouched; those calls are expected from the
    // purchase below.
    EXPECT_TRUE(abertas.isEmpty());
    auto compras = abre("NFCOMPRA");
    ASSERT_TRUE(compras->cdsModulo.locate(QStringLiteral("ID_NFCOMPRA"), 51));
    for (const char *item : {"mniDevolucaoNota", "DevoluoPartial1"})
        aciona(*compras, item);
    vigia.stop();
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("mniDevolucaoNotaClick NFCOMPRA"),
                                    QStringLiteral("DevoluoPartial1Click NFCOMPRA")}));
    // TearDown does not know these two names, and the handlers capture this fixture, so they are
    // removed here.
    for (const char *n : {"mniDevolucaoNotaClick", "DevoluoPartial1Click"})
        RemoveManipuladorBrowse(QLatin1String(n));
}

// The purchase browse: a cancelled purchase and one whose supplier is gone are not altered, silently; one
// whose own entry NF-e is settled is refused with its status; a model-55 purchase mirrored by an own entry
// document is cancelled through the NF-e (the supervisor asked twice), any other in the database.
TEST_F(InvoiceActions, PurchaseAlterAndCancelFollowTheOwnEntryDocument)
{
    // Unlike venda, this takes the supplier as an argument, so that a purchase can name one that
    // does not exist.
    const auto compra = [](int id, const char *modelo, int numero, const char *status, int fornecedor) {
        exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, "
                            "STATUS, DT_EMISSAO, DT_ENTRADA) values (%1, %2, '1', '%3', %4, '%5', current_date, "
                            "current_date)")
                 .arg(id)
                 .arg(numero)
                 .arg(QLatin1String(modelo))
                 .arg(fornecedor)
                 .arg(QLatin1String(status)));
    };
    // Purchase 50 is the plain one: it is altered first and serves again at the end for the
    // refused supervisor.
    compra(50, "55", 500, "N", 1);
    compra(51, "55", 501, "C", 1);
    compra(52, "55", 502, "N", 9); // supplier gone
    compra(53, "55", 503, "N", 1);
    compra(54, "1", 504, "N", 1);
    // Same number, series and model as purchase 53, with direction 0 and an authorised NF-e: this
    // makes it that purchase's own entry document. Purchases 50 and 54 have no such partner.
    venda(60, "55", 503, "E", 0); // the own entry document of purchase 53
    nfe(9, 60, "100", "0");
    auto janela = abre("NFCOMPRA");
    const auto altera = [&](int id) {
        EXPECT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFCOMPRA"), id));
        hook->clear();
        abertas.clear();
        clica(*janela, "ImageButtonAlterar");
    };
    altera(50);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("NFC 50")});
    // Cancelled (51) and supplier missing (52) end without form or message. Both lists are
    // checked, because an empty abertas alone would also fit a refusal with a text.
    for (int id : {51, 52}) {
        altera(id);
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_TRUE(hook->texts().isEmpty());
    }
    // The status comes from document 60, not from the purchase row. This text ends with a full
    // stop after the number, which the one in the sale browse does not have.
    altera(53);
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não é possível alterar nota fiscal eletrônica.\rStatus da "
                                                        "nota: 100.")});

    // Both password options are on, and the way through the NF-e then asks the supervisor twice.
    parametro("SENHA_GERENTE_NFV", QStringLiteral("S"));
    parametro("NFE_SENHA_CANCELAMENTO", QStringLiteral("S"));
    const auto cancela = [&](int id) {
        EXPECT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_NFCOMPRA"), id));
        feitos.clear();
        clica(*janela, "ImageButtonExcluir");
    };
    // The NF-e steps receive 60, the id of the own entry document, not 53. Passing the purchase id
    // on would cancel the wrong invoice.
    cancela(53);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("supervisor"), QStringLiteral("supervisor"),
                                   QStringLiteral("cancelaNFe 60"), QStringLiteral("consulta 60")}));
    // Model 1 without an entry document is cancelled in the database, under the purchase table's
    // name, after a single question even with both options on.
    cancela(54);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("supervisor"), QStringLiteral("cancelaNota NFCOMPRA 54 3")}));
    // With the supervisor refusing, purchase 50 stops at the question and cancelaNota is not
    // reached.
    supervisorAceita = false;
    cancela(50);
    EXPECT_EQ(feitos, QStringList{QStringLiteral("supervisor")});
}

// The fixed filters of both invoice modules: the list read with the label and the employee's initial
// filter stored when one is kept.
TEST_F(InvoiceActions, FixedFiltersReadTheListAndKeepTheInitialFilter)
{
    venda(70, "55", 700, "E");
    // Moved three days back, so that the filter for the day must leave it out and the one for all
    // must bring it in.
    exec(QStringLiteral("update TB_NFVENDA set DT_EMISSAO = current_date - 3 where ID_NFVENDA = 70"));
    venda(71, "55", 701, "E");
    // an employee who keeps an initial filter (the last records)
    exec(QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (3, %1, 1) matching (ID_FUNCIONARIO, ID_MODULO)")
             .arg(ModuloBrowsePorNome(QStringLiteral("NFVENDA"))->numero));
    auto janela = abre("NFVENDA");
    // A precondition: -1 would mean that no initial filter is kept, and then the stored values
    // checked below would prove nothing.
    ASSERT_NE(janela->Filtro.iFiltroInicial, -1);
    const QString filtroInicial =
        QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 3 and "
                       "ID_MODULO = %1")
            .arg(ModuloBrowsePorNome(QStringLiteral("NFVENDA"))->numero);
    // Just sale 71 is dated today, so one record is left, and the stored initial filter changes
    // from 1 to 0.
    janela->ItensMenu.value(QStringLiteral("MenuItemDoDiaNFVenda"))->trigger();
    EXPECT_EQ(janela->cdsModulo.recordCount(), 1);
    EXPECT_EQ(texto(filtroInicial), QStringLiteral("0"));
    janela->ItensMenu.value(QStringLiteral("MenuItemTodasNFVenda"))->trigger();
    // Reads the remaining rows first, so that the count covers the whole list: 70 and 71, with 2
    // stored as the new initial filter.
    janela->cdsModulo.fetchAll();
    EXPECT_EQ(janela->cdsModulo.recordCount(), 2);
    EXPECT_EQ(texto(filtroInicial), QStringLiteral("2"));
    // For purchases the test checks that the three filter items exist; it does not trigger them.
    auto compras = abre("NFCOMPRA");
    for (const char *n : {"Dodia1", "ltimas1", "odas1"})
        EXPECT_NE(compras->ItensMenu.value(QLatin1String(n)), nullptr) << n;
}

// The sales list, each time it opens, takes the certificate's serial as the settings hold it now, so that the
// NF-e work started from it signs with the certificate chosen last; the purchases list leaves it alone.
TEST_F(InvoiceActions, TheSalesListTakesTheCertificateSerialTheSettingsHoldNow)
{
    auto &c = test::TestDatabase::instance().connection();
    // A value that differs from the stored one, so that a list which reads the setting can be told
    // from one that does not.
    fiscal::NumeroSerieCertificado = QStringLiteral("SERIE-ANTIGA");
    // False is the answer expected from this write, not a sign of failure: the sales list reads
    // 5A1B back below.
    ASSERT_FALSE(
        shared::GravaParametro(c, QStringLiteral("NFE-NUMSERIE"), QStringLiteral("5A1B"), {}, 0, true));
    // Opened while 5A1B is already stored, so the old serial staying in place shows that this list
    // does not load it.
    auto compras = abre("NFCOMPRA");
    EXPECT_EQ(fiscal::NumeroSerieCertificado, QStringLiteral("SERIE-ANTIGA"));
    auto vendas = abre("NFVENDA");
    EXPECT_EQ(fiscal::NumeroSerieCertificado, QStringLiteral("5A1B"));
    ASSERT_FALSE(
        shared::GravaParametro(c, QStringLiteral("NFE-NUMSERIE"), QStringLiteral("77C0"), {}, 0, true));
    // A second opening must read the setting again; a serial loaded once per run would still be
    // 5A1B here. The new window is built before the assignment destroys the old one.
    vendas = abre("NFVENDA");
    EXPECT_EQ(fiscal::NumeroSerieCertificado, QStringLiteral("77C0"));
    // The serial is a global, so it is emptied to keep it out of the tests that follow.
    fiscal::NumeroSerieCertificado.clear();
}

// "&Imprimir Nota Fiscal" prints a printed-form sale on the station's dot-matrix port without a question and
// the list shows it printed; the sale save's step after its commit reaches the same printing, asking first.
TEST_F(InvoiceActions, ThePrintedFormSaleIsPrintedFromTheMenuAndAfterItsSave)
{
    // SetUp does not empty these tables, and a leftover layout row would add text to the printed
    // page compared below.
    test::TestDatabase::instance().emptyTables({"TB_NFVENDA_CONF_SIS", "TB_NFVENDA_GEN_ID", "TB_NFV_ITEM"});
    // Row 41 ties the parts together: it holds series 2 and model 1, the layout fields below refer
    // to it, and the local settings file names it as Numero.
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values (41, '2', '1', 10, 'A')"));
    exec(QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, MASCARA, "
                        "ID_SERMOD) values (1, 'C_NOME', 1, 3, 0, 'S', 1, '', 41)"));
    // The mask is an expression: CHR(27), the letter C and CHR(2) become the bytes 1B 43 02 in the
    // expected output.
    exec(QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, MASCARA, "
                        "ID_SERMOD) values (2, '@ TAMANHO', 1, 0, 0, 'S', 0, '@&CHR(27)+[C]+CHR(2)', 41)"));
    // Written directly because venda fixes series 1, while this layout belongs to series 2.
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
                        "ENT_SAI, CFOP) values (9, 9, '2', '1', 3, 'E', 1, '5102')"));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, QTD_ITEM, CFOP) values (9, 9, 1, '5102')"));
    QTemporaryDir pasta;
    // A plain file path takes the place of the printer port, so what would go to the printer can
    // be read back byte by byte.
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    // Kept so the end of the test can restore it; the new path lies in a temporary folder that is
    // deleted with pasta.
    const QString anterior = shared::ArquivoIniLocal;
    shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
    {
        // The braces close the file, and so flush it, before the printing reads it.
        QFile ini(shared::ArquivoIniLocal);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The lookup goes in steps: series 2 leads to [Nota Fiscal 2], its Impressora=1 to
        // [Impressora 01], and that section to the type and the port.
        ini.write(QStringLiteral("[Nota Fiscal 2]\r\nNumero=41\r\nImpressora=1\r\n[Impressora 01]\r\nTipo=Matricial\r\n"
                                 "Porta=%1\r\n").arg(porta).toUtf8());
    }
    document_actions::InstalaImpressaoNotaFiscal();
    auto vendas = abre("NFVENDA");
    ASSERT_TRUE(vendas->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 9));
    QAction *item = vendas->findChild<QAction *>(QStringLiteral("MenuItemImprimirNFV"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    // a page of two lines: the page-length command takes the first three columns of line 1, the name follows
    EXPECT_EQ(impresso.readAll(), QByteArray("\x1B@\r\n\x1B" "C\x02LOJA ALFA\r\n\r\n"));
    impresso.close();
    // From the menu there is neither a question nor a message; the save path below is the one that
    // asks.
    EXPECT_EQ(hook->texts(), QStringList{});
    // The row is located again before its status is read, so the check does not depend on where
    // the list stands after printing. The status went from E to I.
    ASSERT_TRUE(vendas->cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 9));
    EXPECT_EQ(vendas->cdsModulo.fieldByName(QStringLiteral("STATUS")).asString().trimmed(), QStringLiteral("I"));

    // after a save: the question first, then the invoice printed again on Yes
    QFile::remove(porta);
    // Installing the printing step changes the shared set of steps after a save, so the earlier
    // set is kept and put back at the end.
    const auto anteriores = sale_save::EtapasAposGravacaoNFVenda();
    document_actions::InstalaImpressaoAposGravacao();
    // The answers are queued before the call, since the question is asked inside it.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    EXPECT_TRUE(sale_save::EtapasAposGravacaoNFVenda().imprimeNotaFiscal(9, QStringLiteral("2"), QStringLiteral("1"),
                                                                         true, false));
    // The first text must be the question, with the invoice number filled to nine digits: 9
    // becomes 000000009.
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("Dados gravados com sucesso.\r\rVerifique se a impressora está ligada e com o formulário "
                             "posicionado.\r\rIniciar a impressão da nota fiscal 000000009?"));
    // The file from the first printing was removed above, so its presence shows that the invoice
    // was printed a second time.
    EXPECT_TRUE(QFile::exists(porta));
    sale_save::DefineEtapasAposGravacaoNFVenda(anteriores);
    // This handler came from the installation inside this test, and TearDown does not list its
    // name.
    RemoveManipuladorBrowse(QStringLiteral("MenuItemImprimirNFVClick"));
    shared::ArquivoIniLocal = anterior;
}
