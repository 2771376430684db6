/*
 * Drives the customer form and its dialogs as a user would and checks widgets, messages and stored
 * rows. Tests put the customer's id in Tag (0 for a new one) before show(), act through clicks,
 * keys or handlers, and then query the database or reopen the customer in another form. Dialogs
 * never run modally here: executaDialogo is replaced, either by the queue that roteiriza()
 * installs or by a handler of the test. Messages collect in hook, and questions and passwords in
 * interacao. Process-wide state, such as registered windows, parameters and the current module, is
 * put back by the tests that change it.
 */
#include "customers_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/prices/cashback_programmes.h"
#include "backoffice/registrations/prices/price_table_registration.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "fiscal/consultas/fsc_cep.h"
#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"
#include "shared/persistence/sharing/multi_config.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/credit_relay.h"
#include "shared/routines/finance/ui/cashback_historico_form.h"
#include "shared/routines/finance/ui/credito_cliente_form.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/photo_frame.h"
#include "shared/spc/ui/consulta_spc_form.h"
#include "standins/https_standin.h"
#include "support/recording_desktop_launcher.h"
#include "support/widget_overlaps.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Fixture for widget tests: the customer data of CustomersTest plus helpers to find widgets,
// choose in lists and script the dialogs a form opens.
class CustomerFormsTest : public CustomersTest
{
protected:
    void SetUp() override
    {
        // Qt allows no widget before the application object exists, so this precedes everything
        // else.
        formsApp();
        CustomersTest::SetUp();
    }

    // Finds a descendant by object name, at whatever depth. A wrong name is recorded as a failure
    // and null is returned; EXPECT is used because the ASSERT macros need a function that returns
    // void.
    template <typename W> static W *filho(QWidget &pai, const char *nome)
    {
        auto *w = pai.findChild<W *>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    static void escolhe(QComboBox *combo, const QString &texto)
    {
        // A text that is not in the list gives index -1, which clears the selection instead of
        // failing here; the checks that follow in the test then show it.
        combo->setCurrentIndex(combo->findText(texto));
        // Qt emits activated() only for a choice made by the user, so setCurrentIndex alone would
        // not reach handlers connected to that signal.
        Q_EMIT combo->activated(combo->currentIndex());
    }

    // The postal-code service's answer for 01310-100: one address.
    static HttpsStandIn::Answer enderecoDaPaulista(const ReceivedRequest &)
    {
        HttpsStandIn::Answer a;
        a.contentType = "application/xml; charset=utf-8";
        a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos><endereco><cep>01310-100</cep>"
                 "<logradouro>Avenida Paulista</logradouro><bairro>Bela Vista</bairro><localidade>São Paulo"
                 "</localidade><uf>SP</uf><ibge>3550308</ibge></endereco></enderecos></xmlcep>";
        return a;
    }

    // Fills the dialogs the form opens, in order, and accepts them.
    std::vector<std::function<void(QDialog &)>> dialogos;

    // Connects a form to the scripted answers in interacao and to the dialog queue. Each dialog
    // the form opens takes the next entry of dialogos.
    void roteiriza(TFormCadClientes &form)
    {
        form.interacao = &interacao;
        form.executaDialogo = [this](QDialog &d) {
            // A dialog for which nothing was queued is cancelled at once, so an unexpected one
            // cannot block the test.
            if (dialogos.empty())
                return int(QDialog::Rejected);
            // Copied out and removed before it runs: erasing destroys the queued function, and a
            // script that leads to another dialog must find the next entry at the front.
            auto preenche = dialogos.front();
            dialogos.erase(dialogos.begin());
            preenche(d);
            // No event loop runs for the dialog. The result is whatever the script left by calling
            // the dialog's own confirm or cancel handler.
            return d.result();
        };
    }
};

TEST_F(CustomerFormsTest, NovoClienteComCobrancaEDuasEntregasReabreIgual)
{
    int id = 0;
    {
        // The form lives in this inner scope, so it is gone before the customer is reopened and
        // everything checked afterwards comes from the database.
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = 0;
        form.show();
        EXPECT_EQ(form.windowTitle(), "Cadastro de Clientes");
        EXPECT_FALSE(form.cbAtivo->isEnabled());
        EXPECT_EQ(form.ComboBoxUF->currentText(), "SP"); // the store's municipality
        form.EditCNPJ->setText("52998224725");
        // setText moves no focus, so the exit handler is called by hand. It adds the punctuation
        // to the eleven digits and, as they form a CPF, shows the person's panel.
        form.EditCNPJExit();
        EXPECT_EQ(form.EditCNPJ->text(), kCpf);
        EXPECT_FALSE(form.PanelPF->isHidden());
        EXPECT_TRUE(form.PanelPJ->isHidden());
        form.KvDBEditNOMEPF->setText("MARIA DA SILVA");
        form.KvDBEditLogradouro->setText("Paulista");
        form.KvDBEditCEP->setText("01310-100");
        escolhe(form.dblCIDADE_SIS, "São Paulo");
        // Billing address.
        form.KvDBEditCEPCobr->setText("13015-100");
        // Likewise textEdited() is emitted only for typing; the form listens to it for the billing
        // CEP, so the test raises it after setText.
        Q_EMIT form.KvDBEditCEPCobr->textEdited(form.KvDBEditCEPCobr->text());
        form.KvDBEditLogradCobr->setText("Barão de Jaguara");
        escolhe(form.ComboBoxUFCobr, "SP");
        escolhe(form.dblCIDADE_SIS_COBR, "Campinas");
        // Two delivery addresses through the dialog.
        for (const auto &[cep, rua, uf, cidade] :
             {std::tuple{"01001000", "da Sé", "SP", "São Paulo"},
              std::tuple{"20040002", "da Assembleia", "RJ", "Rio de Janeiro"}}) {
            // Everything is captured by value because the script is stored in the fixture's queue,
            // beyond the reach of the loop's variables. It runs when the button below opens the
            // dialog.
            dialogos.push_back([=, this](QDialog &d) {
                auto &e = dynamic_cast<TfrmCadEndCompl &>(d);
                e.show();
                QTest::keyClicks(e.edCEP, QLatin1String(cep));
                // Leaving the CEP selects the state from its range: 01001-000 gives SP and
                // 20040-002 gives RJ, which the next check confirms before the municipality is
                // chosen.
                e.edCEPExit();
                EXPECT_EQ(e.cbUF->currentText(), QLatin1String(uf));
                e.edLogr->setText(QString::fromUtf8(rua));
                e.cbMun->setCurrentIndex(e.cbMun->findText(QString::fromUtf8(cidade)));
                e.btngravarClick();
            });
            form.btnIncluirAdicionaisClick();
        }
        EXPECT_EQ(form.dbgEndAdicionais->rowCount(), 2);
        EXPECT_EQ(form.dbgEndAdicionais->item(0, 0)->text(), "01001-000");
        dialogos.push_back([](QDialog &d) {
            auto &r = dynamic_cast<TFCadclientesReferencia &>(d);
            r.maskEditNome->setText("JOSÉ");
            r.MaskEditDDD->setText("11");
            r.MaskEditFone->setText("99999-0000");
            r.btngravarClick();
        });
        form.btnReferenciaIncluirClick();
        form.BitBtnOK->click();
        EXPECT_TRUE(form.bGravou) << hook->texts().join(" | ").toStdString();
        // A save that creates the customer ends the form with 1; saving the existing one again, at
        // the end of this test, ends it with 2.
        EXPECT_EQ(form.result(), 1);
        id = form.CDSCLIENTE.inteiro("ID_CLIENTE");
        EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
    }
    ASSERT_GT(id, 0);
    EXPECT_EQ(le(QStringLiteral("select CPF from TB_CLI_PF where ID_CLIENTE = %1").arg(id)), kCpf);
    // Billing and delivery addresses share one table and differ by ID_TIPOEND: one row of type 1
    // and two of type 2 make the total of 3 checked at the end.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1 and ID_TIPOEND = 1")
                  .arg(id)),
        1);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1 and ID_TIPOEND = 2")
                  .arg(id)),
        2);

    TFormCadClientes reaberto(conexao());
    roteiriza(reaberto);
    reaberto.Tag = id;
    reaberto.show();
    EXPECT_EQ(reaberto.EditCNPJ->text(), kCpf);
    EXPECT_TRUE(reaberto.EditCNPJ->isReadOnly());
    EXPECT_EQ(reaberto.KvDBEditNOMEPF->text(), "MARIA DA SILVA");
    EXPECT_EQ(reaberto.dblCIDADE_SIS->currentText(), "São Paulo");
    EXPECT_EQ(reaberto.KvDBEditLogradCobr->text(), "Barão de Jaguara");
    EXPECT_EQ(reaberto.dblCIDADE_SIS_COBR->currentText(), "Campinas");
    ASSERT_EQ(reaberto.dbgEndAdicionais->rowCount(), 2);
    EXPECT_EQ(reaberto.dbgEndAdicionais->item(1, 4)->text(), "Rio de Janeiro");
    EXPECT_EQ(reaberto.DBGridReferencias->rowCount(), 1);
    const char *paginas[] = {"Cadastro", "DadosAdicionais", "Referencias", "EnderecosAdicionais"};
    // The first four tabs in their fixed order; the names above only label the screenshots.
    for (int i = 0; i < 4; ++i) {
        reaberto.PageControlClientes->setCurrentIndex(i);
        saveScreenshot(&reaberto, QStringLiteral("TFormCadClientes_%1").arg(QLatin1String(paginas[i])));
    }
    // Saving it again with nothing changed keeps the rows (no doubled addresses).
    reaberto.BitBtnOK->click();
    EXPECT_TRUE(reaberto.bGravou);
    EXPECT_EQ(reaberto.result(), 2);
    // Still one billing and two delivery rows. A save that inserted the loaded addresses again
    // would show 6.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1").arg(id)), 3);
}

