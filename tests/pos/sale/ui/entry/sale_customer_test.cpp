// The sale screen's customer offscreen: the "Cliente" icon over the open sale (the closing's customer
// dialog, told whether the sale already names a customer; refused while imported documents may not be
// changed) and the customer asked before the sale ("Informe o cliente para a venda").
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "registro_tela_fixture.h"
#include "shared/routines/settings/ini_access.h"
#include "support/wait_popup_recorder.h"

using namespace tela_venda_teste;
using tavil::pos::fechamento::TFormFechamentoCliente;

namespace {

// Adds two customers to the sale screen and answers the customer dialog through
// registro->executaModal. What the dialog showed is kept in the fields below, since the dialog is
// no longer at hand when the test makes its checks.
class ClienteNaTela : public RegistroNaTela
{
protected:
    void maisProdutos() override
    {
        // Clears the test's own id range first, so rows left by an interrupted run do not get in
        // the way of the inserts.
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE between 12800 and 12899"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO) values "
                               "(12801, 'CLIENTE DA TELA', 'A', 0)"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO) values "
                               "(12802, 'OUTRO DA TELA', 'A', 0)"));
    }
    void TearDown() override
    {
        // The base goes first, so registro is gone before the customers it worked with are
        // deleted.
        RegistroNaTela::TearDown();
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE between 12800 and 12899"));
    }

    // The customer dialog answered by typing `texto` in the name and F3 (empty: Esc).
    void responde(const QString &texto)
    {
        // Stands in for the modal run: the dialog is shown, driven by keys and hidden within this
        // call, and its result is handed back. It stays in place for each later dialog until
        // executaModal is assigned again.
        registro->executaModal = [this, texto](QDialog &d) {
            auto *dialogo = dynamic_cast<TFormFechamentoCliente *>(&d);
            // Any other window is refused without being counted, so mostrados counts customer
            // dialogs only.
            if (!dialogo)
                return int(QDialog::Rejected);
            ++mostrados;
            // Read before the keys are sent, so these values tell how the dialog was opened and
            // not what the answer did to it.
            aguardeNoDialogo = test::RegistroAguarde::visivel();
            titulo = dialogo->windowTitle();
            jaInformou = dialogo->bJaInformouCliente;
            antes = dialogo->informaClienteAntesCupom();
            dialogo->show();
            dialogo->activateWindow();
            // EXPECT and not ASSERT, because a fatal assertion returns no value and would not
            // compile in a lambda that returns int.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            if (texto.isEmpty()) {
                QTest::keyClick(dialogo->EditNomeCliente, Qt::Key_Escape);
            } else {
                // Return looks up the customer from the typed text, which may be part of the name
                // ("CLIENTE DA") or the id ("12802"). F3 then confirms the dialog.
                dialogo->EditNomeCliente->setFocus();
                dialogo->EditNomeCliente->setText(texto);
                QTest::keyClick(dialogo->EditNomeCliente, Qt::Key_Return);
                dialogo->mmInfCpl->setPlainText(QStringLiteral("ENTREGAR NA PORTA"));
                QTest::keyClick(dialogo->EditCPFCNPJ, Qt::Key_F3);
            }
            dialogo->hide();
            return dialogo->result();
        };
    }
    // Does not check that the sale opened; each test asserts bCupomAberto before it goes on.
    void abreVenda()
    {
        hook->answers = {platform::AnswerNo}; // no cash-opening receipt
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
    }
    void clicaCliente() { QTest::mouseClick(tela->imgCliente, Qt::LeftButton); }
    // A reference into the open sale's own data, so writing to it changes the sale. Use it only
    // once a sale is open, as registro->venda() can be null before that.
    tavil::pos::TClienteAberto &cliente() { return registro->venda()->gravacao().Aberta.cliente; }

    // Adds up over the whole test: responde does not set it back, so a second dialog is expected
    // to give 2. The fields after it hold the values of the last dialog only.
    int mostrados = 0;
    QString titulo;
    bool jaInformou = false, antes = false, aguardeNoDialogo = false;
};

