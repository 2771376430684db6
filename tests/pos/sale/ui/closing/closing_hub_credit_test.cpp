// The closing hub's store credit, cash-back and change destinations through the hub opened from the sale
// screen: the store-credit offer and its ceiling, a customer change dropping the credit payment, cash-back
// in points, the change as store credit asked once per amount and the change-to-wallet form during a
// contingency.
#include "closing_hub_fixture.h"

#include <QLineEdit>
#include <QTest>

#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"

using namespace hub_teste;

namespace {

// Adds store credit, cash-back and change-to-wallet to the closing fixture. SetUp supplies the
// payment forms, the customer and the hooks, and the hooks read the saldo and contingencia
// members. A test adjusts those members, rings up the sale of 19,00 and stores its hub steps in
// acao. f3() then opens the hub, and the base fixture's modal handler runs acao while the hub is
// shown.
class CreditoNoHub : public FechamentoNaTela
{
protected:
    void SetUp() override
    {
        // Must run first: the base deletes the TB_FORMA_PAGTO_NFCE rows and creates registro with
        // default hooks, so rows or hooks set earlier would be lost.
        FechamentoNaTela::SetUp();
        const char *formas[] = {"(21, '05', 'Crédito Loja', 7, null)", "(22, '99', 'Cashback', 8, null)",
                                "(23, '99', 'Troco Simples', 9, null)"};
        for (const char *f : formas)
            executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, "
                                   "ID_COMANDOS) values ") +
                    QString::fromUtf8(f));
        // No customer starts with points, which the first refusal in the cash-back test depends
        // on.
        test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI"});
        // One point redeems for 0,10, so 100 points are worth 10,00.
        executa(QStringLiteral("update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, FATOR, VLR_RESGATE_1PONTO) "
                               "values (31, 'PONTOS', 1, 0.10) matching (ID_CASHBACK)"));
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_CASHBACK) values "
                               "(7401, 'ANA CREDITO', 'A', 31) matching (ID_CLIENTE)"));
        estacao_teste::parametro(QStringLiteral("SUGERIR_CREDITO_CFE"), QStringLiteral("S"));
        // Off by default, so tests that leave change are not asked about it; the test about change
        // as credit switches it on.
        estacao_teste::parametro(QStringLiteral("SOLICITAR_TROCO_COMO_CREDITO"), QStringLiteral("N"));
        // The lambda reads saldo when called, so a test can still change it after SetUp. Any
        // customer other than 7401 has zero credit.
        registro->ganchosFechamento.creditoCliente = [this](int id) { return id == 7401 ? saldo : Currency(); };
        registro->ganchosFechamento.idContingencia = [this] { return contingencia; };
    }
    // The sale of 19,00 with the customer 7401 on it.
    void vendaComCliente()
    {
        // Also replaces hook->answers with a single No, so a test must set its own answers after
        // vendaComCliente().
        vendaDe19();
        // Written straight into the open sale; the customer step that F3 brings up is then
        // confirmed by the base fixture with the customer as it stands.
        tavil::pos::TClienteAberto &c = gravacao().Aberta.cliente;
        c.idCliente = 7401;
        c.nome = QStringLiteral("ANA CREDITO");
        c.idCashback = 31;
    }
    // Counts exact matches among the texts the hook holds, so the figure is cumulative unless the
    // hook is cleared.
    int vezes(const QString &texto) const { return int(hook->texts().count(texto)); }

    Currency saldo = C(10);
    int contingencia = 0;
};

// The amount is fixed in the text and has to match saldo's initial 10,00.
const QString kOferta = QStringLiteral("Cliente: ANA CREDITO\rValor de Crédito disponível: R$ 10,00\r\rDeseja utilizar o "
                                       "valor de Crédito do Cliente nessa venda?");

TEST_F(CreditoNoHub, TheStoreCreditIsOfferedAndAddedUpToTheBalance)
{
    vendaComCliente();
    // Accepts the offer, which has already been answered when acao starts: 19,00 less 10,00 of
    // credit leaves the 9,00 checked below.
    hook->answers = {platform::AnswerYes};
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_TRUE(h.lblCreditoLoja->isVisible());
        EXPECT_EQ(h.lblCreditoLoja->text(), QStringLiteral("Crédito em Loja: R$ 10,00"));
        EXPECT_EQ(vezes(kOferta), 1);
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("9,00"));
        paga(h, QStringLiteral("Dinheiro"), 9);
        // Confirms the hub, which fills pagos through the base fixture's confirma hook.
        tecla(h.ListBoxFormas, Qt::Key_F3);
    };
    f3();
    EXPECT_EQ(pagos, (QStringList{QStringLiteral("Crédito Loja=10,00"), QStringLiteral("Dinheiro=9,00")}));
}