// "Copiar dados através do site dos Correios": the postal-code dialog on the typed CEP fills the address of a
// new customer; for a saved one it asks first, and No leaves the address as it was.
TEST_F(CustomerFormsTest, CopiarDadosDosCorreiosPreencheOEnderecoDoCep)
{
    HttpsStandIn https;
    https.setHandler(enderecoDaPaulista);
    QTemporaryDir dir;
    QString cepPedido;
    // Queued twice in this test. It refers to the locals by reference, which holds because each
    // click runs it while they are alive.
    const auto usaOPrimeiro = [&](QDialog &d) {
        auto &cep = dynamic_cast<TFCEP_Pesquisa &>(d);
        cepPedido = cep.edCEP->text();
        // The settings file, the service address and the CA file must be in place before show():
        // showing the dialog already performs the search, and the grid is read right after it.
        cep.arquivoConfig = dir.filePath("config.ini");
        cep.componente().URLViaCEP = https.baseUrl() + "/ws/";
        cep.componente().ArquivoCAs = https.caBundle();
        cep.show();
        // ASSERT leaves only this function. The dialog would then stay unaccepted and the form
        // would copy nothing.
        ASSERT_EQ(cep.sgEndereco->rowCount(), 1) << cep.memResposta->toPlainText().toStdString();
        cep.sgEndereco->setCurrentCell(0, 1);
        cep.btnUtilizarClick();
    };
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    // nothing typed: nothing opens
    form.SpeedButton1->click();
    EXPECT_TRUE(cepPedido.isEmpty());
    form.KvDBEditCEP->setText("01310-100");
    form.KvDBEditNumero->setText("99");
    dialogos.push_back(usaOPrimeiro);
    form.SpeedButton1->click();
    EXPECT_EQ(cepPedido, "01310-100");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    // The service answers "Avenida Paulista", but the street field receives only "Paulista": the
    // kind of street is split from the name.
    EXPECT_EQ(form.KvDBEditLogradouro->text(), "Paulista");
    EXPECT_EQ(form.KvDBEditBairro->text(), "Bela Vista");
    // The number 99 belonged to the address being replaced, so copying a new street empties it.
    EXPECT_EQ(form.KvDBEditNumero->text(), "");
    EXPECT_EQ(form.ComboBoxUF->currentText(), "SP");
    // The list carries the municipality's IBGE code as its data, which ties the choice to the code
    // in the answer and not just to a name.
    EXPECT_EQ(form.dblCIDADE_SIS->currentData().toInt(), 3550308);
    EXPECT_EQ(filho<QToolButton>(form, "SpeedButton1")->toolTip(),
              "Copiar dados através do site dos Correios");

    // a saved customer: asked, and No keeps the address
    form.Tag = 7;
    form.KvDBEditLogradouro->setText("Rua Antiga");
    hook->answers = {platform::AnswerNo};
    dialogos.push_back(usaOPrimeiro);
    form.SpeedButton1->click();
    EXPECT_EQ(hook->texts(), QStringList{"Substituir o endereço atual?"});
    EXPECT_EQ(form.KvDBEditLogradouro->text(), "Rua Antiga");
}

// The postal-code search shows an empty code as blanks around its hyphen, as every CEP edit does.
TEST_F(CustomerFormsTest, PesquisaDeCepMostraOCodigoVazioEmBranco)
{
    // displayText() shows the mask as the user sees it: five blanks, the hyphen and three blanks.
    // Digits set without a hyphen fall into place around it.
    TFCEP_Pesquisa cep(nullptr);
    EXPECT_EQ(cep.edCEP->displayText(), "     -   ");
    cep.edCEP->setText("01310100");
    EXPECT_EQ(cep.edCEP->displayText(), "01310-100");
}

// A search that fails before asking the service (no CEP typed) adds its message to the log of the last
// exchange, and the grid keeps the addresses found.
TEST_F(CustomerFormsTest, PesquisaDeCepSemCepAcrescentaOErroAoRegistro)
{
    HttpsStandIn https;
    https.setHandler(enderecoDaPaulista);
    QTemporaryDir dir;
    TFCEP_Pesquisa cep(nullptr);
    cep.arquivoConfig = dir.filePath("config.ini");
    cep.componente().URLViaCEP = https.baseUrl() + "/ws/";
    cep.componente().ArquivoCAs = https.caBundle();
    cep.edCEP->setText("01310100");
    cep.btnPesquisarClick();
    ASSERT_EQ(cep.sgEndereco->rowCount(), 1) << cep.memResposta->toPlainText().toStdString();
    // The first search left its exchange in the log and one address in the grid. Emptying the CEP
    // makes the second one stop before any request.
    cep.edCEP->clear();
    cep.btnPesquisarClick();
    // The first line still belongs to the first search and the last one to the second, which shows
    // that the log is extended, not replaced.
    const QStringList linhas = cep.memResposta->toPlainText().split(u'\n');
    EXPECT_EQ(linhas.first(), "Efetuando consulta HTTP em:");
    EXPECT_EQ(linhas.last(), "CEP é obrigatório e deve ser informado!");
    EXPECT_EQ(cep.sgEndereco->rowCount(), 1);
}

// The CEP's row with its two side buttons: the form fits the store's screen, nothing drawn over anything.
TEST_F(CustomerFormsTest, OCadastroCabeNaTelaSemSobreposicoes)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    // Pending layout events must be handled first, otherwise the geometry compared below would not
    // be the final one.
    QApplication::processEvents();
    ASSERT_TRUE(form.SpeedButton1->isVisible());
    // An empty list means that no pair of widgets overlaps; on failure the list itself shows the
    // offenders.
    EXPECT_EQ(SobreposicoesJanela(&form), QStringList());
}

// The pages come in the order a store knows them: the prescriptions before the objects under contract.
TEST_F(CustomerFormsTest, PaginasNaOrdemDoCadastro)
{
    TFormCadClientes form(conexao());
    QStringList paginas;
    // count() and tabText() include hidden tabs, so "Objetos" appears in the list although a new
    // customer does not show that page.
    for (int i = 0; i < form.PageControlClientes->count(); ++i)
        paginas << form.PageControlClientes->tabText(i);
    EXPECT_EQ(paginas, (QStringList{"Cadastro", "Dados adicionais", "Referências", "Endereços adicionais",
                                    "Contatos", "Receitas", "Objetos"}));
}

// Tab goes from field to field: the side buttons of CNPJ/CPF (the registry look-ups) are for the mouse,
// so a space typed after Tab never starts an online query.
TEST_F(CustomerFormsTest, TabPassaPelosBotoesDeConsultaSemParar)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    // Qt reports no focus widget unless a window is active, so tests that follow the keyboard
    // focus activate the form first.
    QApplication::setActiveWindow(&form);
    form.EditCNPJ->setFocus();
    QStringList visitados;
    for (int i = 0; i < 6; ++i) {
        // Each Tab goes to whichever widget holds the focus at that moment, so the list records
        // the path as a user would walk it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitados << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    for (const char *botao : {"spdbtnCNPJ_CPF", "SpeedButtonCNPJ", "sbVerikon"}) {
        EXPECT_FALSE(visitados.contains(QLatin1String(botao))) << visitados.join(u',').toStdString();
        EXPECT_EQ(filho<QToolButton>(form, botao)->focusPolicy(), Qt::NoFocus);
    }
    // RG comes directly after the document: the three buttons between them take no focus at all.
    EXPECT_EQ(visitados.first(), QStringLiteral("KvDBEditRG")) << visitados.join(u',').toStdString();
}