TEST_F(ClienteNaTela, TheCustomerIconNamesTheCustomerOfTheOpenSale)
{
    ASSERT_TRUE(criaELiga());
    responde(QStringLiteral("CLIENTE DA"));
    EXPECT_FALSE(tela->imgCliente->isVisible());
    // Called directly because the icon is hidden while no sale is open.
    tela->btnClienteClick(); // no sale: nothing
    EXPECT_EQ(mostrados, 0);

    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_TRUE(tela->imgCliente->isVisible());
    EXPECT_TRUE(tela->imgCliente->isEnabled());
    EXPECT_EQ(tela->imgCliente->toolTip(), QStringLiteral("Cliente"));
    clicaCliente();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(titulo, QStringLiteral("Finalizando Venda - Cliente"));
    EXPECT_FALSE(jaInformou);
    // The dialog opened over a running sale, so it is not in its "before the sale" form.
    EXPECT_FALSE(antes);
    EXPECT_EQ(cliente().idCliente, 12801);
    EXPECT_EQ(cliente().nome, QStringLiteral("CLIENTE DA TELA"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.informacaoComplementar,
              QStringLiteral("ENTREGAR NA PORTA"));
    // Asks the window for its focus child, which holds even if the screen is not the active window
    // after the dialog closes.
    EXPECT_EQ(tela->focusWidget(), tela->EditComando);

    // Again: the dialog knows the sale names a customer; leaving it keeps that customer.
    responde(QString());
    clicaCliente();
    EXPECT_EQ(mostrados, 2);
    // The first answer set idCliente to 12801, and the dialog is told so; Esc then changes
    // nothing.
    EXPECT_TRUE(jaInformou);
    EXPECT_EQ(cliente().idCliente, 12801);

    // Another customer replaces it.
    responde(QStringLiteral("12802"));
    clicaCliente();
    EXPECT_EQ(cliente().idCliente, 12802);
    EXPECT_EQ(cliente().nome, QStringLiteral("OUTRO DA TELA"));
}

TEST_F(ClienteNaTela, AnImportedDocumentKeepsItsCustomerWhenChangesAreBlocked)
{
    ASSERT_TRUE(criaELiga());
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    // One imported pre-sale put straight into the open sale is enough for the block to apply.
    registro->venda()->gravacao().Aberta.importados.preVendas.push_back({7, QString(), 0});
    responde(QStringLiteral("CLIENTE DA"));
    // Blocked: no dialog and the refusal message. Not blocked: one dialog and no message, with the
    // same imported document in the sale.
    struct
    {
        bool bloqueia;
        int mostrados;
    } casos[] = {{true, 0}, {false, 1}};
    for (const auto &c : casos) {
        // Changed while the sale is open, so the setting has to be read at the click.
        tela->Configuracoes.bBloquear_Alter_Importacao = c.bloqueia;
        // Both the count and the recorded messages are cleared, or the first case would leak into
        // the second.
        mostrados = 0;
        hook->clear();
        clicaCliente();
        EXPECT_EQ(mostrados, c.mostrados) << c.bloqueia;
        EXPECT_EQ(hook->texts().contains(
                      QStringLiteral("Não é permitido alterar o cliente durante importação de documento.")),
                  c.bloqueia);
    }
}

TEST_F(ClienteNaTela, AskedFirstTheCustomerComesBeforeTheSaleWithoutTheAdditionalInformation)
{
    ASSERT_TRUE(criaELiga());
    // Set after the screen exists and before F2, so it is the opening of the sale that must pick
    // it up.
    estacao_teste::parametro(QStringLiteral("NFCE_CLIENTE_ABERTURA_CUPOM"), QStringLiteral("S"));
    responde(QStringLiteral("CLIENTE DA"));
    // Has to exist before abreVenda, as it records the wait windows shown while the sale opens.
    test::RegistroAguarde aguarde;
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(mostrados, 1);
    // The opening's wait window gives way to the dialog and is gone once the sale is open.
    EXPECT_EQ(aguarde.textos, QStringList{QStringLiteral("Aguarde, reabrindo venda...")});
    // Taken while the dialog was being answered: the wait window was already out of its way.
    EXPECT_FALSE(aguardeNoDialogo);
    EXPECT_FALSE(test::RegistroAguarde::visivel());
    EXPECT_TRUE(antes);
    EXPECT_EQ(titulo, QStringLiteral("Informe o cliente para a venda"));
    EXPECT_EQ(cliente().idCliente, 12801);
    EXPECT_EQ(cliente().nome, QStringLiteral("CLIENTE DA TELA"));
    // The answer typed "ENTREGAR NA PORTA" here too, but a customer named before the sale brings
    // no additional information with it.
    EXPECT_TRUE(registro->venda()->gravacao().Aberta.cabecalho.informacaoComplementar.isEmpty());
    digita(QStringLiteral("123"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1);
    // Ends this sale so that the next F2 opens a new one and asks again.
    tela->CancelaVendaAtual(false);

    // Left: a sale for the consumer.
    responde(QString());
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(mostrados, 2);
    // Esc does not stop the opening: the sale starts with customer id 0.
    EXPECT_EQ(cliente().idCliente, 0);
}

} // namespace

namespace {

// F3 asks the customer of a sale that names none ("Finalizando venda" on the help line): leaving the
// dialog keeps the sale open without the closing; NFCE_NAO_INFORMA_CLIENTE "S" goes straight to it; a sale
// with a registered customer asks nothing and takes the station's message into its additional information.
TEST_F(ClienteNaTela, F3AsksTheCustomerOfASaleThatNamesNone)
{
    ASSERT_TRUE(criaELiga());
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("123"));
    QStringList janelas, ajudas;
    bool confirma = false;
    // Records each window in the order it opens, which responde does not do. It captures the
    // test's locals by reference, so no window may go through it after the test ends.
    registro->executaModal = [&](QDialog &d) {
        janelas << d.objectName();
        ajudas << tela->LabelAjuda->text();
        if (auto *dialogo = dynamic_cast<TFormFechamentoCliente *>(&d)) {
            dialogo->show();
            // Confirms without typing a name, so the sale still names no customer when the closing
            // opens.
            if (confirma)
                dialogo->btnOkClick();
            else
                dialogo->reject();
            return dialogo->result();
        }
        return int(QDialog::Rejected);
    };
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FormFechamentoCliente")});
    EXPECT_EQ(ajudas, QStringList{QStringLiteral("Finalizando venda")});
    EXPECT_TRUE(tela->bCupomAberto);
    confirma = true;
    janelas.clear();
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    // The customer first, then the payment window. That window is refused and does not come back,
    // unlike with Ctrl+F3.
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("FormFechamentoCliente"),
                                    QStringLiteral("FormFechamentoPagamento")}));

    // Changed in the middle of the sale and followed by the very next F3.
    estacao_teste::parametro(QStringLiteral("NFCE_NAO_INFORMA_CLIENTE"), QStringLiteral("S"));
    janelas.clear();
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FormFechamentoPagamento")});
    // Back to "N", so that in the next step only the registered customer can explain why nothing
    // is asked.
    estacao_teste::parametro(QStringLiteral("NFCE_NAO_INFORMA_CLIENTE"), QStringLiteral("N"));

    estacao_teste::escreve(tela->Configuracoes.sArquivoIni, "[CAIXA]\r\nMENSAGEM=Volte sempre\r\n");
    // Set directly in the open sale, in place of a run through the dialog.
    cliente().idCliente = 12801;
    cliente().nome = QStringLiteral("CLIENTE DA TELA");
    janelas.clear();
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FormFechamentoPagamento")});
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.informacaoComplementar,
              QStringLiteral("Volte sempre"));
    tela->CancelaVendaAtual(false);
}

