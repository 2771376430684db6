// The closing's customer dialog offscreen on the test database: the search by id, document and name in
// its three modes, the list of several matches, what the confirmation writes, the wholesale, home-delivery,
// document and e-mail refusals and Santa Catarina's receipt rules; the screenshot goes to
// <build>/screenshots.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../closing/closing_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/form_registry.h"
#include "support/test_database.h"

using namespace fechamento_teste;
using tavil::pos::fechamento::TContextoCliente;
using tavil::pos::fechamento::TFormFechamentoCliente;

namespace {

// Fixture on the shared test database: SetUp seeds seven customers under fixed ids between 12000
// and 12999, abre() builds a sale and a dialog over it, and the tests drive the widgets and then
// read the result back from venda, the ini file and the recorded messages. Tests that need more
// rows add them before the search that depends on them.
class ClienteFechamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tela_venda_teste::app();
        hook = tavil::test::RecordingMessageHook::install();
        tavil::shared::ConexaoPrincipal = &conexao(); // the balance and mobile-number routines read it
        // Receivables and CPF rows go before the customers they refer to. Clearing here as well as
        // in TearDown lets the fixed ids be inserted again after a run that was cut short. The
        // range is inclusive and also covers 12345.
        executa(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CLIENTE between 12000 and 12999"));
        executa(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE between 12000 and 12999"));
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE between 12000 and 12999"));
        // A null cpf means no TB_CLI_PF row at all. The tests expect tipo 11 to count as wholesale
        // and tipo 0 as retail.
        struct C
        {
            int id;
            const char *nome, *cpf;
            int tipo;
            // Works as a yes or no: any text gives the customer the same full address, null leaves
            // street, number and district null together.
            const char *logradouro;
        } clientes[] = {
            {12345, "MARIA DO CODIGO", nullptr, 0, nullptr},
            {12001, "JOSE 12 DA SILVA", "123.456.789-09", 0, "RUA A"},
            {12002, "SOUZA, ANA MARIA", nullptr, 0, nullptr},
            {12003, "ANA PAULA SOUZA", nullptr, 0, nullptr},
            {12004, "ATACADO UM", nullptr, 11, nullptr},
            {12005, "ATACADO DOIS", nullptr, 11, nullptr},
            {12006, "JOSE SEM ENDERECO", "529.982.247-25", 0, nullptr},
        };
        for (const C &c : clientes) {
            // The quotes travel inside the address arguments, not in the statement, so a missing
            // address reaches the database as SQL null and not as the text 'null'. The last arg()
            // fills %4 to %6 in one pass.
            executa(QStringLiteral(
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO, END_LOGRAD, END_NUMERO, "
                        "END_BAIRRO) values (%1, '%2', 'A', %3, %4, %5, %6)")
                        .arg(c.id)
                        .arg(QString::fromUtf8(c.nome))
                        .arg(c.tipo)
                        .arg(c.logradouro ? QStringLiteral("'RUA A'") : QStringLiteral("null"),
                             c.logradouro ? QStringLiteral("'10'") : QStringLiteral("null"),
                             c.logradouro ? QStringLiteral("'CENTRO'") : QStringLiteral("null")));
            if (c.cpf)
                executa(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (%1, '%2')")
                            .arg(c.id)
                            .arg(QString::fromLatin1(c.cpf)));
        }
        // A new temporary folder for each test, so a search mode or SMS choice saved by one test
        // never becomes the starting state of another.
        ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        contexto.arquivoIni = ini;
        // The state for tests that don't care about it; the Santa Catarina case overrides it
        // before opening its dialog.
        contexto.ufEmitente = QStringLiteral("SP");
    }
    void TearDown() override
    {
        // Other dialogs' searches of this binary must not meet these customers.
        executa(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CLIENTE between 12000 and 12999"));
        executa(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE between 12000 and 12999"));
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE between 12000 and 12999"));
        hook.reset();
    }

    // A dialog over a sale of `idCliente` (0: none) with an item.
    std::unique_ptr<TFormFechamentoCliente> abre(int idCliente = 0, const QString &nome = QString(),
                                                 const QString &atacado = QStringLiteral("N"))
    {
        // Replaces the sale of the previous call, so venda and idCliente() speak of the latest
        // dialog. Check one dialog's outcome before opening the next.
        venda = std::make_unique<Fechamento>(C(19), idCliente);
        tavil::pos::TClienteAberto &c = venda->gravacao->Aberta.cliente;
        c.nome = nome;
        // Only an exact "S" makes the sale's customer wholesale.
        c.atacado = atacado == QLatin1String("S");
        Item(*venda->gravacao, 1, QStringLiteral("00"), C(1), C(19));
        auto d = std::make_unique<TFormFechamentoCliente>(*venda->gravacao, contexto);
        d->show();
        QApplication::processEvents();
        return d;
    }
    // The search has finished when keyClick returns, so callers check the label or the list
    // straight away. The text replaces what was there, so one dialog can be searched several
    // times.
    static void procura(TFormFechamentoCliente &d, const QString &texto)
    {
        d.EditNomeCliente->setFocus();
        d.EditNomeCliente->setText(texto);
        QTest::keyClick(d.EditNomeCliente, Qt::Key_Return); // Enter moves on: the name is searched
    }
    // Reads the sale, not the dialog, so it shows what the confirmation wrote; 0 stands for a
    // consumer who is not registered.
    int idCliente() const { return int(venda->gravacao->Aberta.cliente.idCliente); }

    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    QTemporaryDir pasta;
    QString ini;
    // Handed to each dialog abre() creates; a test that changes it must do so before that call.
    TContextoCliente contexto;
    // Owned by the fixture because the dialog works on its gravacao and the tests read the sale
    // after the confirmation.
    std::unique_ptr<Fechamento> venda;
};

TEST_F(ClienteFechamento, DigitsSearchTheIdOrTheDocumentAndTextTheName)
{
    // Five digits match the id; eleven match the CPF although it is stored with dots and dash;
    // "JOSE 12" has digits but also letters, so it goes to the name. 99999 lies outside the seeded
    // range and must not exist in the database.
    const struct
    {
        const char *texto;
        const char *cliente;
    } casos[] = {
        {"12345", "12345 - MARIA DO CODIGO"},
        {"12345678909", "12001 - JOSE 12 DA SILVA"},
        {"JOSE 12", "12001 - JOSE 12 DA SILVA"},
        {"99999", "Cliente não cadastrado"},
    };
    for (const auto &c : casos) {
        // A new dialog for each case, so the label can't be left over from the one before.
        auto d = abre();
        procura(*d, QString::fromUtf8(c.texto));
        EXPECT_EQ(d->lbCliente->text(), QString::fromUtf8(c.cliente)) << c.texto;
    }
}

TEST_F(ClienteFechamento, ContainingFindsEveryWordInAnyOrderAndSeveralMatchesAreListed)
{
    auto d = abre();
    EXPECT_TRUE(d->PesquisarComecandoComCliente->isChecked());
    d->ProcurarpeloNomeFantasia1->trigger();
    // The modes exclude each other: choosing this one must uncheck the one triggered just before.
    d->PesquisarContendoCliente->trigger();
    EXPECT_FALSE(d->ProcurarpeloNomeFantasia1->isChecked());
    // Only 12002 holds both words, in the reverse order: ANA PAULA SOUZA lacks MARIA and MARIA DO
    // CODIGO lacks SOUZA.
    procura(*d, QStringLiteral("MARIA SOUZA")); // one match: taken at once
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("12002 - SOUZA, ANA MARIA"));
    // Both words in any place: two customers, the list shows them and Enter takes the current one.
    procura(*d, QStringLiteral("ANA SOUZA"));
    // Has to stop the test on failure, since the item and row checks below need a filled list.
    ASSERT_TRUE(d->DBGridClientes->isVisible());
    EXPECT_EQ(d->DBGridClientes->count(), 2);
    tela_venda_teste::salvaTela(d.get(), QStringLiteral("TFormFechamentoCliente"));
    EXPECT_EQ(d->DBGridClientes->item(0)->text(), QStringLiteral("ANA PAULA SOUZA"));
    // The list comes sorted by name, so row 1 is SOUZA, ANA MARIA. Picking the second row proves
    // that Enter takes the current one and not simply the first.
    d->DBGridClientes->setCurrentRow(1);
    QTest::keyClick(d->DBGridClientes, Qt::Key_Return);
    EXPECT_FALSE(d->DBGridClientes->isVisible());
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("SOUZA, ANA MARIA"));
    // Enter on the list only chose the customer; F3 is what confirms, and the sale is checked
    // after it.
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_F3);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(idCliente(), 12002);
    // The default of -1 can't be mistaken for the expected 2, so a value that was never saved
    // fails the check.
    EXPECT_EQ(tavil::shared::LeParametroIni(ini, QStringLiteral("Cliente"), QStringLiteral("TipoPesquisa"),
                                            tavil::platform::ftInteger, -1)
                  .toInt(),
              2);
    // The remembered mode opens the next dialog.
    auto outro = abre();
    EXPECT_TRUE(outro->PesquisarContendoCliente->isChecked());
}