TEST_F(CustomerFormsTest, ProximoGravaSemMensagemEMostraOProximoDaLista)
{
    std::vector<int> ids;
    for (const char *nome : {"ANA", "BETO", "CAIO"}) {
        TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
        c.define("NOME", nome);
        ids.push_back(GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id);
    }
    platform::dataset::ClientDataSet lista;
    lista.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    lista.createDataSet();
    lista.loadRows({{QVariant(ids[0])}, {QVariant(ids[1])}, {QVariant(ids[2])}});
    // Record numbers start at 1, so this is BETO, the customer opened through Tag below: one
    // neighbour on each side, ANA before and CAIO after.
    lista.setRecNo(2);
    // A process-wide value that must read CLIENTES for the form to move along the list; the test
    // empties it again at the end.
    shared::ModuloAtual = QStringLiteral("CLIENTES");
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = ids[1];
    form.CDSBROWSE_CLIENTE = &lista;
    form.show();
    ASSERT_TRUE(form.BitBtnProximo->isEnabled());
    form.KvDBEditNOMEPF->setText("BETO SOUZA");
    form.BitBtnProximo->click();
    EXPECT_TRUE(form.bGravou);
    // Moving on saves the changed name without the usual success message, and the form stays open
    // showing the next customer.
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(form.isHidden());
    EXPECT_EQ(form.KvDBEditNOMEPF->text(), "CAIO");
    // The focus stays on the button just used, so pressing it again keeps moving in the same
    // direction.
    EXPECT_EQ(form.focusWidget(), form.BitBtnProximo);
    EXPECT_EQ(le(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = %1").arg(ids[1])),
              "BETO SOUZA");
    // Going back loads BETO from the database again, now under the name saved on the way forward.
    form.BitBtnAnterior->click();
    EXPECT_EQ(form.KvDBEditNOMEPF->text(), "BETO SOUZA");
    EXPECT_EQ(form.focusWidget(), form.BitBtnAnterior);
    // Opened while another module's browse is the current one, or for a new customer, the form does not
    // move along the list.
    for (const auto &[modulo, tag] : {std::pair{"PRODUTOS", ids[1]}, std::pair{"CLIENTES", 0}}) {
        shared::ModuloAtual = QLatin1String(modulo);
        TFormCadClientes outro(conexao());
        outro.Tag = tag;
        outro.CDSBROWSE_CLIENTE = &lista;
        outro.show();
        EXPECT_FALSE(outro.BitBtnProximo->isEnabled()) << modulo << tag;
        EXPECT_FALSE(outro.BitBtnAnterior->isEnabled()) << modulo << tag;
    }
    shared::ModuloAtual.clear();
}

TEST_F(CustomerFormsTest, EmailsECpfDoConjugeConferidosAoSairComOFocoDeVolta)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    // Focuses the field and leaves it with Tab, which triggers the check made on exit.
    const auto sai = [](QWidget *campo) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    // A null message marks a text that must be accepted. An empty e-mail is one of those, and the
    // NFe field names itself at the end of its warning.
    const struct
    {
        const char *nome, *texto, *mensagem;
    } emails[] = {
        {"KvDBEditEmail", "joao@", "O e-mail \"joao@\" é inválido."},
        {"KvDBEditEmailAdic", "joao.com", "O e-mail \"joao.com\" é inválido."},
        {"KvDBEditEmailNFE", "nfe@@loja.com", "O e-mail \"nfe@@loja.com\" é inválido. Campo: e-mail p/ NFe"},
        {"KvDBEditEmail", "joao@loja.com.br", nullptr},
        {"KvDBEditEmailNFE", "", nullptr}};
    for (const auto &e : emails) {
        hook->clear();
        auto *campo = filho<QLineEdit>(form, e.nome);
        campo->setText(QString::fromUtf8(e.texto));
        sai(campo);
        if (e.mensagem) {
            ASSERT_EQ(hook->entries().size(), 1u) << e.texto;
            EXPECT_EQ(hook->entries().front().text, QString::fromUtf8(e.mensagem));
            EXPECT_EQ(hook->entries().front().kind, platform::MessageKind::Warning);
            // A refused e-mail keeps both its text and the focus, so the user corrects it where it
            // was typed.
            EXPECT_EQ(QApplication::focusWidget(), campo) << e.texto;
            EXPECT_EQ(campo->text(), QString::fromUtf8(e.texto));
            // Emptied because the focus is still here: moving to the next field of the table would
            // otherwise raise this warning again.
            campo->clear();
        } else {
            EXPECT_TRUE(hook->texts().isEmpty()) << e.texto;
            EXPECT_NE(QApplication::focusWidget(), campo) << e.texto;
        }
    }
    // Leaving one refused e-mail for another refused one stops at the first.
    hook->clear();
    form.KvDBEditEmail->setText("a@");
    form.KvDBEditEmailAdic->setText("b@");
    form.KvDBEditEmail->setFocus();
    // Moving to the second field triggers the check of the first, which calls the focus back. That
    // forced exit from the second must not add a warning of its own, hence the single message.
    form.KvDBEditEmailAdic->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{"O e-mail \"a@\" é inválido."});
    EXPECT_EQ(QApplication::focusWidget(), form.KvDBEditEmail);
    // Both fields are left acceptable, as they would otherwise interfere with the focus moves and
    // the save further down.
    form.KvDBEditEmail->setText("joao@loja.com.br");
    form.KvDBEditEmailAdic->clear();

    // The spouse's CPF is typed into its mask and checked on leaving.
    auto *cpf = filho<QLineEdit>(form, "KvDBEditCPF_CONJU");
    form.PageControlClientes->setCurrentWidget(form.TabSheetAdicionais);
    hook->clear();
    cpf->setFocus();
    // In a masked edit the typed digits land at the cursor, so it is moved to the start first.
    cpf->home(false);
    // The digits 123.456.789 call for the check digits 09, so 00 is refused. Further down
    // 529.982.247 with 25 is accepted.
    QTest::keyClicks(cpf, "12345678900");
    EXPECT_EQ(cpf->text(), "123.456.789-00");
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_EQ(hook->texts(), QStringList{"CPF inválido."});
    EXPECT_EQ(QApplication::focusWidget(), cpf);
    hook->clear();
    cpf->clear();
    cpf->home(false);
    QTest::keyClicks(cpf, "52998224725");
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), cpf);

    // Saved with its punctuation; emptied, the empty mask leaves no CPF behind.
    form.EditCNPJ->setText("52998224725");
    form.EditCNPJExit();
    form.KvDBEditNOMEPF->setText("JOAO CASADO");
    form.KvDBEditLogradouro->setText("Paulista");
    escolhe(form.dblCIDADE_SIS, "São Paulo");
    form.BitBtnOK->click();
    ASSERT_TRUE(form.bGravou) << hook->texts().join('|').toStdString();
    const int id = form.icliente;
    EXPECT_EQ(le(QStringLiteral("select CPF_CONJU from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = %1").arg(id)),
              kCpf);
    TFormCadClientes outro(conexao());
    roteiriza(outro);
    outro.Tag = id;
    outro.show();
    auto *cpfOutro = filho<QLineEdit>(outro, "KvDBEditCPF_CONJU");
    EXPECT_EQ(cpfOutro->text(), kCpf);
    cpfOutro->clear();
    outro.BitBtnOK->click();
    ASSERT_TRUE(outro.bGravou);
    // Null and an empty text both satisfy this query. What it rules out is the punctuation of the
    // empty mask being stored as if it were a CPF.
    EXPECT_EQ(
        le(QStringLiteral("select coalesce(CPF_CONJU, '') from TB_CLI_PF_ADICIONAIS where ID_CLIENTE = %1")
               .arg(id)),
        "");
}

TEST_F(CustomerFormsTest, TabelaDePrecoDoClienteLembraDeLigarOParametroDepoisDeGravar)
{
    TTabelaPrecoCadastro tabela;
    tabela.DESCRICAO = QStringLiteral("ATACADO");
    tabela.VL_OPERACAO = platform::Currency::fromDouble(5);
    const int idTabela = GravaTabelaPreco(conexao(), tabela);
    ASSERT_GT(idTabela, 0);
    // Creates a customer (tag 0) or edits a saved one with the chosen price table, saves and
    // returns the id. Only a new customer needs the required fields filled in; an empty table name
    // selects no table.
    const auto grava = [this](int tag, const QString &tabelaEscolhida) {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = tag;
        form.show();
        if (tag == 0) {
            form.KvDBEditNOMEPF->setText("LOJA DO ZE");
            form.KvDBEditLogradouro->setText("Paulista");
            escolhe(form.dblCIDADE_SIS, "São Paulo");
        }
        form.dblTabelaPreco->setCurrentIndex(form.dblTabelaPreco->findText(tabelaEscolhida));
        form.BitBtnOK->click();
        EXPECT_TRUE(form.bGravou);
        return form.icliente;
    };
    hook->clear();
    const int id = grava(0, QStringLiteral("ATACADO"));
    const QStringList textos = hook->texts();
    ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.at(0).startsWith(QStringLiteral("Atenção!\r\nAtive o parâmetro ")));
    // At the reminder no write transaction is counted: the message waits for the user, and an open
    // transaction would last as long as that wait.
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("Ative o parâmetro")), 0);
    EXPECT_EQ(textos.at(1), "Dados gravados com sucesso.");
    // Without a price table nothing is recalled.
    hook->clear();
    grava(id, QString());
    EXPECT_EQ(hook->texts(), QStringList{"Dados gravados com sucesso."});
    EXPECT_TRUE(ExcluiTabelaPreco(conexao(), idTabela));
}

TEST_F(CustomerFormsTest, CepForaDoEstadoAvisadoAoAbrirECepDeCobrancaInvalidoRetemOFoco)
{
    // Stored before the state's postal ranges were checked: a Rio CEP on a São Paulo municipality.
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    // GravaCliente is called directly, without the form, which lets the test store a CEP and a
    // municipality of different states.
    c.define("NOME", "RUI");
    c.define("END_CEP", "20040-002");
    c.define("ID_CIDADE", 3550308);
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    ASSERT_GT(id, 0);
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    EXPECT_EQ(hook->texts(), QStringList{"Estado errado para o CEP do endereço principal: 20040-002."});
    // The warning changes nothing: the state shown is that of the municipality, not the RJ that
    // the CEP points to.
    EXPECT_EQ(form.ComboBoxUF->currentText(), "SP");

    hook->clear();
    QApplication::setActiveWindow(&form);
    form.PageControlClientes->setCurrentWidget(form.TabSheetEndAdicionais);
    form.KvDBEditCEPCobr->setFocus();
    form.KvDBEditCEPCobr->home(false);
    // Five of the eight digits: an incomplete CEP, refused on leaving with the focus kept in the
    // field.
    QTest::keyClicks(form.KvDBEditCEPCobr, "12345");
    QTest::keyClick(form.KvDBEditCEPCobr, Qt::Key_Tab);
    // value(0) gives an empty text when there is no message, so the check fails cleanly instead of
    // reading outside the list.
    EXPECT_EQ(hook->texts().value(0), "CEP inválido.") << hook->texts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form.KvDBEditCEPCobr);

    // A new customer's incomplete main CEP is refused on leaving too.
    hook->clear();
    TFormCadClientes novo(conexao());
    roteiriza(novo);
    novo.Tag = 0;
    novo.show();
    QApplication::setActiveWindow(&novo);
    novo.KvDBEditCEP->setFocus();
    // The CEP is emptied with keys, as a user would do it; the cursor then returns to the start so
    // that the digits fill the mask from its first position.
    novo.KvDBEditCEP->selectAll();
    QTest::keyClick(novo.KvDBEditCEP, Qt::Key_Delete);
    novo.KvDBEditCEP->home(false);
    QTest::keyClicks(novo.KvDBEditCEP, "12345");
    QTest::keyClick(novo.KvDBEditCEP, Qt::Key_Tab);
    EXPECT_EQ(hook->texts(), QStringList{"CEP inválido."});
}

// The billing state is checked against the billing CEP when chosen, and the billing "Excluir" acts only on a
// billing row: one typed in the form or one loaded with the customer.
TEST_F(CustomerFormsTest, EstadoDeCobrancaConferidoComOCepEExcluirSoComEnderecoDeCobranca)
{
    int id = 0;
    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = 0;
        form.show();
        // Without a billing address there is nothing to delete. Typing the billing CEP creates the
        // row, and that enables the button.
        EXPECT_FALSE(form.BitBtnEnderecoCobr_Excluir->isEnabled());
        form.KvDBEditNOMEPF->setText("ANA COBRANCA");
        form.KvDBEditLogradouro->setText("Paulista");
        form.KvDBEditCEP->setText("01310-100");
        escolhe(form.dblCIDADE_SIS, "São Paulo");
        form.KvDBEditCEPCobr->setText("01310-100");
        Q_EMIT form.KvDBEditCEPCobr->textEdited(form.KvDBEditCEPCobr->text());
        EXPECT_TRUE(form.BitBtnEnderecoCobr_Excluir->isEnabled());
        form.KvDBEditLogradCobr->setText("Augusta");
        hook->clear();
        // 01310-100 lies in São Paulo, so RJ is contradicted by the CEP. The form warns but leaves
        // the user's choice in place.
        escolhe(form.ComboBoxUFCobr, "RJ");
        EXPECT_EQ(hook->texts(), QStringList{"Estado errado para o CEP do endereço de cobrança: 01310-100."});
        EXPECT_EQ(form.ComboBoxUFCobr->currentText(), "RJ");
        hook->clear();
        escolhe(form.ComboBoxUFCobr, "SP");
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
        // The municipality comes after the state, since the list it is chosen from belongs to that
        // state.
        escolhe(form.dblCIDADE_SIS_COBR, "São Paulo");
        form.BitBtnOK->click();
        ASSERT_TRUE(form.bGravou);
        id = form.icliente;
    }
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    EXPECT_EQ(form.KvDBEditLogradCobr->text(), "Augusta");
    // The button is enabled again in a fresh form where nothing was typed: the row loaded with the
    // customer is enough.
    EXPECT_TRUE(form.BitBtnEnderecoCobr_Excluir->isEnabled());
}