// Ctrl+F3 asks no customer; a hub left without finishing opens again at once, still in quick mode.
TEST_F(ClienteNaTela, CtrlF3LeftOpenOpensTheQuickHubAgain)
{
    ASSERT_TRUE(criaELiga());
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("123"));
    QStringList janelas;
    std::vector<bool> rapidos;
    registro->executaModal = [&](QDialog &d) {
        janelas << d.objectName();
        if (auto *hub = dynamic_cast<tavil::pos::fechamento::TFormFechamentoPagamento *>(&d))
            rapidos.push_back(hub->contexto().FinalizaRapida);
        // Refuses the hub each time. Two windows are expected: the one Ctrl+F3 opens and the one
        // that follows the first refusal; the second refusal ends it.
        return int(QDialog::Rejected);
    };
    QTest::keyClick(tela->EditComando, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("FormFechamentoPagamento"),
                                    QStringLiteral("FormFechamentoPagamento")}));
    // One entry per hub shown, so the reopened hub is checked for quick mode as well as the first.
    EXPECT_EQ(rapidos, (std::vector<bool>{true, true}));
    EXPECT_TRUE(tela->bCupomAberto);
    tela->CancelaVendaAtual(false);
}

// A new sale starts with the station's last "Entrega a domicílio" choice and, as an NFC-e, with the
// marketplace intermediary of the last sale the closing confirmed.
TEST_F(ClienteNaTela, ANewSaleStartsWithTheStationsDeliveryAndTheLastIntermediary)
{
    using tavil::pos::fechamento::TFormFechamentoPagamento;
    ASSERT_TRUE(criaELiga());
    const QString arquivo = tela->Configuracoes.sArquivoIni;
    // Writes the choice to the station's ini file, where the next sale reads it when it opens;
    // call it before abreVenda.
    const auto entrega = [&](bool sim) {
        tavil::shared::GravaParametroIni(arquivo, QStringLiteral("Cliente"),
                                         QStringLiteral("Entrega_Domicilio"), platform::ftBoolean, sim);
    };
    // Fetched anew on each call because the test goes through two sales, and returned by reference
    // so that the hub's step can write to the open one.
    const auto cabecalho = [this]() -> tavil::pos::TCabecalhoVendaAberta & {
        return registro->venda()->gravacao().Aberta.cabecalho;
    };
    entrega(true);
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    // Delivery on gives 4 here; with it off, the second sale gets 1.
    EXPECT_EQ(cabecalho().indicadorPresenca, 4);
    // Holds only while no closing has been confirmed with an intermediary in this process.
    EXPECT_TRUE(cabecalho().indicadorIntermediador.isEmpty());
    EXPECT_EQ(cabecalho().idIntermediador, 0);
    digita(QStringLiteral("123"));
    // The hub confirmed over a sale whose intermediary the cashier set.
    registro->ganchosFechamento.confirma = [](TFormFechamentoPagamento &) {};
    registro->executaModal = [&](QDialog &d) {
        if (auto *hub = dynamic_cast<TFormFechamentoPagamento *>(&d)) {
            // Set on the sale while the hub is up and before btnOkClick, as the confirmation is
            // what remembers them for the next sale.
            cabecalho().indicadorIntermediador = QStringLiteral("1");
            cabecalho().idIntermediador = 77;
            hub->btnOkClick();
        }
        return int(QDialog::Rejected);
    };
    QTest::keyClick(tela->EditComando, Qt::Key_F3, Qt::ControlModifier);
    // The first sale is cancelled, yet its intermediary must still reach the next one, since the
    // hub was confirmed.
    tela->CancelaVendaAtual(false);

    entrega(false);
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(cabecalho().indicadorPresenca, 1);
    EXPECT_EQ(cabecalho().indicadorIntermediador, QStringLiteral("1"));
    EXPECT_EQ(cabecalho().idIntermediador, 77);
    tela->CancelaVendaAtual(false);

    // These are static and outlive the test; left at "1" and 77, they would start the sales of
    // later tests with an intermediary.
    TFormFechamentoPagamento::UltimoIndicadorIntermediador.clear();
    TFormFechamentoPagamento::UltimoIdIntermediador = 0;
}