// The name turns red for a customer with open receivables: the one chosen, and while the list is walked
// with the keys, the one of the current row.
TEST_F(ClienteFechamento, TheNameIsRedForACustomerWithOpenReceivables)
{
    // Only 12003 owes anything, so the two rows of the "ANA SOUZA" list must differ in colour.
    // TearDown removes the row through its ID_CLIENTE.
    executa(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_EMISSAO, DT_VENCTO) "
        "values (912003, 12003, 80, '2026-12-01', '2026-12-31')"));
    const QColor vermelho(238, 17, 72), quasePreto(6, 6, 6);
    auto d = abre();
    // Reads the palette anew on each call, so every check sees the colour of that moment.
    const auto cor = [&d] { return d->EditNomeCliente->palette().color(QPalette::Text); };
    d->PesquisarContendoCliente->trigger();
    procura(*d, QStringLiteral("ANA SOUZA"));
    ASSERT_TRUE(d->DBGridClientes->isVisible());
    ASSERT_EQ(d->DBGridClientes->item(0)->text(), QStringLiteral("ANA PAULA SOUZA"));
    // Down reaches SOUZA, ANA MARIA, who owes nothing, and Up returns to ANA PAULA SOUZA: the
    // colour has to change in both directions, not just turn red once.
    QTest::keyClick(d->DBGridClientes, Qt::Key_Down);
    EXPECT_EQ(cor(), quasePreto);
    QTest::keyClick(d->DBGridClientes, Qt::Key_Up);
    EXPECT_EQ(cor(), vermelho);
    QTest::keyClick(d->DBGridClientes, Qt::Key_Return);
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("12003 - ANA PAULA SOUZA"));
    EXPECT_EQ(cor(), vermelho);
    // The name is red at this point, so a customer without debts also proves that the colour is
    // put back.
    procura(*d, QStringLiteral("MARIA DO CODIGO"));
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_Tab);
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("12345 - MARIA DO CODIGO"));
    EXPECT_EQ(cor(), quasePreto);
}