// A billing CEP equal to the main one copies the main address with its state, even a CEP that names no
// state: the billing municipality is the main one.
TEST_F(CustomerFormsTest, CepDeCobrancaIgualAoPrincipalCopiaOEstadoEOMunicipio)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    // The main address is completed before the billing CEP is typed, as it is the source of the
    // copy made on leaving that field.
    form.KvDBEditLogradouro->setText("Rua do Garimpo");
    form.KvDBEditCEP->setText("78950-000");
    escolhe(form.ComboBoxUF, "SP");
    escolhe(form.dblCIDADE_SIS, "São Paulo");
    ASSERT_EQ(form.dblCIDADE_SIS->currentText(), "São Paulo");
    hook->clear();
    form.PageControlClientes->setCurrentWidget(form.TabSheetEndAdicionais);
    form.KvDBEditCEPCobr->setFocus();
    form.KvDBEditCEPCobr->home(false);
    QTest::keyClicks(form.KvDBEditCEPCobr, "78950000");
    QTest::keyClick(form.KvDBEditCEPCobr, Qt::Key_Tab);
    // The warning does not stop the copy: the same CEP is reported as invalid, and the street,
    // state and municipality still arrive from the main address.
    EXPECT_EQ(hook->texts().value(0), "CEP inválido.") << hook->texts().join('|').toStdString();
    EXPECT_EQ(form.KvDBEditLogradCobr->text(), "Rua do Garimpo");
    EXPECT_EQ(form.ComboBoxUFCobr->currentText(), "SP");
    EXPECT_EQ(form.dblCIDADE_SIS_COBR->currentText(), "São Paulo");
}

TEST_F(CustomerFormsTest, ReferenciasAlteradasEExcluidasPelaLinhaAtualSemCliqueNaGrade)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    // Queues one filled-in reference dialog; the button click that follows each call consumes it.
    const auto referencia = [this](const char *nome, const char *ddd, const char *fone) {
        dialogos.push_back([=](QDialog &d) {
            auto &r = dynamic_cast<TFCadclientesReferencia &>(d);
            r.maskEditNome->setText(QString::fromUtf8(nome));
            r.MaskEditDDD->setText(QLatin1String(ddd));
            r.MaskEditFone->setText(QLatin1String(fone));
            r.btngravarClick();
        });
    };
    referencia("JOSE", "11", "33334444");
    form.btnReferenciaIncluirClick();
    // A reference with nothing filled in is accepted by the dialog and takes a grid row; it is
    // left out only when the customer is saved.
    referencia("", "", "");
    form.btnReferenciaIncluirClick();
    referencia("PADARIA", "19", "32321010");
    form.btnReferenciaIncluirClick();
    ASSERT_EQ(form.DBGridReferencias->rowCount(), 3);
    // The row just added is the current one: "Alterar" opens it.
    QString mostrado;
    dialogos.push_back([&](QDialog &d) {
        auto &r = dynamic_cast<TFCadclientesReferencia &>(d);
        mostrado = r.maskEditNome->text();
        r.maskEditNome->setText("PADARIA CENTRAL");
        r.btngravarClick();
    });
    form.btnReferenciaAlterar->click();
    // "PADARIA" was the third reference added, so the dialog opened on the newest row without any
    // cell having been selected.
    EXPECT_EQ(mostrado, "PADARIA");
    EXPECT_EQ(form.DBGridReferencias->item(2, 0)->text(), "PADARIA CENTRAL");
    // "Excluir" takes the current row without a question.
    form.DBGridReferencias->setCurrentCell(0, 0);
    form.btnReferenciaExcluir->click();
    EXPECT_TRUE(hook->texts().isEmpty());
    ASSERT_EQ(form.DBGridReferencias->rowCount(), 2);
    EXPECT_EQ(form.DBGridReferencias->currentRow(), 0);
    EXPECT_EQ(form.DBGridReferencias->item(1, 0)->text(), "PADARIA CENTRAL");

    // Saved with the new customer's id; the empty reference is not written.
    form.KvDBEditNOMEPF->setText("COM REFERENCIAS");
    form.KvDBEditLogradouro->setText("Paulista");
    escolhe(form.dblCIDADE_SIS, "São Paulo");
    form.BitBtnOK->click();
    ASSERT_TRUE(form.bGravou);
    // list() joins the stored names with commas, so a row for the empty reference or for the
    // deleted JOSE would show in the text.
    EXPECT_EQ(le(QStringLiteral("select list(REFERENCIA, ',') from TB_CLI_REFERENCIA where ID_CLIENTE = %1")
                     .arg(form.icliente)),
              "PADARIA CENTRAL");
}

TEST_F(CustomerFormsTest, ExteriorMostraIdEstrangeiroEEsconderIEEObjetosSoComClienteGravado)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    const int objetos = form.PageControlClientes->indexOf(form.TabSheetObjetos);
    // A new customer has no objects yet, so the page is hidden; its index is kept to check the
    // same page for a saved customer at the end.
    EXPECT_FALSE(form.PageControlClientes->isTabVisible(objetos));
    // isHidden() reads the widget's own state. isVisible() would also be false for a widget that
    // merely sits on a page not in front.
    EXPECT_TRUE(form.LabelIdEstrangeiro->isHidden());
    EXPECT_TRUE(form.KvDBEditID_ESTRANG->isHidden());
    // A foreign person keeps the person's panel.
    escolhe(form.ComboBoxUF, "EX");
    EXPECT_FALSE(form.LabelIdEstrangeiro->isHidden());
    EXPECT_FALSE(form.KvDBEditID_ESTRANG->isHidden());
    EXPECT_TRUE(form.LabelIE->isHidden());
    EXPECT_FALSE(form.PanelPF->isHidden());
    EXPECT_EQ(form.LabelNome->text(), "Nome:");
    // A foreign company: the company's panel, the IE edit without its caption.
    form.EditCNPJ->setText("11222333000181");
    form.AjustaTelaTipoPessoa();
    EXPECT_FALSE(form.PanelPJ->isHidden());
    EXPECT_TRUE(form.PanelPF->isHidden());
    EXPECT_FALSE(form.KvDBEditIE->isHidden());
    EXPECT_TRUE(form.LabelIE->isHidden());
    EXPECT_EQ(form.LabelNome->text(), "Razão Social:");
    // The document cleared abroad keeps whichever panel was shown.
    form.EditCNPJ->clear();
    form.AjustaTelaTipoPessoa();
    EXPECT_FALSE(form.PanelPJ->isHidden());
    EXPECT_EQ(form.LabelNome->text(), "Nome:");
    EXPECT_FALSE(form.KvDBEditNome_Fanta->isEnabled());
    // Back to a state: the person's layout again.
    escolhe(form.ComboBoxUF, "SP");
    EXPECT_TRUE(form.LabelIdEstrangeiro->isHidden());
    EXPECT_TRUE(form.PanelPJ->isHidden());
    EXPECT_FALSE(form.PanelPF->isHidden());

    // Enter on a dropped-down list picks the entry and stays on the list.
    form.PageControlClientes->setCurrentWidget(form.TabSheetAdicionais);
    form.SpinEditDiaVencimento->setFocus();
    form.dblTipo->setFocus();
    form.dblTipo->showPopup();
    QWidget *lista = form.dblTipo->view();
    ASSERT_TRUE(lista->isVisible());
    // The key goes to the popup's view, which is what receives it while the list is open.
    // Elsewhere on the form Enter moves to the next field; here it must only close the list.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.dblTipo);

    // A saved customer shows its objects.
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "EVA");
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    TFormCadClientes salvo(conexao());
    roteiriza(salvo);
    salvo.Tag = id;
    salvo.show();
    EXPECT_TRUE(salvo.PageControlClientes->isTabVisible(objetos));
}

TEST_F(CustomerFormsTest, FotoDoClienteEscolhidaNoQuadroEGravadaReduzida)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "DORA");
    // The photo is stored in TB_CLI_PF, the table of persons, so the customer needs a CPF.
    c.documento = kCpf;
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // Returns empty bytes both when the customer has no such row and when its photo is null, which
    // lets one check cover the deleted photo.
    const auto fotoGravada = [id] {
        platform::db::Query q(conexao(),
                              QStringLiteral("select FOTO from TB_CLI_PF where ID_CLIENTE = %1").arg(id));
        q.open();
        return q.eof() || q.field(0).isNull() ? QByteArray() : q.field(0).asBytes();
    };
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cliente.jpeg"));
    // 1024 by 768 exceeds the stored size and has the same 4:3 shape as 320 by 240, so both sides
    // shrink by 3.2 and the proportions stay.
    QImage grande(1024, 768, QImage::Format_RGB32);
    grande.fill(Qt::darkYellow);
    ASSERT_TRUE(grande.save(arquivo, "JPEG"));

    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = id;
        form.show();
        auto *frame = filho<shared::TFrFoto>(form, "FrFoto1");
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->isHidden());
        EXPECT_FALSE(frame->temFoto());
        // Passing the path picks the file directly, with no file dialog to answer.
        frame->ProcurarFotoClick(arquivo);
        ASSERT_TRUE(frame->temFoto());
        form.BitBtnOK->click();
        ASSERT_TRUE(form.bGravou);
    }
    EXPECT_EQ(QImage::fromData(fotoGravada(), "JPEG").size(), QSize(320, 240));

    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = id;
        form.show();
        auto *frame = filho<shared::TFrFoto>(form, "FrFoto1");
        // The photo now comes from the database, as this form did not load the file itself.
        ASSERT_TRUE(frame->temFoto());
        EXPECT_EQ(frame->icodigo, id);
        // Answers the question asked before the photo is removed; the save that follows stores the
        // customer without it.
        hook->answers = {platform::AnswerYes};
        frame->LimparfotoClick();
        form.BitBtnOK->click();
        ASSERT_TRUE(form.bGravou);
    }
    EXPECT_TRUE(fotoGravada().isEmpty());
}

TEST_F(CustomerFormsTest, RecusaMostraMensagemPaginaEFoco)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.show();
    QApplication::setActiveWindow(&form);
    form.KvDBEditNOMEPF->setText("ANA");
    // Index -1 leaves the municipality unselected, the only field meant to be refused.
    form.dblCIDADE_SIS->setCurrentIndex(-1);
    // Starting on another page makes the switch observable: the refusal has to bring back the page
    // that holds the refused field.
    form.PageControlClientes->setCurrentWidget(form.tsReferencias);
    form.BitBtnOK->click();
    EXPECT_FALSE(form.bGravou);
    EXPECT_EQ(hook->texts(), QStringList{"Campo Município: deve ser selecionado."});
    EXPECT_EQ(form.PageControlClientes->currentWidget(), form.TabSheetPrincipal);
    EXPECT_EQ(conta("select count(*) from TB_CLIENTE"), 0);
}

