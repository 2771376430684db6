/*
 * Tests the company record from its checks up to its window and the program's first start. Most
 * tests begin with completo(), a record that passes the checks, and change one thing;
 * ConfereEmitente then names the first failure, GravaEmitente stores the row with its regime
 * parameter, and TFormCadEmitente is driven through its real controls. What the user would be told
 * is read from the world's message hook, which a test clears before the step it looks at. What was
 * saved is read back with SQL or LeParametro. The last stage of the first-start test goes through
 * the whole program, with its modal windows answered by a script.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "backoffice/main/company_record.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/company_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/tavilstore_program.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "modal_script.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"
#include "standins/https_standin.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Makes the application on first use and keeps it until the process ends. The arguments are static
// because Qt holds on to argc and argv for as long as the application lives.
shared::TAplicacao &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_main_company";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

// Ids of the cities the fixture inserts. São Paulo's is also the codigo_municipio_ibge in the
// registry look-up's answer, so the two must stay equal.
constexpr int kSaoPaulo = 3550308;
constexpr int kCuritiba = 4106902;
constexpr int kExterior = 9999999;

// A company that passes the checks as it stands, so a test that changes one field knows which
// check has to answer. The fields depend on one another: the CEP and the state registration must
// both suit SP, so changing the state alone can make another check fail.
DadosEmitente completo()
{
    DadosEmitente d;
    d.nome = QStringLiteral("Comércio Exemplo Ltda");
    d.fantasia = QStringLiteral("Exemplo");
    d.contato = QStringLiteral("Ana");
    d.cep = QStringLiteral("01001-000");
    d.tipo = QStringLiteral("Rua");
    d.logradouro = QStringLiteral("da Sé");
    d.numero = QStringLiteral("10");
    d.bairro = QStringLiteral("Sé");
    d.idCidade = kSaoPaulo;
    d.ddd = QStringLiteral("11");
    d.fone = QStringLiteral("3333-4444");
    // The check digits are right: the first weighted sum is 102, which leaves 3 over 11 and gives
    // 8; the second is 120, which leaves 10 and gives 1. Case 11 below turns the 81 into 82.
    d.cnpj = QStringLiteral("11.222.333/0001-81");
    d.inscricaoEstadual = QStringLiteral("110042490114");
    d.idRamo = 1;
    d.cnae = QStringLiteral("4711302");
    d.simples = QStringLiteral("S");
    d.uf = QStringLiteral("SP");
    d.regime = 0;
    return d;
}

// Gives each test an application, a start-up world and emptied company, parameter, employee and
// city tables. Just three cities are put back, one per state, so tests can count on the exact
// contents of the city box.
class Company : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No widget can be made before the application exists, so this comes first.
        app();
        world = std::make_unique<test::StartupWorld>(tdb.connection(), tdb.folder());
        tdb.emptyTables({QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_PARAMETRO"),
                         QStringLiteral("TB_FUNCIONARIO"), QStringLiteral("TB_CIDADE_SIS")});
        cidade(kSaoPaulo, QStringLiteral("São Paulo"), QStringLiteral("SP"));
        cidade(kCuritiba, QStringLiteral("Curitiba"), QStringLiteral("PR"));
        cidade(kExterior, QStringLiteral("Exterior"), QStringLiteral("EX"));
        // The local settings file is placed in the test's own temporary folder, which goes away
        // with the fixture.
        shared::ArquivoIniLocal = QDir(dir.path()).filePath(QStringLiteral("tavil_local.ini"));
    }
    // Ends the world while the temporary folder still exists: dir is declared after world and
    // would otherwise be destroyed before it.
    void TearDown() override { world.reset(); }

    void cidade(int id, const QString &nome, const QString &uf)
    {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) "
                                             "values (:ID, :NOME, :UF)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NOME")).setString(nome);
        q.param(QStringLiteral("UF")).setString(uf);
        q.execute();
    }
    // Answers the first column of the first row as trimmed text, so counts are compared as strings
    // such as "1". No row and a null value both give an empty text; a test that must tell them
    // apart has to count rows.
    QString coluna(const QString &sql)
    {
        platform::db::Query q(tdb.connection(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Company, SaveChecksInTheirOrder)
{
    using C = CampoEmitente;
    const QString preencher = QStringLiteral("Campo %1 deve ser preenchido.");
    const QString selecionar = QStringLiteral("Campo %1 deve ser selecionado.");
    // One row per check: what is changed in the valid record, the message expected and the field
    // that should get the focus. The number at the start of caso is more than a label, as the loop
    // below uses it to pick the two cases with a special kind of answer.
    const struct
    {
        const char *caso;
        std::function<void(DadosEmitente &)> muda;
        QString mensagem; // empty: passes
        C foco;
    } casos[] = {
        {"completo", [](DadosEmitente &) {}, QString(), C::Nenhum},
        {"1 razão social", [](DadosEmitente &d) { d.nome = QStringLiteral("  "); },
         preencher.arg(QStringLiteral("Razão Social")), C::RazaoSocial},
        {"2 contato", [](DadosEmitente &d) { d.contato.clear(); },
         preencher.arg(QStringLiteral("Responsável/Contato")), C::Contato},
        {"3 cep", [](DadosEmitente &d) { d.cep = QStringLiteral("     -   "); },
         preencher.arg(QStringLiteral("CEP")), C::Cep},
        {"4 logradouro", [](DadosEmitente &d) { d.logradouro.clear(); },
         preencher.arg(QStringLiteral("Logradouro:")), C::Logradouro},
        {"5 número", [](DadosEmitente &d) { d.numero.clear(); }, preencher.arg(QStringLiteral("Número:")),
         C::Numero},
        {"6 tipo", [](DadosEmitente &d) { d.tipo.clear(); },
         selecionar.arg(QStringLiteral("Tipo do Logradouro")), C::Tipo},
        {"7 bairro", [](DadosEmitente &d) { d.bairro.clear(); }, preencher.arg(QStringLiteral("Bairro")),
         C::Bairro},
        {"8 ddd", [](DadosEmitente &d) { d.ddd.clear(); }, preencher.arg(QStringLiteral("DDD")), C::Ddd},
        {"9 telefone", [](DadosEmitente &d) { d.fone.clear(); }, preencher.arg(QStringLiteral("Telefone")),
         C::Telefone},
        {"10 cnpj", [](DadosEmitente &d) { d.cnpj.clear(); }, preencher.arg(QStringLiteral("CNPJ/CPF:")),
         C::Cnpj},
        {"11 cnpj errado", [](DadosEmitente &d) { d.cnpj = QStringLiteral("11.222.333/0001-82"); },
         QStringLiteral("CNPJ/CPF incorreto."), C::Nenhum},
        {"12 tamanho da ie", [](DadosEmitente &d) { d.inscricaoEstadual = QStringLiteral("123"); },
         PerguntaSintegra(QString()), C::InscricaoEstadual},
        {"13 dígito da ie", [](DadosEmitente &d) { d.inscricaoEstadual = QStringLiteral("110042490115"); },
         QStringLiteral("Inscrição Estadual inválida para a UF."), C::InscricaoEstadual},
        {"isento", [](DadosEmitente &d) { d.inscricaoEstadual = QStringLiteral("Isento"); }, QString(),
         C::Nenhum},
        {"ie em branco", [](DadosEmitente &d) { d.inscricaoEstadual.clear(); }, QString(), C::Nenhum},
        {"14 cnae",
         [](DadosEmitente &d) {
             // An exempt company still needs its CNAE: "ISENTO" settles only the state
             // registration.
             d.inscricaoEstadual = QStringLiteral("ISENTO");
             d.cnae = QStringLiteral(" ");
         },
         preencher.arg(QStringLiteral("CNAE:")), C::Cnae},
        {"cpf sem cnae nem ie",
         [](DadosEmitente &d) {
             // With a CPF in place of a CNPJ, the short registration refused in case 12 and the
             // blank CNAE refused in case 14 both pass.
             d.cnpj = QStringLiteral("111.444.777-35");
             d.cnae.clear();
             d.inscricaoEstadual = QStringLiteral("123");
         },
         QString(), C::Nenhum},
        {"15 simples", [](DadosEmitente &d) { d.simples.clear(); },
         selecionar.arg(QStringLiteral("Optante Simples Nacional:")), C::Simples},
        {"16 município", [](DadosEmitente &d) { d.idCidade = 0; },
         selecionar.arg(QStringLiteral("Município")), C::Cidade},
        {"17 exterior",
         [](DadosEmitente &d) {
             // State and city are moved abroad together, and the registration is cleared because a
             // blank one passes, which leaves the state as the thing to refuse.
             d.uf = QStringLiteral("EX");
             d.idCidade = kExterior;
             d.inscricaoEstadual.clear();
         },
         QStringLiteral("UF não permitida."), C::Uf},
        {"18 ramo", [](DadosEmitente &d) { d.idRamo = 0; }, selecionar.arg(QStringLiteral("Ramo Atividade")),
         C::Ramo},
        {"19 uf",
         [](DadosEmitente &d) {
             // The registration is cleared here too, so it is not judged against a state that is
             // no longer there.
             d.uf.clear();
             d.inscricaoEstadual.clear();
         },
         selecionar.arg(QStringLiteral("UF")), C::Nenhum},
        {"20 cep de outro estado", [](DadosEmitente &d) { d.cep = QStringLiteral("80010-000"); },
         QStringLiteral("Estado incompatível para o CEP: 80010-000."), C::Cep},
        {"21 ie st do paraná",
         [](DadosEmitente &d) { d.inscricoesST.insert(QStringLiteral("PR"), QStringLiteral("1234567890")); },
         QStringLiteral("Inscrição Estadual inválida para a UF.\rSubstituição tributária de Paraná."),
         C::SubstituicaoTributaria},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh record for each case, so changes do not add up from one case to the next.
        DadosEmitente d = completo();
        c.muda(d);
        const auto falha = ConfereEmitente(d);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(falha.has_value()) << (falha ? falha->mensagem.toStdString() : std::string());
            // The lines below read the failure, and a passing case has none.
            continue;
        }
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->mensagem, c.mensagem);
        EXPECT_EQ(falha->foco, c.foco);
        // Only the registration with the wrong length carries the Sintegra question; one with a
        // wrong check digit is simply refused. The prefix has to stay unique among the case names,
        // or a new case would be expected to ask as well.
        EXPECT_EQ(falha->perguntaSintegra, QString::fromLatin1(c.caso).startsWith(QStringLiteral("12")));
        // The foreign state is the one refusal shown as a warning.
        EXPECT_EQ(falha->tipo, QString::fromLatin1(c.caso).startsWith(QStringLiteral("17"))
                                   ? platform::MessageKind::Warning
                                   : platform::MessageKind::Information);
    }
    // 22: the bracket of the tax-rule service.
    const auto faixa = ConfereEmitente(completo(), true);
    // The second argument asks for the bracket as well. The record passes without it, as the first
    // case shows, so this failure comes from the bracket alone.
    ASSERT_TRUE(faixa.has_value());
    EXPECT_EQ(faixa->mensagem, QStringLiteral("É necessário selecionar uma faixa de enquadramento."));
}

// Through the window: Tab walks the main page's rows as they are seen, the combo boxes included, and the
// window fits a 1366 x 768 screen (the page scrolls inside it).
TEST_F(Company, TabReachesTheCombosAndTheFormFits768)
{
    TFormCadEmitente form(tdb.connection());
    form.show();
    form.activateWindow();
    form.DBEditNOME->setFocus();
    QStringList visitados;
    // Tab goes round in a circle, so the number of presses is limited; forty is enough to pass the
    // controls compared below.
    for (int i = 0; i < 40 && form.focusWidget(); ++i) {
        visitados << form.focusWidget()->objectName();
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    }
    // Tells whether one control was first reached before another. A control that was not reached
    // has index -1, which would count as earlier than anything, so both indexes must be 0 or more.
    const auto antes = [&](const char *a, const char *b) {
        const qsizetype ia = visitados.indexOf(QString::fromLatin1(a));
        const qsizetype ib = visitados.indexOf(QString::fromLatin1(b));
        return ia >= 0 && ib >= 0 && ia < ib;
    };
    EXPECT_TRUE(antes("DBEditEND_CEP", "DBComboBoxEND_TIPO")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("DBComboBoxEND_TIPO", "DBEditEND_LOGRAD")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("DBEditEND_BAIRRO", "ComboBoxUF")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("ComboBoxUF", "dblCIDADE_SIS")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("dblCIDADE_SIS", "DBEditDDD_COMER")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("DBEditSITE", "dblRAMO_SIS")) << qPrintable(visitados.join(u' '));
    EXPECT_TRUE(antes("dblRAMO_SIS", "DBEditCNAE")) << qPrintable(visitados.join(u' '));
    // Leaves 728 pixels for the window with its frame. The minimum size is checked too, because a
    // layout that needs more height would not let the window shrink to fit.
    EXPECT_LE(form.frameGeometry().height(), 768 - 40); // below a panel of the desktop
    EXPECT_LE(form.minimumSizeHint().height(), 768 - 40);
}

TEST_F(Company, TheStateIsCheckedOnLeavingItsBoxNotWhileItIsTyped)
{
    TFormCadEmitente form(tdb.connection());
    form.show();
    form.activateWindow();
    // Focus events come only to an active window, and without them the box is never "left", so the
    // test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.DBEditEND_CEP->setText(QStringLiteral("01310-100")); // São Paulo
    form.ComboBoxUF->setCurrentIndex(0);
    form.ComboBoxUF->setFocus();
    world->hook->clear();
    QTest::keyClicks(form.ComboBoxUF, QStringLiteral("SP")); // "S" alone is another state
    EXPECT_TRUE(world->hook->texts().isEmpty()) << qPrintable(world->hook->texts().join(u'|'));
    EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("SP"));
    // SP matches the CEP, so leaving the box now has nothing to say.
    QTest::keyClick(form.ComboBoxUF, Qt::Key_Tab);
    EXPECT_TRUE(world->hook->texts().isEmpty()) << qPrintable(world->hook->texts().join(u'|'));

    // a wrong state (chosen from the list) is said when the box is left
    form.ComboBoxUF->setFocus();
    // Choosing the entry keeps the focus in the box, so the mismatch must stay unsaid until Tab is
    // pressed.
    form.ComboBoxUF->setCurrentText(QStringLiteral("RJ"));
    EXPECT_TRUE(world->hook->texts().isEmpty()) << qPrintable(world->hook->texts().join(u'|'));
    QTest::keyClick(form.ComboBoxUF, Qt::Key_Tab);
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Estado errado para o CEP: 01310-100")});
    // The message is not all: the box is also put back to the state the CEP belongs to.
    EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("SP"));
}

TEST_F(Company, EnterOnTheFocusedButtonPressesIt)
{
    TFormCadEmitente form(tdb.connection());
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // "OK" on an empty form: its checks answer (the save ran), the form stays
    world->hook->clear();
    form.BitBtnOK->setFocus();
    QTest::keyClick(form.BitBtnOK, Qt::Key_Return);
    // Any message will do, since it shows that the button's action ran; which check answers first
    // is tested elsewhere.
    EXPECT_FALSE(world->hook->texts().isEmpty());
    EXPECT_TRUE(form.isVisible());
    // A second button shows that Enter presses the one with the focus, and not always the same
    // button of the window.
    form.BitBtnCancelar->setFocus();
    QTest::keyClick(form.BitBtnCancelar, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(Company, WriteStoresRowAndRegimeOrNothing)
{
    DadosEmitente falha = completo();
    falha.nome = QString(61, QLatin1Char('X')); // longer than the column: the row fails
    EXPECT_FALSE(GravaEmitente(tdb.connection(), falha));
    // Neither part may remain: no company row, and no regime parameter written ahead of the
    // failing row.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_EMITENTE")), QStringLiteral("0"));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'EMITENTE_CRT'")),
              QStringLiteral("0"));

    // How the two answers become EMITENTE_CRT: Simples with regime 0 gives "1", Simples with
    // regime 1 gives "2", and a company outside Simples gives "3" with no regime chosen.
    const struct
    {
        QString simples;
        int regime;
        QString crt;
    } casos[] = {{QStringLiteral("S"), 0, QStringLiteral("1")},
                 {QStringLiteral("S"), 1, QStringLiteral("2")},
                 {QStringLiteral("N"), -1, QStringLiteral("3")}};
    for (const auto &c : casos) {
        DadosEmitente d = completo();
        d.simples = c.simples;
        d.regime = c.regime;
        d.inscricoesST.insert(QStringLiteral("PR"), QStringLiteral("1234567850"));
        ASSERT_TRUE(GravaEmitente(tdb.connection(), d));
        // Still one row after the second and third pass: a later write changes the stored company
        // and does not add another.
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_EMITENTE")), QStringLiteral("1"));
        EXPECT_EQ(coluna(QStringLiteral("select SIMPLES from V_EMITENTE")), c.simples);
        EXPECT_EQ(coluna(QStringLiteral("select UF from V_EMITENTE")), QStringLiteral("SP"));
        EXPECT_EQ(coluna(QStringLiteral("select IE_ST_PR from V_EMITENTE")), QStringLiteral("1234567850"));
        // A state without an entry in inscricoesST is left blank in its own column.
        EXPECT_EQ(coluna(QStringLiteral("select IE_ST_SP from V_EMITENTE")), QString());
        EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("EMITENTE_CRT")), c.crt);
    }
    // A failing update leaves the stored row as it was.
    EXPECT_FALSE(GravaEmitente(tdb.connection(), falha));
    EXPECT_EQ(coluna(QStringLiteral("select NOME from V_EMITENTE")), completo().nome);
    // The "3" comes from the last case. The failing record is Simples with regime 0 and would have
    // given "1", so the parameter was not changed either.
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("EMITENTE_CRT")), QStringLiteral("3"));
}

// "Copiar dados no site da Receita Federal": the registry look-up's answer, once applied, fills the company's
// document, names, CNAE, address and city; an answer left without "Aplicar" changes nothing.
TEST_F(Company, RegistryLookUpFillsTheCompany)
{
    test::HttpsStandIn https;
    // A local HTTPS server gives the same answer to each request. The null e-mail, the unformatted
    // CEP and the city without its accent are there on purpose, as each is handled in its own way
    // below.
    https.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{
            200,
            R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA","nome_fantasia":"MODELO",
                "email":null,"cnae_fiscal":4711302,"descricao_tipo_de_logradouro":"RUA","logradouro":"DAS FLORES",
                "numero":"100","complemento":"","bairro":"CENTRO","cep":"01310100","uf":"SP",
                "municipio":"SAO PAULO","codigo_municipio_ibge":3550308})",
            "application/json"};
    });
    // Captured by reference: changing it between the two clicks makes the same lambda first leave
    // the dialog without applying and then apply.
    bool aplicar = true;
    TFormCadEmitente form(tdb.connection());
    // Takes the place of running the dialog modally, so the lambda can act as the user and hand
    // back the dialog's result. Any other kind of dialog is turned down.
    form.executaDialogo = [&https, &aplicar](QDialog &dialogo) {
        auto *d = qobject_cast<TfrmConsultaCadastro *>(&dialogo);
        if (!d)
            return int(QDialog::Rejected);
        d->configDefinida = true;
        // The dialog gets its look-up client from here. The client is pointed at the local server
        // and told to accept that server's certificates, so no request leaves the machine.
        d->fabrica = [&https](const TConfig &) {
            auto c = std::make_shared<TConsultaCadastroBrasilApi>();
            c->URLBase = https.baseUrl();
            c->ArquivoCAs = https.caBundle();
            return std::shared_ptr<IConsultaCadastro>(c);
        };
        d->show();
        // The document typed in the company form has to be carried over to the dialog.
        EXPECT_EQ(d->edtCnpjCpf->text(), QStringLiteral("11222333000181"));
        QTest::mouseClick(d->btnConsultar, Qt::LeftButton);
        // The apply button is enabled only when there is an answer, so a failed look-up ends as
        // rejected and shows up in the comparisons below.
        if (!aplicar || !d->btngravar->isEnabled())
            return int(QDialog::Rejected);
        d->btngravarClick();
        return d->result();
    };
    form.show();
    form.DBEditCNPJ->setText(QStringLiteral("11222333000181"));
    // An old address, so the test can tell a field left alone from one overwritten with nothing.
    form.DBEditEMAIL_CONT->setText(QStringLiteral("antigo@loja.com.br"));
    aplicar = false;
    QTest::mouseClick(form.spdbtnCNPJ_CPF, Qt::LeftButton);
    EXPECT_TRUE(form.DBEditNOME->text().isEmpty());
    EXPECT_EQ(form.DBEditEMAIL_CONT->text(), QStringLiteral("antigo@loja.com.br"));
    aplicar = true;
    QTest::mouseClick(form.spdbtnCNPJ_CPF, Qt::LeftButton);
    // Applying also formats: the document gets its dots, slash and hyphen, and further down
    // 01310100 becomes 01310-100.
    EXPECT_EQ(form.DBEditCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(form.DBEditNOME->text(), QStringLiteral("EMPRESA MODELO LTDA"));
    EXPECT_EQ(form.DBEditNOME_FANTA->text(), QStringLiteral("MODELO"));
    EXPECT_TRUE(form.DBEditEMAIL_CONT->text().isEmpty()); // the answer's e-mail, even when it has none
    EXPECT_EQ(form.DBEditCNAE->text(), QStringLiteral("4711302"));
    EXPECT_EQ(form.DBEditEND_LOGRAD->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(form.DBEditEND_NUMERO->text(), QStringLiteral("100"));
    EXPECT_EQ(form.DBEditEND_BAIRRO->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(form.DBEditEND_CEP->text(), QStringLiteral("01310-100"));
    // Compared in capitals, because the box may show its own spelling of "RUA".
    EXPECT_EQ(form.DBComboBoxEND_TIPO->currentText().toUpper(), QStringLiteral("RUA"));
    EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("SP"));
    // Checked by id: the answer writes SAO PAULO and the table São Paulo, so the texts would not
    // agree.
    EXPECT_EQ(form.dblCIDADE_SIS->currentData().toInt(), 3550308);
    // One request per click: the second look-up asks again and does not reuse the answer that was
    // not applied.
    EXPECT_EQ(https.requests().size(), 2u);
}

TEST_F(Company, FormRegimeRulesAndStateOfTheCep)
{
    // A new company: neither Simples item chosen, the regime group disabled until "Sim".
    {
        // The company table is empty, so the form opens for a new company. That is when restoring
        // a backup is offered; with a stored company further down, the button is hidden.
        TFormCadEmitente form(tdb.connection());
        form.show();
        EXPECT_TRUE(form.BitBtnRestaurarBackup->isVisible());
        EXPECT_TRUE(form.spdbtnCNPJ_CPF->isVisible());
        EXPECT_FALSE(form.RadioGroupCRT->isEnabled());
        form.RadioSimplesSim->click();
        EXPECT_TRUE(form.RadioGroupCRT->isEnabled());
        // "Sim" enables the group and also chooses "Normal", so a regime is set without another
        // click.
        EXPECT_TRUE(form.RadioCRTNormal->isChecked());

        // Leaving the UF box with a CEP of another state.
        form.DBEditEND_CEP->setText(QStringLiteral("80010-000"));
        form.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
        // The exit step is called directly, so this part does not depend on the window being
        // active.
        form.ComboBoxUFExit();
        EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Estado errado para o CEP: 80010-000")});
        EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("PR"));
        // The city list follows the corrected state: of the three cities only Curitiba belongs to
        // PR.
        EXPECT_EQ(form.dblCIDADE_SIS->count(), 2); // blank + Curitiba
        // CNAE of 6 digits is refused on leaving, 8 pass.
        world->hook->clear();
        form.DBEditCNAE->setText(QStringLiteral("471130"));
        EXPECT_FALSE(form.DBEditCNAEExit());
        EXPECT_EQ(world->hook->texts(),
                  QStringList{QStringLiteral("Este campo deve ser preenchido com 7 dígitos numéricos")});
        // A line edit cuts its text to the maximum length, so the limit is raised to let eight
        // digits in.
        form.DBEditCNAE->setMaxLength(8);
        form.DBEditCNAE->setText(QStringLiteral("47113020"));
        EXPECT_TRUE(form.DBEditCNAEExit());
    }
    // A stored Simples company without EMITENTE_CRT opens with "Excedido" and saves "2".
    DadosEmitente d = completo();
    // Storing the company also writes EMITENTE_CRT, as "1". Emptying the parameters afterwards
    // leaves the stored Simples company without a regime, which is the state to be tested.
    ASSERT_TRUE(GravaEmitente(tdb.connection(), d));
    tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
    // The approximate-tax rates of São Paulo are the loaded ones: the save reloads nothing.
    shared::GravaParametro(tdb.connection(), QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE"),
                           QStringLiteral("24.2.A"), QString());
    // The loaded version is the state followed by the current version: "SP" and "24.2.A" match, so
    // the save has no rates to fetch and adds no second message.
    shared::GravaParametro(tdb.connection(), QStringLiteral("VERSAO_ALIQUOTAS_IBPT"),
                           QStringLiteral("SP24.2.A"), QString());
    world->hook->clear();
    TFormCadEmitente form(tdb.connection());
    form.show();
    EXPECT_FALSE(form.BitBtnRestaurarBackup->isVisible());
    EXPECT_TRUE(form.RadioCRTExcedido->isChecked());
    EXPECT_EQ(form.dblCIDADE_SIS->currentText(), QStringLiteral("São Paulo"));
    // the city shown whole in its box, not cut
    QApplication::processEvents();
    // Measured after the pending events, when the layout has its final widths. The 40 pixels leave
    // room beside the text for the rest of the box.
    EXPECT_GE(form.dblCIDADE_SIS->width(),
              form.dblCIDADE_SIS->fontMetrics().horizontalAdvance(QStringLiteral("São Paulo")) + 40);
    form.BitBtnOKClick();
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The option shown on opening is the one stored: "Excedido" is written as "2", like regime 1
    // in the write test.
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("EMITENTE_CRT")), QStringLiteral("2"));

    // A failed check focuses its control (and its tab).
    world->hook->clear();
    TFormCadEmitente outro(tdb.connection());
    outro.show();
    // Row 17 is Paraná, so this number depends on the order of the states in the grid. The rest of
    // the form comes from the stored company and is valid, which leaves this registration as the
    // one thing to refuse.
    outro.ValueListEditorST->item(17, 1)->setText(QStringLiteral("1234567890"));
    outro.BitBtnOKClick();
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Inscrição Estadual inválida para a UF.\rSubstituição "
                                         "tributária de Paraná.")});
    // The failing field sits on another page, so that page has to be brought to the front before
    // its control can take the focus.
    EXPECT_EQ(outro.PageControl->currentIndex(), 2);
    EXPECT_NE(outro.result(), QDialog::Accepted);
}

// A database fresh from the set-up: the supervisor sets a password, fills the company and reaches the
// main window; the windows are saved as screenshots.
TEST_F(Company, FirstStartEndToEnd)
{
    // A null password is what marks the supervisor as not yet set up; it makes the log-in lead on
    // to choosing one.
    world->setSup("PWD", QString());
    platform::setProgramFolder(tdb.folder());
    TGanchosPrograma ganchos;
    std::vector<int> saidas;
    // Noted and not carried out, because a real exit would end the test program. The list must
    // still be empty at the end.
    ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
    // Without the event loop the call returns once the main window is shown; otherwise it would
    // wait for somebody to close it.
    ganchos.executaLaco = false;
    ganchos.principalCriado = [](TForm_Principal &p) { p.ExibeTermosArquivo = {}; };
    // The checks on the main window run inside the hook. If the hook were not called they would be
    // skipped without a failure, so this flag is tested at the end.
    bool mostrado = false;
    ganchos.principalMostrado = [&mostrado](TForm_Principal &p) {
        mostrado = true;
        EXPECT_TRUE(p.bAcesso);
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(p.Habilitado(QStringLiteral("Cadastros1")));
        EXPECT_TRUE(test::SalvaTela(&p, QStringLiteral("TForm_Principal")));
    };

    // The start-up stops at each modal window until it is answered. The answers must therefore be
    // set up before the program runs, one step per window in the order the windows appear.
    test::RoteiroModal roteiro;
    QStringList usuarios;
    roteiro.passo(QStringLiteral("FormSenha"), [&usuarios](QWidget *w) {
        auto *form = static_cast<TFormSenha *>(w);
        // Collected here and compared after the run: with the employee table empty, the supervisor
        // is the only user on offer.
        for (int i = 0; i < form->dblUsuario->count(); ++i)
            usuarios << form->dblUsuario->itemText(i);
        EXPECT_TRUE(test::SalvaTela(form, QStringLiteral("TFormSenha")));
        form->BitBtnOK->click();
    });
    roteiro.passo(QStringLiteral("FormSenhaAlteracao"), [](QWidget *w) {
        auto *form = static_cast<TFormSenhaAlteracao *>(w);
        // There is no password yet, so the box for the current one is disabled and typing begins
        // in the new one.
        EXPECT_FALSE(form->EditSenhaAtual->isEnabled());
        EXPECT_TRUE(form->EditSenhaNova->hasFocus());
        form->EditSenhaNova->setText(QStringLiteral("MESTRE"));
        // One letter differs on purpose: the first OK must be refused, and the window is expected
        // again in the next step.
        form->EditSenhaRedigite->setText(QStringLiteral("MESTRA"));
        EXPECT_TRUE(test::SalvaTela(form, QStringLiteral("TFormSenhaAlteracao")));
        form->BitBtnOK->click();
    });
    roteiro.passo(QStringLiteral("FormSenhaAlteracao"), [](QWidget *w) {
        auto *form = static_cast<TFormSenhaAlteracao *>(w);
        // Only the second box is filled in again, so the first must have kept "MESTRE" through the
        // refusal.
        form->EditSenhaRedigite->setText(QStringLiteral("MESTRE"));
        form->BitBtnOK->click();
    });
    roteiro.passo(QStringLiteral("FormCadEmitente"), [](QWidget *w) {
        auto *form = static_cast<TFormCadEmitente *>(w);
        EXPECT_TRUE(form->BitBtnRestaurarBackup->isVisible());
        form->DBEditNOME->setText(QStringLiteral("Comércio Exemplo Ltda"));
        form->DBEditCONTATO->setText(QStringLiteral("Ana"));
        form->DBEditEND_CEP->setText(QStringLiteral("01001000"));
        form->DBComboBoxEND_TIPO->setCurrentText(QStringLiteral("Rua"));
        form->DBEditEND_LOGRAD->setText(QStringLiteral("da Sé"));
        form->DBEditEND_NUMERO->setText(QStringLiteral("10"));
        form->DBEditEND_BAIRRO->setText(QStringLiteral("Sé"));
        form->ComboBoxUF->setCurrentText(QStringLiteral("SP"));
        // Setting a text moves no focus, so the exit steps are called by hand, the state's before
        // a city is picked from that state's list.
        form->ComboBoxUFExit();
        form->dblCIDADE_SIS->setCurrentText(QStringLiteral("São Paulo"));
        form->DBEditDDD_COMER->setText(QStringLiteral("11"));
        form->DBEditFONE_COMER->setText(QStringLiteral("33334444"));
        form->DBEditCNPJ->setText(QStringLiteral("11222333000181"));
        form->DBEditCNPJExit();
        form->DBEditINSC_ESTAD->setText(QStringLiteral("110042490114"));
        // Chosen by its id, because the position in the list depends on the rows and their order.
        // Id 1 is the one completo() uses too.
        form->dblRAMO_SIS->setCurrentIndex(form->dblRAMO_SIS->findData(1));
        form->DBEditCNAE->setText(QStringLiteral("4711302"));
        form->RadioSimplesSim->click();
        EXPECT_TRUE(test::SalvaTela(form, QStringLiteral("TFormCadEmitente")));
        form->BitBtnOK->click();
    });
    EXPECT_EQ(ExecutaTavilStore(app(), ganchos), 0);
    // Confirms that the scripted windows were all met; if not, the names of the windows seen help
    // to find where the start-up stopped.
    EXPECT_TRUE(roteiro.concluido()) << roteiro.janelas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(usuarios, QStringList{QStringLiteral("SUPERVISOR")});
    const QStringList textos = world->hook->texts();
    EXPECT_TRUE(textos.contains(
        QStringLiteral("As senhas que você digitou não são iguais. \rRedigite a nova senha nas "
                       "duas caixas.")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Dados gravados com sucesso.")));
    // The password is stored as a PBKDF2 hash with its method in front, not as typed, so it can
    // only be checked through ConfereSenhaUsuario. The supervisor is user 0 there.
    EXPECT_TRUE(world->sup("PWD").startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(shared::ConfereSenhaUsuario(tdb.connection(), 0, QStringLiteral("MESTRE")));
    // "Sim" was clicked and no regime chosen, so this is the preselected "Normal".
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("EMITENTE_CRT")), QStringLiteral("1"));
    // Typed as bare digits and stored with the punctuation.
    EXPECT_EQ(coluna(QStringLiteral("select CNPJ from V_EMITENTE")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(iFuncionarioLogado, 0);
}

TEST_F(Company, AreaCodeBoxesMoveOnAfterTwoKeypadDigits)
{
    TFormCadEmitente form(tdb.connection());
    form.show();
    // The focus moves on only when three things meet: an area-code box, two digits in it and a key
    // of the numeric keypad. Each of the last three cases takes away one of them.
    const struct
    {
        QLineEdit *ddd;
        const char *texto;
        Qt::KeyboardModifiers teclado;
        bool avanca;
    } casos[] = {
        {form.DBEditDDD_COMER, "41", Qt::KeypadModifier, true},
        {form.DBEditDDD_FAX, "11", Qt::KeypadModifier, true},
        {form.DBEditDDD_CELUL, "47", Qt::KeypadModifier, true},
        {form.DBEditDDD_COMER, "4", Qt::KeypadModifier, false},   // one digit: stays
        {form.DBEditDDD_COMER, "41", Qt::NoModifier, false},      // the main keyboard's digit: stays
        {form.DBEditFONE_COMER, "41", Qt::KeypadModifier, false}, // not an area-code box
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ddd->objectName().toStdString() + "/" + c.texto);
        c.ddd->setText(QString::fromLatin1(c.texto));
        c.ddd->setFocus();
        // The form remembers the control that last asked for the focus even while its window is
        // inactive, so there is no need to wait for activation here.
        ASSERT_EQ(form.focusWidget(), c.ddd);
        // Only the release is sent. The text is already in the box, so this shows that the move
        // hangs on letting the key go, whichever digit it was.
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_1, c.teclado, QStringLiteral("1"));
        QCoreApplication::sendEvent(c.ddd, &solta);
        EXPECT_EQ(form.focusWidget() != c.ddd, c.avanca);
        // The release must not type its "1" into the box as well.
        EXPECT_EQ(c.ddd->text(), QString::fromLatin1(c.texto));
    }
}

// The tax-rule service's tab: the stored bracket and regime shown, the Simples option's change clearing
// the bracket, a save refused without one, and the codes written with their descriptions.
TEST_F(Company, BracketTabOfTheTaxRuleService)
{
    ASSERT_TRUE(GravaEmitente(tdb.connection(), completo()));
    shared::GravaParametro(tdb.connection(), QStringLiteral("IMENDES"), QStringLiteral("S"), QString());
    // The codes of the Simples brackets start at 101, so 103 is the third line, row 2. The special
    // regime "A" belongs to the Açougues button.
    shared::GravaParametro(tdb.connection(), QStringLiteral("IMENDES_COD_FAIXA"), QStringLiteral("103"),
                           QString());
    shared::GravaParametro(tdb.connection(), QStringLiteral("IMENDES_REGIME_ESPECIAL"), QStringLiteral("A"),
                           QString());
    int recargas = 0;
    TFormCadEmitente form(tdb.connection());
    // Counts the reloads in place of doing them, so the test needs no rates file.
    form.AtualizaAliquotas = [&recargas] { ++recargas; };
    form.show();
    EXPECT_TRUE(form.PageControl->isTabVisible(3));
    EXPECT_EQ(form.ListBoxFaixas->count(), 6);
    EXPECT_EQ(form.ListBoxFaixas->currentRow(), 2);
    EXPECT_TRUE(form.RadioRegimeAcougues->isChecked());
    // Asks whether the button itself was hidden. Its visibility would also depend on which tab
    // page is in front.
    EXPECT_FALSE(form.RadioRegimeCarnes->isHidden()); // São Paulo
    test::SalvaTela(&form, QStringLiteral("emitente_faixas"));

    // "Não": the two brackets of the other regimes, none selected; saving needs one.
    form.RadioSimplesNao->click();
    // Stops here if the list is wrong, as row 1 is chosen from it below.
    ASSERT_EQ(form.ListBoxFaixas->count(), 2);
    EXPECT_EQ(form.ListBoxFaixas->currentRow(), -1);
    world->hook->clear();
    form.BitBtnOKClick();
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("É necessário selecionar uma faixa de enquadramento.")});
    // A refused save brings the page with the list to the front, and it must not reload the rates.
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabSheetFaixas);
    EXPECT_EQ(recargas, 0);

    // Row 1 of this shorter list is code 99; the Restaurantes button is stored as "S".
    form.ListBoxFaixas->setCurrentRow(1);
    form.RadioRegimeRestaurantes->click();
    world->hook->clear();
    form.BitBtnOKClick();
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("IMENDES_COD_FAIXA")),
              QStringLiteral("99"));
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("IMENDES_REGIME_ESPECIAL")),
              QStringLiteral("S"));
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("EMITENTE_CRT")), QStringLiteral("3"));
    // The description is written along with the value. The query is limited to user 0 because
    // coluna looks at the first row only.
    EXPECT_EQ(
        coluna(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'IMENDES_COD_FAIXA' and "
                              "ID_FUNCIONARIO = 0")),
        QStringLiteral("Código da Faixa de enquadramento no Simples Nacional"));
    EXPECT_EQ(coluna(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = "
                                    "'IMENDES_REGIME_ESPECIAL' and ID_FUNCIONARIO = 0")),
              QStringLiteral("Regime Especial"));

    // Without the service the tab stays hidden and its parameters untouched.
    shared::GravaParametro(tdb.connection(), QStringLiteral("IMENDES"), QStringLiteral("N"), QString());
    TFormCadEmitente semServico(tdb.connection());
    semServico.AtualizaAliquotas = [] {};
    semServico.show();
    EXPECT_FALSE(semServico.PageControl->isTabVisible(3));
    semServico.BitBtnOKClick();
    // The save passes with no bracket asked for, and the 99 of the previous save is still there.
    EXPECT_EQ(semServico.result(), QDialog::Accepted);
    EXPECT_EQ(shared::LeParametro(tdb.connection(), QStringLiteral("IMENDES_COD_FAIXA")),
              QStringLiteral("99"));
}

TEST(EmitenteFaixas, CodesOfTheItemsAndOfTheSpecialRegime)
{
    // The first list runs from 101 to 106, so its sixth item is 106; the other one has 98 and 99.
    EXPECT_EQ(CodigoFaixa(FaixasEnquadramento(true).at(5)), QStringLiteral("106"));
    EXPECT_EQ(CodigoFaixa(FaixasEnquadramento(false).at(0)), QStringLiteral("98"));
    EXPECT_EQ(IndiceFaixa(true, QStringLiteral("101")), 0);
    // A code is looked up only in the list of its own regime. The -1 for "not found" is also the
    // list box's value for no selection.
    EXPECT_EQ(IndiceFaixa(true, QStringLiteral("99")), -1);
    EXPECT_EQ(IndiceFaixa(false, QStringLiteral("99")), 1);
    // Blank and "N" both mean option 0, and an unknown code gives -1, so it does not pass for one
    // of the options.
    const struct
    {
        const char *codigo;
        int opcao;
    } regimes[] = {{"", 0}, {"N", 0}, {"S", 1}, {"A", 2}, {"SP62843", 3}, {"X", -1}};
    for (const auto &r : regimes) {
        EXPECT_EQ(OpcaoRegimeEspecial(QString::fromLatin1(r.codigo)), r.opcao) << r.codigo;
        // Only options above 0 are turned back into a code: 0 stands for two of them, and -1 for
        // none.
        if (r.opcao > 0) {
            EXPECT_EQ(CodigoRegimeEspecial(r.opcao), QString::fromLatin1(r.codigo));
        }
    }
    EXPECT_EQ(CodigoRegimeEspecial(-1), QStringLiteral("N"));
}

// The logo tab: the record-photo frame. A PNG is refused; a chosen JPEG is shown and written; "Limpar foto"
// asks first and then writes null.
TEST_F(Company, LogoIsChosenSavedAsJpegAndCleared)
{
    ASSERT_TRUE(GravaEmitente(tdb.connection(), completo()));
    // An unusual size, so that the picture read back from the database can be recognised by it.
    QImage imagem(114, 58, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(imagem.save(png));
    const QString arquivo = dir.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(imagem.save(arquivo, "JPEG"));

    TFormCadEmitente form(tdb.connection());
    form.AtualizaAliquotas = [] {};
    form.show();
    EXPECT_TRUE(form.Logo().isEmpty());
    EXPECT_FALSE(form.FrFoto1->temFoto());
    // The label is meant for the empty frame, so it must not be hidden as long as there is no
    // picture.
    EXPECT_FALSE(form.FrFoto1->LabelFoto->isHidden());
    // a click on the picture pops its menu up just below it
    QTest::mouseClick(form.FrFoto1->ImageIcone, Qt::LeftButton);
    EXPECT_TRUE(form.FrFoto1->menu->isVisible());
    // An open popup takes the mouse and keyboard, so it is closed before the test goes on.
    form.FrFoto1->menu->hide();
    form.EscolheFoto = [] { return QString(); }; // cancelled: nothing
    form.FrFoto1ProcurarFotoClick();
    EXPECT_TRUE(form.Logo().isEmpty());
    form.EscolheFoto = [&png] { return png; };
    form.FrFoto1ProcurarFotoClick();
    EXPECT_EQ(world->hook->texts().last(),
              QStringLiteral("Somente imagens com formato .JPG e .JPEG são permitidas!"));
    EXPECT_TRUE(form.Logo().isEmpty());
    form.EscolheFoto = [&arquivo] { return arquivo; };
    form.FrFoto1ProcurarFotoClick();
    // These are the two bytes a JPEG file begins with. The test stops here if they are absent,
    // since what follows needs a picture.
    ASSERT_TRUE(form.Logo().startsWith("\xFF\xD8"));
    EXPECT_TRUE(form.FrFoto1->temFoto());
    EXPECT_FALSE(form.FrFoto1->ImageIcone->pixmap().isNull());
    form.BitBtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    {
        platform::db::Query q(tdb.connection(), QStringLiteral("select LOGO from TB_EMITENTE"));
        q.open();
        // Decoding the stored bytes shows that the whole image arrived; its size identifies it
        // without comparing bytes.
        EXPECT_EQ(QImage::fromData(q.field(0).asBytes()).size(), QSize(114, 58));
    }

    TFormCadEmitente outro(tdb.connection());
    outro.AtualizaAliquotas = [] {};
    outro.show();
    EXPECT_FALSE(outro.Logo().isEmpty());
    EXPECT_EQ(outro.FrFoto1->icodigo, 0);
    EXPECT_FALSE(outro.FrFoto1->ImageIcone->pixmap().isNull());
    EXPECT_TRUE(outro.FrFoto1->ImageIcone->toolTip().startsWith(QStringLiteral("Tamanho da imagem: ")));
    // The answer to the next question. "Não" must leave the picture alone, so the removal happens
    // only after the second question, with "Sim".
    world->hook->answers = {platform::AnswerNo};
    outro.FrFoto1LimparfotoClick();
    EXPECT_EQ(world->hook->texts().last(), QStringLiteral("Confirma a remoção da foto ? "));
    EXPECT_FALSE(outro.Logo().isEmpty());
    world->hook->answers = {platform::AnswerYes};
    outro.FrFoto1LimparfotoClick();
    EXPECT_TRUE(outro.Logo().isEmpty());
    // Clearing changes only the form. The column becomes null with this save.
    outro.BitBtnOKClick();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_EMITENTE where LOGO is null")),
              QStringLiteral("1"));
}

// After a save the rates of the company's state are reloaded when they are not the loaded ones: a missing
// rates file says so after the save's message; a failed save reloads nothing.
// Leaving the CEP: a blank one is refused; a known one brings its state and city from the postal-code
// history, leaving the street as typed.
TEST_F(Company, LeavingTheCepTakesStateAndCityFromTheHistory)
{
    // The history is made of customers' addresses, so one with the CEP is added. Its street
    // differs from the one typed below, which shows whether the typed street survives.
    platform::db::Query(
        tdb.connection(),
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, END_CEP, END_LOGRAD, ID_CIDADE) "
                       "values (9001, 'CEP CONHECIDO', '80010-100', 'Rua XV', %1)")
            .arg(kCuritiba))
        .execute();
    TFormCadEmitente form(tdb.connection());
    form.show();
    form.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
    form.ComboBoxUFExit();
    form.DBEditEND_LOGRAD->setText(QStringLiteral("Rua das Flores"));

    world->hook->clear();
    form.DBEditEND_CEP->clear();
    form.DBEditEND_CEPExit();
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Campo CEP deve ser preenchido.")});
    // A blank CEP is refused without touching the state already chosen.
    EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("SP"));

    world->hook->clear();
    form.DBEditEND_CEP->setText(QStringLiteral("80010-100"));
    form.DBEditEND_CEPExit();
    EXPECT_TRUE(world->hook->texts().isEmpty());
    EXPECT_EQ(form.ComboBoxUF->currentText(), QStringLiteral("PR"));
    EXPECT_EQ(form.dblCIDADE_SIS->currentText(), QStringLiteral("Curitiba"));
    EXPECT_EQ(form.DBEditEND_LOGRAD->text(), QStringLiteral("Rua das Flores"));

    // A CEP the history does not know changes nothing.
    form.DBEditEND_CEP->setText(QStringLiteral("01001-001"));
    form.DBEditEND_CEPExit();
    // The new CEP is not in the history, so the city found before stays.
    EXPECT_EQ(form.dblCIDADE_SIS->currentText(), QStringLiteral("Curitiba"));
    // The fixture does not empty the customer table, so the row is removed here. The checks above
    // do not stop the test when they fail, so this line is reached in any case.
    platform::db::Query(tdb.connection(), QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 9001"))
        .execute();
}

TEST_F(Company, SaveReloadsTheApproximateTaxRatesOfTheState)
{
    ASSERT_TRUE(GravaEmitente(tdb.connection(), completo()));
    shared::GravaParametro(tdb.connection(), QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE"),
                           QStringLiteral("24.2.A"), QString());
    // The loaded rates are those of PR, while the company is in SP: "PR24.2.A" is not "SP24.2.A",
    // so the save has to reload. AtualizaAliquotas is left as it is, so the real reload runs.
    shared::GravaParametro(tdb.connection(), QStringLiteral("VERSAO_ALIQUOTAS_IBPT"),
                           QStringLiteral("PR24.2.A"), QString());
    world->hook->clear();
    TFormCadEmitente form(tdb.connection());
    form.show();
    form.BitBtnOKClick();
    const QStringList textos = world->hook->texts();
    // The two texts are read by index below, so the test must stop if there are fewer.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QStringLiteral("Dados gravados com sucesso."));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("aliquotas_SP.txt"))) << textos[1].toStdString();
    // The company is already stored when the reload fails, so the window still closes as accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);

    int recargas = 0;
    TFormCadEmitente invalido(tdb.connection());
    invalido.AtualizaAliquotas = [&recargas] { ++recargas; };
    invalido.show();
    // Without a name the save is refused at its checks, so the reload must not be reached.
    invalido.DBEditNOME->clear();
    invalido.BitBtnOKClick();
    EXPECT_EQ(recargas, 0);
}