TEST_F(ClienteFechamento, TheConfirmationWritesTheCustomerTheHeaderAndTheReceiptChoices)
{
    auto d = abre();
    procura(*d, QStringLiteral("JOSE 12"));
    EXPECT_EQ(d->EditCPFCNPJ->text(), QStringLiteral("12345678909")); // focused: the digits alone
    d->chkEnviaSMS->setChecked(true);
    d->chkEnt_Domicilio->setChecked(true);
    d->mmInfCpl->setPlainText(QStringLiteral("Entregar à tarde"));
    d->botaoOk()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
    // A reference into the current sale: it is valid only until the next abre() replaces venda,
    // which is why the second half of the test goes through venda again.
    tavil::pos::TClienteAberto &c = venda->gravacao->Aberta.cliente;
    EXPECT_EQ(idCliente(), 12001);
    EXPECT_EQ(c.nome, QStringLiteral("JOSE 12 DA SILVA"));
    EXPECT_FALSE(c.atacado);
    EXPECT_EQ(c.cpfCnpj, QStringLiteral("123.456.789-09"));
    // The value expected with the home-delivery box checked.
    EXPECT_EQ(venda->gravacao->Aberta.cabecalho.indicadorPresenca, 4);
    EXPECT_EQ(venda->gravacao->Aberta.cabecalho.informacaoComplementar, QStringLiteral("Entregar à tarde"));
    EXPECT_TRUE(d->DadosEnvio.EnviaSMS);
    // Read with a default of false, so true can only come from the file.
    EXPECT_TRUE(tavil::shared::LeParametroIni(ini, QStringLiteral("Cliente"), QStringLiteral("SMS"),
                                              tavil::platform::ftBoolean, false)
                    .toBool());
    // A name typed over the registered one: an unregistered consumer with that name and document.
    auto e = abre();
    procura(*e, QStringLiteral("JOSE 12"));
    // Set without Enter, so no new search runs: the document found for 12001 stays while the name
    // no longer matches, and the sale gets id 0 with the typed name and that CPF.
    e->EditNomeCliente->setText(QStringLiteral("JOSE AVULSO"));
    e->botaoOk()->click();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(idCliente(), 0);
    EXPECT_EQ(venda->gravacao->Aberta.cliente.nome, QStringLiteral("JOSE AVULSO"));
    EXPECT_EQ(venda->gravacao->Aberta.cliente.cpfCnpj, QStringLiteral("123.456.789-09"));
}