TEST_F(CreditoNoHub, AStoreCreditAboveTheBalanceIsRefusedAndACustomerChangeDropsIt)
{
    vendaComCliente();
    // Declining the offer leaves the sale without payments, so the credit can be entered by hand.
    hook->answers = {platform::AnswerNo};
    // Stands in for the customer dialog: F2 only swaps the id to 7402, for which the credit hook
    // returns zero.
    registro->ganchosFechamento.alteraCliente = [](TFormFechamentoPagamento &h, bool) {
        tavil::pos::TClienteAberto &c = h.gravacao().Aberta.cliente;
        c.idCliente = 7402;
    };
    acao = [&](TFormFechamentoPagamento &h) {
        // 15,00 is below the sale's 19,00 but above the 10,00 balance, so the balance is the limit
        // being tested.
        paga(h, QStringLiteral("Crédito Loja"), 15);
        EXPECT_TRUE(hook->texts().contains(QStringLiteral(
            "O valor do pagamento excede o valor do crédito do cliente.\rCrédito do cliente R$: 10,00")));
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 0u);
        paga(h, QStringLiteral("Crédito Loja"), 8);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        // F2 to another customer (no credit): the credit payment goes and the entry leaves the list.
        tecla(h.ListBoxFormas, Qt::Key_F2);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 0u);
        EXPECT_TRUE(h.ListBoxFormas->findItems(QStringLiteral("Crédito Loja"), Qt::MatchExactly).isEmpty());
        EXPECT_FALSE(h.lblCreditoLoja->isVisible());
        // With the 8,00 credit payment gone, the whole sale is due again.
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("19,00"));
    };
    f3();
}

TEST_F(CreditoNoHub, CashbackInPointsAndWithoutBalance)
{
    saldo = Currency();
    vendaComCliente();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cashback"), 19);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Cliente sem saldo em Cashback (pontos) para ser utilizado."));
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 0u);
        // The points are inserted with the hub already open, so the second attempt has to find a
        // balance the first did not.
        executa(QStringLiteral("insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, "
                               "VLR_CRED_PONTOS) values (1, 7401, 31, 100)"));
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        paga(h, QStringLiteral("Cashback"), 19);
        EXPECT_TRUE(hook->texts().contains(QStringLiteral(
            "Valor do pagamento: R$ 19,00.\r\nSaldo do Cashback do cliente: 100 pontos ou R$ 10,00.\r\n\r\n"
            "Deseja alterar o valor do pagamento  para o saldo do Cashback?")))
            << hook->texts().join('|').toStdString();
        ASSERT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        // The 19,00 typed is lowered to what 100 points are worth.
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.at(0).valor, C(10));
    };
    f3();
}

TEST_F(CreditoNoHub, TheChangeAsCreditIsAskedOncePerAmount)
{
    estacao_teste::parametro(QStringLiteral("SOLICITAR_TROCO_COMO_CREDITO"), QStringLiteral("S"));
    saldo = Currency();
    vendaComCliente();
    const QString pergunta = QStringLiteral("Deseja atribuir o valor de Troco como crédito para o cliente?");
    acao = [&](TFormFechamentoPagamento &h) {
        hook->answers = {platform::AnswerYes};
        // 24,00 paid on 19,00 leaves 5,00 of change.
        paga(h, QStringLiteral("Dinheiro"), 24);
        EXPECT_EQ(vezes(pergunta), 1);
        EXPECT_TRUE(h.panelMsgTrocoCred->isVisible());
        EXPECT_TRUE(h.bUtilizarTrocoComoCredito);
        EXPECT_EQ(h.cValorTrocoComoCredito, C(5));
        h.AtualizaTotais(); // the same change: the answer stands
        EXPECT_EQ(vezes(pergunta), 1);
        EXPECT_EQ(h.cValorTrocoComoCredito, C(5));
        // Removed: no change, nothing as credit.
        h.dbgPagamentos->setFocus();
        tecla(h.dbgPagamentos, Qt::Key_Delete);
        EXPECT_FALSE(h.panelMsgTrocoCred->isVisible());
        EXPECT_EQ(h.cValorTrocoComoCredito, Currency());
        hook->answers = {platform::AnswerNo};
        // The change is now 7,00 instead of 5,00, so the question comes a second time; vezes still
        // includes the first.
        paga(h, QStringLiteral("Dinheiro"), 26);
        EXPECT_EQ(vezes(pergunta), 2);
        EXPECT_FALSE(h.bUtilizarTrocoComoCredito);
    };
    f3();
}