// How the receipt reaches the customer, chosen with the "Cliente" icon, is what the closing starts from.
TEST_F(ClienteNaTela, TheSendChoiceMadeWithTheIconReachesTheClosing)
{
    ASSERT_TRUE(criaELiga());
    abreVenda();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("123"));
    // Counted so that imprimir is known to come from a hub that really opened; it starts false for
    // the same reason.
    int hubs = 0;
    bool imprimir = false;
    registro->executaModal = [&](QDialog &d) {
        if (auto *dialogo = dynamic_cast<TFormFechamentoCliente *>(&d)) {
            dialogo->show();
            dialogo->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            dialogo->EditNomeCliente->setFocus();
            dialogo->EditNomeCliente->setText(QStringLiteral("CLIENTE DA"));
            QTest::keyClick(dialogo->EditNomeCliente, Qt::Key_Return);
            // Ticked before F3 confirms the dialog, so the choice is part of what the dialog hands
            // over.
            dialogo->chkImprimir->setChecked(true);
            QTest::keyClick(dialogo->EditCPFCNPJ, Qt::Key_F3);
            dialogo->hide();
            return dialogo->result();
        }
        if (auto *hub = dynamic_cast<tavil::pos::fechamento::TFormFechamentoPagamento *>(&d)) {
            ++hubs;
            // Read as the hub starts, before anything in it could change the choice.
            imprimir = hub->DadosEnvio.Imprimir;
        }
        return int(QDialog::Rejected);
    };
    clicaCliente();
    // Fatal, because without a registered customer F3 would bring up the customer dialog again and
    // tick the box a second time, hiding whether the icon's choice was kept.
    ASSERT_EQ(cliente().idCliente, 12801);
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_EQ(hubs, 1);
    EXPECT_TRUE(imprimir);
}

} // namespace