TEST_F(ClienteFechamento, TheRefusalsKeepTheDialogOpen)
{
    // Opens a dialog, lets prepara fill it in, confirms, and expects exactly one message. The hook
    // is cleared before the dialog opens, so a second message at any stage fails the comparison. A
    // non-zero idAnterior opens the sale on ATACADO UM.
    const auto recusa = [this](std::function<void(TFormFechamentoCliente &)> prepara, const QString &mensagem,
                               int idAnterior = 0, const QString &atacado = QStringLiteral("N")) {
        hook->clear();
        auto d = abre(idAnterior, idAnterior ? QStringLiteral("ATACADO UM") : QString(), atacado);
        prepara(*d);
        d->botaoOk()->click();
        EXPECT_NE(d->result(), QDialog::Accepted) << mensagem.toStdString();
        EXPECT_EQ(hook->texts(), QStringList{mensagem});
    };
    // The check digits for 111.111.111 work out as 11, so the ending 12 fails on the second one.
    recusa([](TFormFechamentoCliente &d) { d.EditCPFCNPJ->setText(QStringLiteral("111.111.111-12")); },
           QStringLiteral(
               "CPF/CNPJ do cliente inválido. Informe um CPF ou CNPJ válido ou deixe o campo em branco."));
    recusa(
        [](TFormFechamentoCliente &d) { d.EditEmail->setText(QStringLiteral("sem-arroba")); },
        QStringLiteral("E-mail do cliente inválido. Informe um e-mail válido ou deixe o campo em branco."));
    recusa(
        [](TFormFechamentoCliente &d) {
            // The name is typed but not searched, so the customer stays unregistered; the valid
            // CPF shows that a document alone is not enough for home delivery.
            d.EditNomeCliente->setText(QStringLiteral("AVULSO"));
            d.EditCPFCNPJ->setText(QStringLiteral("123.456.789-09"));
            d.chkEnt_Domicilio->setChecked(true);
        },
        QStringLiteral("Para Entrega a domicílio é necessário informar um cliente cadastrado no sistema."));
    recusa(
        [](TFormFechamentoCliente &d) {
            // Finds 12006, who is registered but was seeded without an address, so the refusal is
            // about the address and not the registration.
            procura(d, QStringLiteral("JOSE SEM"));
            d.chkEnt_Domicilio->setChecked(true);
        },
        QStringLiteral(
            "Para Entrega a domicílio é necessário informar um cliente com endereço (logradouro, número e "
            "bairro)."));
    // The sale's wholesale customer cannot give way to a retail one, nor to none.
    const QString atacado =
        QStringLiteral("Não será possível alterar. \rO Cliente anterior era do tipo Atacado.");
    // bJaInformouCliente is not set here, so the single expected message is the one from the
    // confirmation, not the supervisor's request.
    recusa([](TFormFechamentoCliente &d) { procura(d, QStringLiteral("MARIA DO")); }, atacado, 12004,
           QStringLiteral("S"));
    recusa([](TFormFechamentoCliente &d) { d.EditNomeCliente->clear(); }, atacado, 12004,
           QStringLiteral("S"));
}

// Once the sale named its wholesale customer, searching another one asks the supervisor first, in the
// program's own message box; a refused password puts back the name the dialog opened with.
TEST_F(ClienteFechamento, ASearchOverTheSalesWholesaleCustomerAsksTheSupervisorFirst)
{
    auto d = abre(12004, QStringLiteral("ATACADO UM"), QStringLiteral("S"));
    // Must be set before the search, which is when the supervisor is asked for.
    d->bJaInformouCliente = true;
    int pedidos = 0;
    // Takes the place of the password request: it counts the calls and always refuses.
    d->autorizaSupervisor = [&pedidos] {
        ++pedidos;
        return false;
    };
    hook->clear();
    procura(*d, QStringLiteral("MARIA DO"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("ATACADO UM"));
    // Whole entries and not just texts, because the caption and flags of the box are checked too.
    const auto mensagens = hook->entries();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].text,
              QStringLiteral("O cliente informado durante a venda é um cliente do tipo "
                             "Atacado, para alterar o cliente informe a senha do supervisor."));
    EXPECT_EQ(mensagens[0].caption, QStringLiteral("Morvane Software e Sistemas"));
    EXPECT_EQ(mensagens[0].flags, tavil::platform::MbOk | tavil::platform::MbIconInformation);
}