TEST_F(CustomerFormsTest, PerfilDeRiscoPedeSenhaDoSupervisorAQuemNaoE)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.show();
    // BRUNO (logged in) is no supervisor: a refused password puts the box back.
    interacao.senhaAceita = false;
    form.cbPerfilRisco->click();
    EXPECT_FALSE(form.cbPerfilRisco->isChecked());
    // One password request for one click: putting the box back must not count as another change
    // and ask again.
    EXPECT_EQ(interacao.senhasPedidas, 1);
    interacao.senhaAceita = true;
    form.cbPerfilRisco->click();
    EXPECT_TRUE(form.cbPerfilRisco->isChecked());
    EXPECT_EQ(interacao.senhasPedidas, 2);
    // ANA is a supervisor: no password is asked.
    shared::CodigoFuncionarioLogado = 1;
    // This click unchecks the box that the accepted password had checked. The count of requests
    // stays at 2.
    form.cbPerfilRisco->click();
    EXPECT_FALSE(form.cbPerfilRisco->isChecked());
    EXPECT_EQ(interacao.senhasPedidas, 2);
}

TEST_F(CustomerFormsTest, DeleteEsvaziaAsListasDasCondicoesComerciaisEOClienteGravaSemElas)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "DORA");
    // Employee 3 is CAIO, as the check on the seller list shows, and the customer starts with
    // branch 2, so two of the lists have something to lose.
    c.define("ID_FUNCIONARIO", 3);
    c.define("ID_RAMO", 2);
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    ASSERT_GT(id, 0);
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    form.PageControlClientes->setCurrentWidget(form.TabSheetAdicionais);
    ASSERT_EQ(form.dblVendedor->currentText(), "CAIO");
    ASSERT_EQ(form.dblRamo->currentData().toInt(), 2);
    // The agreements' list drops down wide enough for each agreement and its discount.
    EXPECT_GE(form.dblConvenio->view()->minimumWidth(), 420);
    // The lists that start without a choice are included as well: Delete on an empty list has to
    // leave it empty.
    for (QComboBox *lista : {form.dblVendedor, form.dblRamo, form.dblTipo, form.dblConvenio,
                             form.dblTabelaPreco, form.dblCashback}) {
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Delete);
        EXPECT_EQ(lista->currentData().toInt(), 0) << lista->objectName().toStdString();
        EXPECT_TRUE(lista->currentText().isEmpty()) << lista->objectName().toStdString();
    }
    form.BitBtnOK->click();
    // Only the removal of the seller asks for confirmation; losing the branch is saved without a
    // question.
    EXPECT_EQ(interacao.perguntas, QStringList{"Confirma a alteração do vendedor do cliente?"});
    // The query turns null into -1, so "-1" proves that the column was emptied and not set to 0,
    // which would be a seller code.
    EXPECT_EQ(
        le(QString("select coalesce(ID_FUNCIONARIO, -1) from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
        "-1");
    EXPECT_EQ(le(QString("select coalesce(ID_RAMO, -1) from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "-1");
}

TEST_F(CustomerFormsTest, EmpresaCadastroEOSeuRotuloSoComOGrupoQueCompartilhaCadastros)
{
    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.show();
        EXPECT_TRUE(filho<QLabel>(form, "LabelEmpCadastro")->isHidden());
        EXPECT_TRUE(form.KvDBEditEmpCadastro->isHidden());
    }
    {
        // The group shares registrations, as the sharing settings write it.
        shared::Ttb_multi_config config(nullptr, &conexao());
        config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
        config.abrir();
        config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
        config.setUTILIZA_MULTI_EMPRESA(1);
        config.gravar();
    }
    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.show();
        EXPECT_FALSE(filho<QLabel>(form, "LabelEmpCadastro")->isHidden());
        EXPECT_FALSE(form.KvDBEditEmpCadastro->isHidden());
        // The company is shown for information only; it cannot be edited here.
        EXPECT_FALSE(form.KvDBEditEmpCadastro->isEnabled());
    }
    // Removes the sharing setting so that it does not carry over to whatever uses this database
    // next.
    exec("delete from TB_MULTI_CONFIG");
}

// The stored contributor indicator checks one radio button at most, and the IE follows it as the buttons do.
TEST_F(CustomerFormsTest, IndicadorDeContribuinteGravadoMarcaUmBotaoSoECorrigeAIE)
{
    // Stored pairs of indicator and IE with the expected display. Indicator 1 or 9 with "ISENTO"
    // empties the IE; a blank indicator with "ISENTO" counts as exempt; indicator 2 with a real
    // number contradicts itself, so no button is checked and the number is kept.
    const struct
    {
        const char *indicador, *ie;
        const char *marcado; // objectName of the one checked button, "" for none
        const char *ieMostrada;
        bool ieHabilitada;
    } casos[] = {{"1", "ISENTO", "rbContribuinte", "", true},
                 {"9", "ISENTO", "rbNaoContribuinte", "", true},
                 {"2", "", "rbIsento", "ISENTO", false},
                 {"", "ISENTO", "rbIsento", "ISENTO", false},
                 {"1", "0012345678", "rbContribuinte", "0012345678", true},
                 {"2", "0012345678", "", "0012345678", true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.indicador) + "/" + caso.ie);
        TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
        c.define("NOME", "EMPRESA");
        // A company's document, because the IE field under test belongs to the company's panel.
        c.documento = kCnpj;
        c.define("INSC_ESTAD", QString::fromLatin1(caso.ie));
        c.define("IND_IE_DEST", QString::fromLatin1(caso.indicador));
        const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
        ASSERT_GT(id, 0);
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = id;
        form.show();
        QStringList marcados;
        // Every checked button is collected instead of testing the expected one alone, so two
        // checked at once would show up as two names.
        for (QRadioButton *rb : {form.rbContribuinte, form.rbIsento, form.rbNaoContribuinte})
            if (rb->isChecked())
                marcados << rb->objectName();
        EXPECT_EQ(marcados.join(u','), QString::fromLatin1(caso.marcado));
        EXPECT_EQ(form.KvDBEditIE->text(), QString::fromLatin1(caso.ieMostrada));
        EXPECT_EQ(form.KvDBEditIE->isEnabled(), caso.ieHabilitada);
    }
}

TEST_F(CustomerFormsTest, DocumentoGravadoSoLeituraNaCorDoFundoEFormularioDeTamanhoFixo)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "LIA");
    c.documento = kCpf;
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    ASSERT_GT(id, 0);
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    EXPECT_EQ(form.EditCNPJ->text(), kCpf);
    EXPECT_TRUE(form.EditCNPJ->isReadOnly());
    // A read-only document blends into the window behind it; the editable one of a new customer,
    // further down, must not.
    EXPECT_EQ(form.EditCNPJ->palette().color(QPalette::Base),
              form.EditCNPJ->parentWidget()->palette().color(QPalette::Window));
    EXPECT_FALSE(form.PanelPF->isHidden());
    // The form cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    // The fixed size has to fit a screen of 1366 by 768, since the user cannot shrink the form.
    EXPECT_LE(form.width(), 1366);
    EXPECT_LE(form.height(), 768);

    // A new customer types the document; a foreign one's layout still fits the fixed form.
    TFormCadClientes novo(conexao());
    roteiriza(novo);
    novo.Tag = 0;
    novo.show();
    QApplication::processEvents();
    EXPECT_FALSE(novo.EditCNPJ->isReadOnly());
    EXPECT_NE(novo.EditCNPJ->palette().color(QPalette::Base),
              novo.EditCNPJ->parentWidget()->palette().color(QPalette::Window));
    // The foreign layout shows extra fields. Overlaps are checked for the person first and then
    // for the company, because each has its own panel.
    escolhe(novo.ComboBoxUF, "EX");
    novo.PageControlClientes->setCurrentWidget(novo.TabSheetAdicionais);
    QApplication::processEvents();
    EXPECT_EQ(SobreposicoesJanela(&novo), QStringList());
    novo.EditCNPJ->setText(kCnpj);
    novo.AjustaTelaTipoPessoa();
    QApplication::processEvents();
    EXPECT_EQ(SobreposicoesJanela(&novo), QStringList());
}

TEST_F(CustomerFormsTest, SairDaIEAparaEConfereAInscricaoDoEstado)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.EditCNPJ->setFocus();
    form.EditCNPJ->setText(kCnpj);
    // Enter leaves the document field, and the exit handler shows the company's panel that holds
    // the IE edit used below.
    QTest::keyClick(form.EditCNPJ, Qt::Key_Return);
    ASSERT_FALSE(form.KvDBEditIE->isHidden());
    ASSERT_EQ(form.ComboBoxUF->currentText(), "SP");
    // A number of the wrong length offers the registry's site; No opens nothing.
    interacao.respostas = {false};
    form.KvDBEditIE->setFocus();
    form.KvDBEditIE->setText(" 123 ");
    QTest::keyClick(form.KvDBEditIE, Qt::Key_Return);
    EXPECT_EQ(form.KvDBEditIE->text(), "123");
    ASSERT_EQ(interacao.perguntas.size(), 1);
    EXPECT_TRUE(interacao.perguntas[0].startsWith("IE inválida!\r\nEfetue a validação"));
    EXPECT_TRUE(interacao.enderecosAbertos.isEmpty());
    // The right length with a wrong check digit.
    form.KvDBEditIE->setFocus();
    // Twelve digits, as São Paulo requires, with the last one altered: these digits call for 114.
    // The length passes, so a plain warning appears instead of the offer to open the site.
    form.KvDBEditIE->setText("110.042.490.115");
    QTest::keyClick(form.KvDBEditIE, Qt::Key_Return);
    EXPECT_EQ(interacao.avisos, QStringList{"Inscrição Estadual inválida para a UF."});
    // Exempt: trimmed and nothing asked.
    form.KvDBEditIE->setFocus();
    form.KvDBEditIE->setText("  ISENTO ");
    QTest::keyClick(form.KvDBEditIE, Qt::Key_Return);
    EXPECT_EQ(form.KvDBEditIE->text(), "ISENTO");
    // Both counts are still 1 from the two refused numbers, so the exempt text added neither a
    // question nor a warning.
    EXPECT_EQ(interacao.perguntas.size(), 1);
    EXPECT_EQ(interacao.avisos.size(), 1);
}