TEST_F(CreditoNoHub, NoChangeToWalletDuringAContingency)
{
    saldo = Currency();
    // The wallet is enabled, so the refusal comes from the contingency and not from a disabled
    // feature.
    trocoAtivo = true;
    contingencia = 4;
    vendaComCliente();
    acao = [&](TFormFechamentoPagamento &h) {
        h.ListBoxFormas->setFocus();
        // paga() is avoided here because it moves the focus to the value field, while the test
        // checks that the focus stays on the list.
        escolhe(h, QStringLiteral("Troco Simples"));
        QTest::keyClick(h.ListBoxFormas, Qt::Key_Return);
        EXPECT_TRUE(hook->texts().contains(QStringLiteral("Não é possível efetuar pagamentos com Troco Simples "
                                                          "estando em contingência.Selecione outra forma de "
                                                          "pagamento.")))
            << hook->texts().join('|').toStdString();
        EXPECT_TRUE(h.ListBoxFormas->hasFocus());
        // Leaves 1,00 of change, yet the wallet panel must stay hidden.
        paga(h, QStringLiteral("Dinheiro"), 20);
        EXPECT_FALSE(h.pnlTrocoSimples->isVisible());
        EXPECT_EQ(h.height(), 430);
    };
    f3();
}

TEST_F(CreditoNoHub, F10DepositsPartOfTheChangeInTheCustomersWallet)
{
    saldo = Currency();
    trocoAtivo = true;
    vendaComCliente();
    tavil::pos::TClienteAberto &c = gravacao().Aberta.cliente;
    c.cpfCnpj = QStringLiteral("123.456.789-09");
    QString valorProposto, cpfProposto;
    // Receives the dialogs the base handler does not answer itself; anything but the wallet form
    // is rejected.
    dialogo = [&](QDialog &d) {
        auto *e = dynamic_cast<troco::TfrmTrocoFacilEntrega *>(&d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        QApplication::processEvents();
        // Kept in locals and compared after f3() returns; the proposal is the whole change, 24,00
        // - 19,00 = 5,00.
        valorProposto = e->edValor->text();
        cpfProposto = e->edCPF->text();
        e->edValor->setText(QStringLiteral("3,00"));
        e->btnOKClick();
        return e->result();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 24);
        // A failed ASSERT leaves only this lambda; the checks after f3() still run.
        ASSERT_TRUE(h.pnlTrocoSimples->isVisible());
        tecla(h.dbgPagamentos, Qt::Key_F10);
        // Of the 5,00 change, 3,00 goes to the wallet and 2,00 remains in cash.
        EXPECT_EQ(h.lbValorTrocoSimples->text(), QStringLiteral("R$ 3,00"));
        EXPECT_EQ(h.lbValorTrocoSimplesDinheiro->text(), QStringLiteral("R$ 2,00"));
        salvaTela(&h, QStringLiteral("pos_fechamento_troco_simples"));
    };
    f3();
    EXPECT_EQ(valorProposto, QStringLiteral("5,00"));
    // Only the digits are compared, so the field's punctuation does not matter.
    EXPECT_EQ(cpfProposto.remove(QRegularExpression(QStringLiteral("\\D"))), QStringLiteral("12345678909"));
    EXPECT_EQ(nota().trocoCarteira.valor, C(3));
    // QString::remove edits in place, so a copy is taken to leave the open sale's CPF untouched.
    EXPECT_EQ(QString(gravacao().Aberta.cabecalho.trocoCarteira.cpf)
                  .remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("12345678909"));
}

} // namespace