TEST_F(ClienteFechamento, AnotherWholesaleCustomerAndSantaCatarinasReceiptRules)
{
    {
        auto d = abre(12004, QStringLiteral("ATACADO UM"), QStringLiteral("S"));
        // With the flag off the search goes ahead without the supervisor, and the confirmation
        // accepts 12005 because one wholesale customer may replace another.
        d->bJaInformouCliente = false;
        procura(*d, QStringLiteral("ATACADO DOIS"));
        d->botaoOk()->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(idCliente(), 12005);
        EXPECT_TRUE(venda->gravacao->Aberta.cliente.atacado);
    }
    // Outside SC an SMS without a phone is accepted; in SC it is refused, and so is no receipt at all.
    contexto.bImprimir_NFCe = false;
    {
        auto d = abre();
        d->chkEnviaSMS->setChecked(true);
        d->botaoOk()->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    contexto.ufEmitente = QStringLiteral("SC");
    {
        hook->clear();
        auto d = abre();
        d->chkEnviaSMS->setChecked(true);
        d->edtFone->clear();
        d->botaoOk()->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Informe o telefone ou desmarque a opção Envia SMS.")});
        // The refusal left this dialog open, so it is used again: with SMS and printing both off,
        // the complaint changes from the missing phone to the missing receipt option.
        d->chkEnviaSMS->setChecked(false);
        d->chkImprimir->setChecked(false);
        hook->clear();
        d->botaoOk()->click();
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Selecione ao menos uma das opções Ao fechar cupom.")});
    }
}

// The cash-back button opens the customer's cash-back window only while the programme is active: one switched
// off or gone takes no manual credit or debit.
TEST_F(ClienteFechamento, TheCashBackWindowOpensOnlyForAnActiveProgramme)
{
    // Clears the two ids for the inserts below. 73 is never inserted: it plays the programme that
    // is gone.
    executa(QStringLiteral("delete from TB_CASHBACK where ID_CASHBACK in (71, 72)"));
    executa(QStringLiteral(
        "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR) values (71, 'ATIVO', 'A', 0)"));
    executa(QStringLiteral(
        "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR) values (72, 'PARADO', 'I', 0)"));
    int abertas = 0;
    // The registry outlives the test, so the previous factory is kept and put back at the end. A
    // plain QDialog is enough, since only the opening is counted.
    const auto anterior = tavil::shared::RegistraFormulario(QStringLiteral("TFHistCashback"),
                                                            [](QWidget *dono) { return new QDialog(dono); });
    for (const auto &[programa, abrira] : {std::pair{71, true}, std::pair{72, false}, std::pair{73, false}}) {
        SCOPED_TRACE(programa);
        // The link has to be in the table before the search loads the customer.
        executa(
            QStringLiteral("update TB_CLIENTE set ID_CASHBACK = %1 where ID_CLIENTE = 12001").arg(programa));
        auto d = abre(0);
        int antes = abertas;
        // Counts the opening and returns at once, so no modal loop holds up the test.
        d->executaModal = [&](QDialog &) {
            ++abertas;
            return int(QDialog::Rejected);
        };
        procura(*d, QStringLiteral("12001"));
        ASSERT_EQ(d->EditNomeCliente->text(), QStringLiteral("JOSE 12 DA SILVA"));
        // Expected for all three programmes: the button is offered even when the programme is
        // inactive or gone, and the click is what must open nothing.
        ASSERT_TRUE(d->btnCashback->isVisibleTo(d.get()));
        QTest::mouseClick(d->btnCashback, Qt::LeftButton);
        // abertas runs on across the cases, so each one is judged by its own increase: 1 for
        // programme 71, 0 for 72 and 73.
        EXPECT_EQ(abertas - antes, abrira ? 1 : 0);
    }
    tavil::shared::RegistraFormulario(QStringLiteral("TFHistCashback"), anterior);
    executa(QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 12001"));
}

} // namespace