TEST_F(CustomerFormsTest, ObservacaoTomaNoMaximoMilCaracteresEGravaOQueFicou)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.KvDBEditNOMEPF->setText("RUI");
    form.MemoObservacao->setFocus();
    // 998 characters leave room for two more: of "bcde" only "bc" fits, which shows that the limit
    // cuts the typing at 1000 and does not discard all of it.
    QTest::keyClicks(form.MemoObservacao, QString(998, u'o'));
    QTest::keyClicks(form.MemoObservacao, QStringLiteral("bcde"));
    EXPECT_EQ(form.MemoObservacao->toPlainText(), QString(998, u'o') + QStringLiteral("bc"));
    form.BitBtnOK->click();
    // char_length counts characters, not bytes, which is the unit of the limit.
    EXPECT_EQ(le("select char_length(OBSERVACAO) from TB_CLIENTE where NOME = 'RUI'"), "1000");
}

TEST_F(CustomerFormsTest, DocumentoRepetidoAvisadoUmaVezAoSairComOFocoNoRG)
{
    // The duplicate check depends on this parameter. GravaParametro gives a false value on
    // success, hence ASSERT_FALSE.
    ASSERT_FALSE(shared::GravaParametro(conexao(), "DUPLIC_CNPJ_CPF", "S", QString()));
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "PRIMEIRA");
    c.documento = kCpf;
    ASSERT_GT(GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id, 0);
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.EditCNPJ->setFocus();
    QTest::keyClicks(form.EditCNPJ, "52998224725");
    QTest::keyClick(form.EditCNPJ, Qt::Key_Return);
    EXPECT_EQ(form.EditCNPJ->text(), kCpf);
    // Exactly one: leaving with Enter involves both the key and the loss of focus, and the check
    // must not report twice.
    EXPECT_EQ(hook->texts().count("Este CPF já foi cadastrado para outro cliente"), 1)
        << hook->texts().join('|').toStdString();
    // A repeated document is only a warning, so unlike a refused e-mail it does not hold the
    // focus.
    EXPECT_EQ(QApplication::focusWidget(), form.KvDBEditRG);
    exec("delete from TB_PARAMETRO where INFORMACAO = 'DUPLIC_CNPJ_CPF'");
}

TEST_F(CustomerFormsTest, LimiteDisponivelNaPaginaDeDadosAdicionais)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "ANA");
    c.defineMoeda("LIMITE", platform::Currency(1000));
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    exec(
        QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC) values (1, %1, 700)")
            .arg(id));
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    // The typed limit counts, not the saved one: 1.500,00 less the 700 receivable gives the 800,00
    // below, while the saved 1.000,00 would give 300,00.
    form.KvDBEditLimiteCredito->setText("1.500,00");
    form.LabelLimiteDisponivelClick();
    EXPECT_EQ(form.LabelLimiteDisponivel->text(), "Disponível: R$ 800,00");
    EXPECT_FALSE(form.LabelLimiteDisponivel->isHidden());
    EXPECT_EQ(form.LabelMediaDeAtraso->text(), "Média de atraso: 0,0 Dias");
    // Windows of other subsystems stay disabled with their hint until installed.
    EXPECT_FALSE(form.BitBtnHistorico->isEnabled());
    EXPECT_EQ(form.BitBtnHistorico->toolTip(), "Ainda não disponível nesta versão");
}

TEST_F(CustomerFormsTest, DatasDeCadastroEPrimeiraCompraConferidasAoSair)
{
    // Sends the focus-out event straight to the field, so the exit check runs without an active
    // window or a real focus move.
    const auto sai = [](QLineEdit *e) {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(e, &saida);
    };
    {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = 0;
        form.show();
        auto *cadastro = filho<QLineEdit>(form, "KvDBEditDT_CADASTRO");
        auto *primeira = filho<QLineEdit>(form, "KvDBEditDT_PRICOMP");
        // A new customer types the first purchase; a text that is no date is refused on leaving.
        EXPECT_TRUE(primeira->isEnabled());
        EXPECT_FALSE(primeira->isReadOnly());
        EXPECT_EQ(primeira->palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));
        primeira->setText("31/02/2020");
        sai(primeira);
        // The emptied mask may still show its slashes, so they are removed before testing for a
        // blank text.
        EXPECT_TRUE(primeira->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            << primeira->text().toStdString();
        primeira->setText("10/03/2020");
        sai(primeira);
        EXPECT_EQ(primeira->text(), "10/03/2020");
        const QString servidor =
            shared::LeDataHoraServidor(&conexao(), QLatin1Char('D')).date().toString("dd/MM/yyyy");
        // An impossible date, an incomplete one and an empty field all fall back to the server's
        // date. The first purchase differs: refused there, it is left blank.
        for (const char *invalida : {"31/02/2020", "12/3", ""}) {
            cadastro->setText(QLatin1String(invalida));
            sai(cadastro);
            EXPECT_EQ(cadastro->text(), servidor) << invalida;
        }
    }
    // Once a first purchase is recorded it is no longer typed.
    TCadastroCliente c = NovoCliente(conexao(), QDate(2024, 5, 2));
    c.define("NOME", "ANA");
    c.define("DT_PRICOMP", QDate(2024, 5, 3));
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = id;
    form.show();
    // A recorded first purchase is shown, not typed: read-only in its background's colour, no tab stop.
    auto *primeira = filho<QLineEdit>(form, "KvDBEditDT_PRICOMP");
    EXPECT_TRUE(primeira->isReadOnly());
    EXPECT_EQ(primeira->palette().color(QPalette::Base),
              primeira->parentWidget()->palette().color(QPalette::Window));
    // ClickFocus takes the field out of the Tab order while still letting a click place the
    // cursor, for example to copy the date.
    EXPECT_EQ(primeira->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(primeira->text(), "03/05/2024");
}

TEST_F(CustomerFormsTest, EnterESetasPercorremOsCamposERendaNegativaVoltaAZero)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.EditCNPJ->setFocus();
    QTest::keyClick(form.EditCNPJ, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(form, "KvDBEditRG"));
    // Enter moves between the fields and must not trigger a default button that would close the
    // form.
    EXPECT_TRUE(form.isVisible());
    // The arrows walk the same path as Enter, Up backwards and Down forwards.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form.EditCNPJ);
    QTest::keyClick(form.EditCNPJ, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(form, "KvDBEditRG"));
    // Enter in the observation memo stays a new line.
    auto *obs = filho<QPlainTextEdit>(form, "MemoObservacao");
    obs->setFocus();
    QTest::keyClick(obs, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), obs);

    auto *renda = filho<QLineEdit>(form, "KvDBEditRENDA");
    // A negative income is reported and replaced by zero as soon as the field is left.
    renda->setText("-5,00");
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(renda, &saida);
    EXPECT_EQ(hook->texts(), QStringList{"Este campo não pode aceitar valor negativo."});
    EXPECT_EQ(renda->text(), "0,00");
    renda->setText("1.200,00");
    QApplication::sendEvent(renda, &saida);
    EXPECT_EQ(renda->text(), "1.200,00");
    // Still only the message about the negative value: the positive one was accepted silently.
    EXPECT_EQ(hook->texts().size(), 1);
}

TEST_F(CustomerFormsTest, DddPeloTecladoNumericoPassaAoFoneQueSaiFormatado)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    auto *ddd = filho<QLineEdit>(form, "KvDBEditDDDResid");
    auto *fone = filho<QLineEdit>(form, "KvDBEditFoneResid");
    ddd->setFocus();
    // Digits from the main keyboard fill the area code without moving on. Only the numeric keypad
    // advances, which the clear and the keypad keys below show.
    QTest::keyClicks(ddd, "11");
    EXPECT_EQ(QApplication::focusWidget(), ddd);
    ddd->clear();
    QTest::keyClick(ddd, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), ddd);
    // The second keypad digit completes the area code and passes the focus to the phone; the first
    // one alone did not.
    QTest::keyClick(ddd, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), fone);
    EXPECT_EQ(ddd->text(), "11");
    QTest::keyClicks(fone, "33334444");
    QTest::keyClick(fone, Qt::Key_Return);
    // Leaving the phone splits the eight digits into two groups of four.
    EXPECT_EQ(fone->text(), "3333 4444");
}

TEST_F(CustomerFormsTest, NomeEDocumentoRecusamOQueOsDocumentosNaoLevam)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.KvDBEditNOMEPF->setFocus();
    // Of the characters typed, & < > " | ° and º are dropped one by one as they arrive, while the
    // accented Ç is a letter and stays.
    QTest::keyClicks(form.KvDBEditNOMEPF, QString::fromUtf8("A&B<C>\"D|E°ºÇ"));
    EXPECT_EQ(form.KvDBEditNOMEPF->text(), QString::fromUtf8("ABCDEÇ"));
    form.EditCNPJ->setFocus();
    // The document takes digits and the separators . / and - only: the letters and the space
    // vanish without interrupting the typing.
    QTest::keyClicks(form.EditCNPJ, "12a.3/4-5 x");
    EXPECT_EQ(form.EditCNPJ->text(), "12.3/4-5");
}

TEST_F(CustomerFormsTest, HistoricoAbreAFichaDoClienteEmModoHistorico)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "DORA");
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // The form finds this window by its registered name, so the registration comes before the form
    // is shown; without it the button would stay disabled. The previous factory is returned and
    // put back at the end.
    const auto anterior = shared::RegistraFormulario(
        QStringLiteral("TformRelClienteFichaFast"),
        [this](QWidget *dono) -> QWidget * { return new TformRelClienteFichaFast(dono, &conexao()); });
    TFormCadClientes form(conexao());
    form.Tag = id;
    int abertos = 0, idRelatorio = 0;
    bool historico = false;
    form.executaDialogo = [&](QDialog &d) {
        // The values are read while the dialog exists, and it is then rejected so that nothing is
        // shown.
        if (auto *r = qobject_cast<TformRelClienteFichaFast *>(&d)) {
            ++abertos;
            historico = r->bHistorico;
            idRelatorio = r->iIDCliente;
        }
        return int(QDialog::Rejected);
    };
    form.show();
    ASSERT_TRUE(form.BitBtnHistorico->isEnabled());
    form.BitBtnHistorico->click();
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(historico);
    EXPECT_EQ(idRelatorio, id);
    // A customer not yet saved has no history to show.
    TFormCadClientes novo(conexao());
    novo.Tag = 0;
    novo.show();
    // The window is still registered at this point, so it is the unsaved customer alone that
    // disables the button.
    EXPECT_FALSE(novo.BitBtnHistorico->isEnabled());
    shared::RegistraFormulario(QStringLiteral("TformRelClienteFichaFast"), anterior);
}

TEST_F(CustomerFormsTest, SeletorDeEntregaComTresEnderecosEscolheOSegundo)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "ANA");
    // Three delivery addresses (type 2) on otherwise equal data; the street name tells them apart
    // in the final check.
    for (const char *rua : {"A", "B", "C"})
        c.entregas.push_back({0, 2, "01001-000", "Rua", rua, "1", "", "", 3550308});
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    TfmSelecaoEnderecoEntrega seletor(nullptr, true, conexao(), id);
    // Still 0 after construction: with several addresses none is chosen on the user's behalf.
    EXPECT_EQ(seletor.ModalResult(), 0);
    ASSERT_EQ(seletor.grdEnderecos->rowCount(), 3);
    seletor.show();
    seletor.grdEnderecos->setCurrentCell(1, 0);
    saveScreenshot(&seletor, "TfmSelecaoEnderecoEntrega");
    // Enter confirms the current row, index 1, which is the second address, "B".
    QTest::keyClick(&seletor, Qt::Key_Return);
    EXPECT_EQ(seletor.ModalResult(), 1);
    EXPECT_EQ(seletor.EnderecoEntrega().Logradouro, "B");
}

TEST_F(CustomerFormsTest, OutrosContatosAceitaNomeComEmailERecusaSoNome)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "ANA");
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // The factory returns a plain pointer and the parent is null, so the unique_ptr is the sole
    // owner.
    std::unique_ptr<TfmOutrosContatos> d(
        TfmOutrosContatos::CreateOutrosContatosCliente(nullptr, conexao(), id));
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(d->windowTitle(), "Outros contatos do Cliente");
    d->btnIncluirClick();
    EXPECT_TRUE(d->editando());
    d->edtNome->setText("PEDRO");
    d->btnOKClick();
    // A name alone is refused, and the panel stays in edit mode with the name kept, so adding an
    // e-mail completes the same entry.
    EXPECT_TRUE(d->editando());
    EXPECT_EQ(hook->texts(), QStringList{"Informe o número de telefone ou o e-mail"});
    d->edtEmail->setText("pedro@loja.com.br");
    d->btnOKClick();
    EXPECT_FALSE(d->editando());
    EXPECT_EQ(d->grdContatos->rowCount(), 1);
    saveScreenshot(d.get(), "TfmOutrosContatos");
    EXPECT_EQ(le(QStringLiteral("select EMAIL from TB_OUTROS_CONTATOS where ID_CLIENTE = %1").arg(id)),
              "pedro@loja.com.br");
    // After a save the focus returns to the grid, ready for the next command.
    EXPECT_TRUE(d->grdContatos->hasFocus());

    // Enter walks the edit panel from field to field and saves nothing by itself.
    d->btnIncluirClick();
    QApplication::processEvents();
    ASSERT_TRUE(d->edtNome->hasFocus());
    QTest::keyClicks(d->edtNome, QStringLiteral("RITA"));
    QTest::keyClick(d->edtNome, Qt::Key_Return);
    EXPECT_TRUE(d->edtTelefone->hasFocus());
    QTest::keyClick(d->edtTelefone, Qt::Key_Return);
    EXPECT_TRUE(d->edtEmail->hasFocus());
    EXPECT_TRUE(d->editando());
    // The count is still the one message from the refusal above: walking through the fields
    // validates nothing and saves nothing.
    EXPECT_EQ(hook->texts().size(), 1);
}

TEST_F(CustomerFormsTest, LimitePorEmpresaMostraCadaEmpresa)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "ANA");
    c.documento = kCpf;
    c.defineMoeda("LIMITE", platform::Currency(1000));
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // Filled by hand in place of querying the group's companies: one that could not be consulted
    // and one that answered with its amounts. The list is process-wide and is emptied at the end.
    shared::ListaLimitesEmpresas = {
        {"000001", "LOJA NORTE", {}, {}, "Não foi possível consultar", 0},
        {"000002", "LOJA SUL", platform::Currency(1000), platform::Currency(150), "OK", 77}};
    TFormLimiteCredito limite(conexao());
    limite.sCNPJ_CPF = kCpf;
    limite.iID_Cliente = id;
    limite.show();
    // Two companies from the list plus one further row, which comes first; the companies therefore
    // start at row 1.
    ASSERT_EQ(limite.grdEmpresas->rowCount(), 3);
    // A company that could not be consulted shows its error text in place of figures.
    EXPECT_EQ(limite.grdEmpresas->item(1, 1)->text(), "Não foi possível consultar");
    EXPECT_EQ(limite.grdEmpresas->item(2, 2)->text(), "150,00");
    EXPECT_EQ(limite.lblDisponivel->text(), "R$ 1.000,00");
    // isVisibleTo() tells whether the label would show with its window, so the answer does not
    // depend on the window's own state.
    EXPECT_FALSE(limite.lblValorCompra->isVisibleTo(&limite));
    saveScreenshot(&limite, "TFormLimiteCredito");
    shared::ListaLimitesEmpresas.clear();
}

TEST_F(CustomerFormsTest, SpcOpensTheCreditBureauQueryOnTheCustomersDocument)
{
    // The web query has to be switched on before the form is built; the second half of the test
    // switches it off and builds another form.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("SPC_UTILIZA_CONSULTA_API"),
                                        QStringLiteral("S"), {}));
    const auto anterior =
        shared::RegistraFormulario(QStringLiteral("TformConsultaSPC"), [](QWidget *dono) -> QWidget * {
            return new shared::spc::TformConsultaSPC(dono, 0, 0, QString(), conexao(),
                                                     shared::spc::ConfiguracaoSPC{});
        });
    QString documento;
    {
        TFormCadClientes form(conexao());
        form.executaDialogo = [&](QDialog &d) {
            // The document is taken from the query window itself, which proves that it was handed
            // over and not merely left in the customer form.
            if (auto *f = qobject_cast<shared::spc::TformConsultaSPC *>(&d))
                documento = f->edtCPF_CNPJ->text();
            return int(QDialog::Rejected);
        };
        form.show();
        ASSERT_TRUE(form.sbSPC->isVisible());
        ASSERT_TRUE(form.sbSPC->isEnabled());
        // Typed into a new, unsaved customer: the query works from the document on screen, not
        // from a stored one.
        form.EditCNPJ->setText(QStringLiteral("111.444.777-35"));
        QTest::mouseClick(form.sbSPC, Qt::LeftButton);
    }
    EXPECT_EQ(documento, QStringLiteral("111.444.777-35"));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("SPC_UTILIZA_CONSULTA_API"),
                                        QStringLiteral("N"), {}));
    // without the web service the button says where it is set up and opens nothing
    TFormCadClientes semSPC(conexao());
    // From here on the variable serves as a marker: it stays empty unless a dialog of some kind is
    // opened.
    documento.clear();
    semSPC.executaDialogo = [&](QDialog &) {
        documento = QStringLiteral("aberto");
        return int(QDialog::Rejected);
    };
    semSPC.show();
    hook->clear();
    QTest::mouseClick(semSPC.sbSPC, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{"Opção não configurada!\r\n\nPara configurar a Consulta SPC entre no módulo de "
                          "Configurações, Parâmetros e selecione a aba SPC."});
    EXPECT_TRUE(documento.isEmpty());
    shared::RegistraFormulario(QStringLiteral("TformConsultaSPC"), anterior);
}

TEST_F(CustomerFormsTest, InserirCreditoOpensTheStoreCreditWindowByItsRegistryName)
{
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "HELENA MOURA");
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // Registering an empty factory is a way to obtain the previous one for restoring; the next
    // call installs the real window under that same name.
    const auto anterior = shared::RegistraFormulario(QStringLiteral("TFinserirCreditoCliente"), {});
    shared::RegistraJanelaCreditoCliente();
    int abertas = 0, idCliente = 0;
    QString nome;
    // Opens the form for one customer with the password parameter set to "0" or "1" and presses
    // the credit button. The counters outside record whether the window opened and for whom.
    auto abre = [&](int tag, const char *senha) {
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO"),
                                            QString::fromLatin1(senha), {}));
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = tag;
        form.executaDialogo = [&](QDialog &d) {
            if (auto *janela = qobject_cast<shared::TFinserirCreditoCliente *>(&d)) {
                ++abertas;
                idCliente = janela->id_cliente;
                nome = janela->cliente;
            }
            return int(QDialog::Rejected);
        };
        form.show();
        ASSERT_TRUE(form.BitBtnInserirCredito->isEnabled());
        form.BitBtnInserirCredito->click();
    };

    // With no saved customer there is nothing to attach a credit to, so the button asks for the
    // registration to be confirmed first.
    abre(0, "0"); // a new customer
    EXPECT_EQ(hook->texts(), QStringList{"Confirme o cadastro do cliente, após insira o crédito."});
    interacao.senhaAceita = false;
    // The parameter asks for a password, and a refused one leaves the window closed.
    abre(id, "1");
    EXPECT_EQ(interacao.senhasPedidas, 1);
    EXPECT_EQ(abertas, 0);
    interacao.senhaAceita = true;
    abre(id, "1");
    // A single opening over all three calls: only the last one had both a saved customer and an
    // accepted password.
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(idCliente, id);
    EXPECT_EQ(nome, QStringLiteral("HELENA MOURA"));
    shared::RegistraFormulario(QStringLiteral("TFinserirCreditoCliente"), anterior);
}

TEST_F(CustomerFormsTest, HistoricoDeCashbackOpensTheWindowOnTheSavedProgramme)
{
    exec("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
         "PERC_CASHBACK) "
         "values (4, 'Volta Fácil', 'A', 0, 1, 30, 5)");
    TCadastroCliente comCpf = NovoCliente(conexao(), QDate::currentDate());
    comCpf.define("NOME", "IRENE");
    comCpf.documento = kCpf;
    comCpf.define("ID_CASHBACK", 4);
    const int id = GravaCliente(comCpf, {&conexao(), 2, "b", {}, {}}).id;
    // Saved without a programme, to tell "not registered yet" apart from "registered but without
    // cashback".
    TCadastroCliente semPrograma = NovoCliente(conexao(), QDate::currentDate());
    semPrograma.define("NOME", "JOANA");
    const int semId = GravaCliente(semPrograma, {&conexao(), 2, "b", {}, {}}).id;
    const auto anterior = shared::RegistraFormulario(QStringLiteral("TFHistCashback"), {});
    shared::RegistraJanelaHistoricoCashback();
    int abertas = 0, programa = 0, idCliente = 0;
    auto abre = [&](int tag) {
        TFormCadClientes form(conexao());
        roteiriza(form);
        form.Tag = tag;
        form.executaDialogo = [&](QDialog &d) {
            if (auto *janela = qobject_cast<shared::TFHistCashback *>(&d)) {
                ++abertas;
                programa = janela->ID_CASHBACK;
                idCliente = janela->id_cliente;
            }
            return int(QDialog::Rejected);
        };
        form.show();
        ASSERT_TRUE(form.btnHistCashback->isEnabled());
        form.btnHistCashback->click();
    };
    // Each of the two refusals has its own message, checked in this order, and neither opens the
    // window.
    abre(0);
    abre(semId);
    EXPECT_EQ(hook->texts(), (QStringList{"Confirme o cadastro do cliente, após insira o crédito.",
                                          "Cliente não possui Cashback configurado."}));
    abre(id);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(programa, 4);
    EXPECT_EQ(idCliente, id);
    shared::RegistraFormulario(QStringLiteral("TFHistCashback"), anterior);
}

TEST_F(CustomerFormsTest, HistoricoDeCashbackGravaAntesOProgramaEscolhidoNaTela)
{
    TCashbackCadastro volta;
    volta.DESCRICAO = QStringLiteral("Volta Certa");
    volta.PERC_CASHBACK = platform::Currency::fromDouble(5);
    // The programme gets its id from the database, so the later checks compare with this value and
    // not with a fixed number.
    const int idPrograma = GravaCashback(conexao(), volta);
    ASSERT_GT(idPrograma, 0);
    // (customer 1, the counter's customer, is never saved from the history button)
    TCadastroCliente semDocumento = NovoCliente(conexao(), QDate::currentDate());
    semDocumento.define("NOME", "JOANA");
    const int semId = GravaCliente(semDocumento, {&conexao(), 2, "b", {}, {}}).id;
    TCadastroCliente comCpf = NovoCliente(conexao(), QDate::currentDate());
    comCpf.define("NOME", "IRENE");
    comCpf.documento = kCpf;
    const int id = GravaCliente(comCpf, {&conexao(), 2, "b", {}, {}}).id;
    ASSERT_NE(id, 1);
    const auto anterior = shared::RegistraFormulario(QStringLiteral("TFHistCashback"), {});
    shared::RegistraJanelaHistoricoCashback();
    int abertas = 0, programa = 0;
    // Returns the form instead of letting it close, so the caller can check that it is still open
    // after the history. Its dialog handler refers to the counters above, which are declared
    // earlier and outlive the form.
    const auto abre = [&](int tag) {
        auto form = std::make_unique<TFormCadClientes>(conexao());
        roteiriza(*form);
        form->Tag = tag;
        // Replaces the queue installed by roteiriza(), because this test reads the window and does
        // not fill it.
        form->executaDialogo = [&](QDialog &d) {
            if (auto *janela = qobject_cast<shared::TFHistCashback *>(&d)) {
                ++abertas;
                programa = janela->ID_CASHBACK;
            }
            return int(QDialog::Rejected);
        };
        form->show();
        escolhe(form->dblCashback, QStringLiteral("Volta Certa"));
        form->btnHistCashback->click();
        return form;
    };
    const QString programaGravado = QStringLiteral("select coalesce(ID_CASHBACK, 0) from TB_CLIENTE where "
                                                   "ID_CLIENTE = %1");
    // Without a document it refuses before saving anything.
    abre(semId);
    EXPECT_EQ(hook->texts(),
              QStringList{"Para configurar Cashback é necessário informar o CNPJ/CPF do cliente."});
    EXPECT_EQ(abertas, 0);
    // The query turns null into 0, so "0" shows that the refusal came before the programme was
    // stored.
    EXPECT_EQ(le(programaGravado.arg(semId)), "0");
    // The programme chosen on screen is saved, silently, and its history opens with the form still open.
    hook->clear();
    const auto form = abre(id);
    // Only the history button was pressed, yet the programme chosen on screen is already stored:
    // the history works on the saved programme.
    EXPECT_EQ(le(programaGravado.arg(id)), QString::number(idPrograma));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(programa, idPrograma);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->bGravou);
    shared::RegistraFormulario(QStringLiteral("TFHistCashback"), anterior);
}

TEST_F(CustomerFormsTest, LimiteNegativoVoltaAZeroComOFocoNoLimite)
{
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.PageControlClientes->setCurrentWidget(form.TabSheetAdicionais);
    form.KvDBEditLimiteCredito->setFocus();
    form.KvDBEditLimiteCredito->setText("-10,00");
    QTest::keyClick(form.KvDBEditLimiteCredito, Qt::Key_Tab);
    // Correcting the value to zero does not release the field: the user stays on the limit and
    // sees what replaced the typed amount.
    EXPECT_EQ(hook->texts(), QStringList{"Este campo não pode aceitar valor negativo."});
    EXPECT_EQ(form.KvDBEditLimiteCredito->text(), "0,00");
    EXPECT_EQ(QApplication::focusWidget(), form.KvDBEditLimiteCredito);
}

TEST_F(CustomerFormsTest, WhatsAppAbreAConversaDoCelularPelaRotinaDoSistema)
{
    // Records the addresses instead of opening them on the desktop; the launcher it replaces is
    // put back at the end.
    auto gravador = std::make_shared<RecordingDesktopLauncher>();
    const auto anterior = shared::instalaLancadorDesktop(gravador);
    TFormCadClientes form(conexao());
    roteiriza(form);
    form.Tag = 0;
    form.show();
    filho<QLineEdit>(form, "KvDBEditDDDCelul")->setText("49");
    filho<QLineEdit>(form, "KvDBEditFoneCelul")->setText("99999-8888");
    form.SpeedButtonWhatsApp->click();
    ASSERT_EQ(gravador->abertos.size(), 1);
    // The number is the country code 55, the area code 49 and the nine digits without their
    // hyphen: 55 + 49 + 999998888.
    EXPECT_TRUE(gravador->abertos.first().contains("/send?phone=5549999998888&text&source&data"))
        << gravador->abertos.first().toStdString();
    // A short number opens nothing.
    filho<QLineEdit>(form, "KvDBEditFoneCelul")->setText("9999");
    form.SpeedButtonWhatsApp->click();
    EXPECT_EQ(gravador->abertos.size(), 1);
    // The message quotes the area code joined to the short number: 49 and 9999 give 499999.
    EXPECT_EQ(hook->texts(), QStringList{"Telefone 499999 inválido. Verifique o número"});
    shared::instalaLancadorDesktop(anterior);
}

TEST_F(CustomerFormsTest, DialogosDeEnderecoEReferenciaAndamComEnterEConfirmamComCtrlG)
{
    TfrmCadEndCompl endereco(conexao());
    endereco.show();
    QApplication::setActiveWindow(&endereco);
    endereco.edCEP->setFocus();
    QTest::keyClicks(endereco.edCEP, "20040002");
    EXPECT_EQ(endereco.edCEP->text(), "20040-002");
    // Enter moves on (the state of the CEP chosen), it does not confirm.
    QTest::keyClick(endereco.edCEP, Qt::Key_Return);
    EXPECT_TRUE(endereco.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), endereco.cbTipo);
    EXPECT_EQ(endereco.cbUF->currentText(), "RJ");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    // Ctrl+G confirms: without a street the dialog stays, focused on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(endereco.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), endereco.edLogr);
    endereco.edLogr->setText("da Assembleia");
    endereco.cbMun->setCurrentIndex(endereco.cbMun->findText("Rio de Janeiro"));
    QTest::keyClick(endereco.edLogr, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(endereco.isVisible());
    EXPECT_EQ(endereco.result(), QDialog::Accepted);
    // The dialog hands back the municipality as its IBGE code in text form, not as the name chosen
    // in the list.
    EXPECT_EQ(endereco.id_cidade, "3304557");

    TFCadclientesReferencia referencia;
    referencia.show();
    QApplication::setActiveWindow(&referencia);
    EXPECT_EQ(QApplication::focusWidget(), referencia.maskEditNome);
    QTest::keyClicks(referencia.maskEditNome, "JOSE");
    QTest::keyClick(referencia.maskEditNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), referencia.MaskEditDDD);
    EXPECT_TRUE(referencia.isVisible());
    // Escape closes the dialog without accepting it, although a name had already been typed.
    QTest::keyClick(referencia.MaskEditDDD, Qt::Key_Escape);
    EXPECT_FALSE(referencia.isVisible());
    EXPECT_NE(referencia.result(), QDialog::Accepted);
}

TEST_F(CustomerFormsTest, DDDDaReferenciaCompletoPassaAoFoneAoSoltarUmaTecla)
{
    TFCadclientesReferencia referencia;
    referencia.show();
    QApplication::setActiveWindow(&referencia);
    referencia.MaskEditDDD->setFocus();
    // The first digit stays; the second one fills the area code and moves on.
    QTest::keyClick(referencia.MaskEditDDD, Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), referencia.MaskEditDDD);
    // keyClick sends a press and a release. The move to the phone happens on the release, when the
    // second digit is already in the field.
    QTest::keyClick(referencia.MaskEditDDD, Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), referencia.MaskEditFone);
    // Leaving a typed phone shows it formatted.
    QTest::keyClicks(referencia.MaskEditFone, "33334444");
    // Moving the focus away is enough to format the phone; no key has to leave the field.
    referencia.maskEditNome->setFocus();
    EXPECT_EQ(referencia.MaskEditFone->text(), "3333 4444");

    // Back in a full area code: Tab and Shift keep the cursor there, any other key (an arrow) moves on.
    struct Caso
    {
        Qt::Key tecla;
        bool passa;
    };
    for (const Caso &c : {Caso{Qt::Key_Shift, false}, Caso{Qt::Key_Tab, false}, Caso{Qt::Key_Return, false},
                          Caso{Qt::Key_Left, true}, Caso{Qt::Key_End, true}}) {
        // The focus is set anew for each case, because a key that passes leaves it on the phone.
        referencia.MaskEditDDD->setFocus();
        // Only the release is sent, as happens when Tab or Enter was pressed in the previous field
        // and let go in this one. Were those releases to count, the cursor would skip the area
        // code on arrival.
        QTest::keyRelease(referencia.MaskEditDDD, c.tecla);
        EXPECT_EQ(QApplication::focusWidget() == referencia.MaskEditFone, c.passa) << int(c.tecla);
    }
}

} // namespace
} // namespace tavil::test
