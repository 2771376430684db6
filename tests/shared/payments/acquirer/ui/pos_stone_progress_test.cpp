#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shared/payments/acquirer/ui/pos_stone_progress.h"
#include "stone_ui_apoio.h"

using namespace tavil;
using namespace tavil::shared::acquirer;
using platform::Currency;
using test::StoneStandIn;

namespace {

class ProgressoStone : public test::StoneUiTest
{
protected:
    static TPreTransacao_Pag pagamento(Currency valor, int tipo = 2)
    {
        TPreTransacao_Pag p;
        p.tipo = tipo;
        p.parcelamento = 1;
        p.descricao = QStringLiteral("Venda 10");
        p.valor = valor;
        return p;
    }
    static QString texto(const QLabel *l)
    {
        return l->text().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    void relayFora()
    {
        stone.forca("/api/stone/pedidos/", StoneStandIn::Answer{500, "relay fora", "text/plain"});
    }
};

TEST_F(ProgressoStone, TheOrderGoesToThisTillsTerminalsAndWaitsForThePayment)
{
    InsereVinculoStone(*conn, shared::NomeComputador(), QStringLiteral("Caixa 1"),
                       QStringLiteral("SERIAL0001"));
    InsereVinculoStone(*conn, shared::NomeComputador(), QString(), QStringLiteral("12345678"));
    InsereVinculoStone(*conn, QStringLiteral("OUTRA"), QStringLiteral("Outra"), QStringLiteral("99999999"));
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_PgtoDireto, true));
    EXPECT_EQ(dlg.lblInfo->text(), QStringLiteral("A transação foi enviada aos POS Caixa 1 e 12345678"));
    EXPECT_TRUE(dlg.TimerStatus->isActive());
    EXPECT_EQ(dlg.TimerStatus->interval(), 3000);
    EXPECT_EQ(texto(dlg.lbMensagem),
              QStringLiteral("POS Stone > Pagamento\r\nAguardando o pagamento no POS"));
    EXPECT_FALSE(dlg.lblWebhook->isVisible());
    const auto criacao = stone.requests("/core/v5/orders").front();
    EXPECT_TRUE(criacao.body.contains(R"("devices_serial_number":["SERIAL0001","12345678"])"))
        << criacao.body.constData();
    EXPECT_TRUE(criacao.body.contains(R"("print_order_receipt":true)"));
    ASSERT_TRUE(test::showActive(&dlg));
    EXPECT_EQ(dlg.size(), QSize(400, 287));
    test::saveScreenshot(&dlg, QStringLiteral("pos_stone_progress_aguardando"));

    // nothing paid yet: the timer goes on
    dlg.TimerStatusTimer();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.TimerStatus->isActive());
    // no other close is accepted: Esc, the window's close
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(ProgressoStone, APaidEventClosesTheOrderAndGivesOneTransactionPerChargePaid)
{
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_ListagemPedido, false));
    EXPECT_EQ(dlg.lblInfo->text(),
              QStringLiteral("A transação foi enviada a todos os POS do estabelecimento"));
    const QString id = stone.pedidos().front();
    dlg.show();
    StoneStandIn::Cobranca a{600};
    StoneStandIn::Cobranca b{400};
    b.bandeira = QStringLiteral("MASTERCARD");
    b.funding = QStringLiteral("debit");
    b.parcelas = QStringLiteral("x");
    stone.paga(id, a);
    stone.paga(id, b);
    dlg.TimerStatusTimer();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(stone.statusPedido(id), QStringLiteral("paid"));
    EXPECT_EQ(pausas.count(), 1);
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(1500));
    const auto dados = dlg.Dados_Stone2_0();
    ASSERT_TRUE(dados);
    ASSERT_EQ(dados->Count(), 2);
    EXPECT_EQ(dados->getDados_Stone2_0(0).Order_ID, id);
    EXPECT_EQ(dados->getDados_Stone2_0(0).Amount, Currency(6));
    EXPECT_EQ(dados->getDados_Stone2_0(0).SchemeName, QStringLiteral("VISA"));
    EXPECT_EQ(dados->getDados_Stone2_0(0).InstallmentQuantity, 1);
    EXPECT_EQ(dados->getDados_Stone2_0(1).Amount, Currency(4));
    EXPECT_EQ(dados->getDados_Stone2_0(1).AccountFundingSource, QStringLiteral("debit"));
    EXPECT_EQ(dados->getDados_Stone2_0(1).InstallmentQuantity, 1) << "not a number: 1";
    EXPECT_EQ(dados->getDados_Stone2_0(1).Cobranca_ID, QStringLiteral("ch_%1_2").arg(id));
    EXPECT_FALSE(dlg.bInf_DadosManualmente());
    EXPECT_TRUE(TStoneConnect_Manager::PedidosPendentes().isEmpty());
}

TEST_F(ProgressoStone, RelayDownAPartialPaymentIsRefusedToConcludeAndToCancel)
{
    relayFora();
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(80)), ts2tp_ListagemPedido, false));
    EXPECT_FALSE(dlg.TimerStatus->isActive());
    EXPECT_EQ(
        texto(dlg.lbMensagem),
        QStringLiteral("POS Stone > Pagamento\r\nEfetue a transação e clique em \"Transação Concluída\""));
    dlg.show();
    const QString id = stone.pedidos().front();
    stone.paga(id, {3000});
    stone.paga(id, {2000});
    QTest::mouseClick(dlg.spdConcluida, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(mensagens->texts(),
              QStringList{
                  QStringLiteral("A transação foi paga parcialmente no POS.\r\nRealize o pagamento do valor "
                                 "restante no POS.")});
    EXPECT_TRUE(dlg.spdConcluida->isEnabled());
    mensagens->clear();
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(dlg.spdCancelar, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(mensagens->texts(),
              (QStringList{QStringLiteral("Deseja cancelar a transação no POS Stone?"),
                           QStringLiteral(
                               "A transação foi paga parcialmente no POS.\r\nO cancelamento não é permitido "
                               "nesse caso.\r\nRealize o pagamento do valor restante no POS.")}));
    EXPECT_FALSE(stone.fechado(id));
}

TEST_F(ProgressoStone, RelayDownAPaidOrderConcludesEvenWhenItsCloseFails)
{
    relayFora();
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(50)), ts2tp_ListagemPedido, false));
    dlg.show();
    const QString id = stone.pedidos().front();
    stone.paga(id, {3000});
    stone.paga(id, {2000});
    stone.forca(QByteArray("/core/v5/orders/") + id.toUtf8() + "/closed",
                StoneStandIn::Answer{500, "falha ao fechar", "text/plain"});
    QTest::mouseClick(dlg.spdConcluida, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("A transação consta como Paga na Stone.\r\nO cancelamento "
                                         "deve ser feito no POS.")});
    // the order waits in the pending-orders file for the start-up sweep
    EXPECT_EQ(TStoneConnect_Manager::PedidosPendentes(), QStringList{id});
    const auto dados = dlg.Dados_Stone2_0();
    ASSERT_TRUE(dados);
    ASSERT_EQ(dados->Count(), 2);
    EXPECT_EQ(dados->getDados_Stone2_0(0).Amount, Currency(20)) << "from the last charge to the first";
    EXPECT_EQ(dados->getDados_Stone2_0(1).Amount, Currency(30));
}

TEST_F(ProgressoStone, UnpaidOrdersAreNotConcluded)
{
    // order listing: not concluded
    {
        relayFora();
        TfrmPOSStoneProgress dlg;
        ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(5)), ts2tp_ListagemPedido, false));
        dlg.show();
        QTest::mouseClick(dlg.spdConcluida, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(mensagens->texts(),
                  QStringList{QStringLiteral("A transação ainda não foi concluída.\r\nVerifique o "
                                             "andamento no POS Stone.")});
    }
    // direct payment: the cashier may type the card data by hand
    mensagens->clear();
    mensagens->answers = {platform::AnswerYes};
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(5), 1), ts2tp_PgtoDireto, false));
    dlg.show();
    QTest::mouseClick(dlg.spdConcluida, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(mensagens->entries().size(), 1u);
    EXPECT_TRUE(mensagens->entries()[0].question);
    EXPECT_EQ(mensagens->entries()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(dlg.bInf_DadosManualmente());
    const auto dados = dlg.Dados_Stone2_0();
    ASSERT_EQ(dados->Count(), 1);
    EXPECT_EQ(dados->getDados_Stone2_0(0).Amount, Currency(5));
    EXPECT_EQ(dados->getDados_Stone2_0(0).AccountFundingSource, QStringLiteral("debit"));
    EXPECT_TRUE(dados->getDados_Stone2_0(0).SchemeName.isEmpty());
}

TEST_F(ProgressoStone, CancellingAnOrderTheApiCallsClosedEndsWithCancel)
{
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_PgtoDireto, false));
    dlg.show();
    const QString id = stone.pedidos().front();
    stone.forca(QByteArray("/core/v5/orders/") + id.toUtf8() + "/closed",
                StoneStandIn::Answer{400, R"({"message":"This order is closed."})", "application/json"});
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(dlg.spdCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(mensagens->texts().last(), TStoneConnect_Manager::Msg_Cancelada2_0(ts2tp_PgtoDireto));
    EXPECT_FALSE(dlg.Dados_Stone2_0());
}

TEST_F(ProgressoStone, ACancelTheApiRefusesLeavesTheDialogOpen)
{
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_PgtoDireto, false));
    dlg.show();
    const QString id = stone.pedidos().front();
    stone.forca(QByteArray("/core/v5/orders/") + id.toUtf8() + "/closed",
                StoneStandIn::Answer{500, "indisponível", "text/plain"});
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(dlg.spdCancelar, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(mensagens->texts().last().startsWith(QStringLiteral(
        "A transação não pode ser cancelada no POS Stone.\r\n\r\nResposta da Stone: \r\n500 - ")));
    // without the question answered Yes nothing happens
    stone.forca(QByteArray("/core/v5/orders/") + id.toUtf8() + "/closed", std::nullopt);
    mensagens->answers = {platform::AnswerNo};
    QTest::mouseClick(dlg.spdCancelar, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(stone.fechado(id));
    // then cancelled
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(dlg.spdCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(stone.statusPedido(id), QStringLiteral("canceled"));
}

TEST_F(ProgressoStone, AnOrderThatIsNotCreatedEndsWithCancelWithoutShowingTheDialog)
{
    shared::acquirer::SessaoStone() = {};
    TfrmPOSStoneProgress dlg;
    EXPECT_EQ(dlg.Realizar_Venda_POS(pagamento(Currency(10)), ts2tp_PgtoDireto, false), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("A transação não foi criada no POS Stone.\r\n\r\nResposta "
                                         "da Stone: \r\n999 - Chave Privada não definida.")});
    EXPECT_TRUE(stone.requests().empty());
}

TEST_F(ProgressoStone, TheRelayErrorButtonExplainsTheFailure)
{
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_ListagemPedido, false));
    dlg.show();
    relayFora();
    dlg.TimerStatusTimer();
    EXPECT_FALSE(dlg.spdErro->isHidden());
    EXPECT_TRUE(dlg.TimerStatus->isActive());
    QTest::mouseClick(dlg.spdErro, Qt::LeftButton);
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts()[0].startsWith(
        QStringLiteral("Erro ao obter o status da transação, nova tentativa em 3 segundos.\r\n\r\n500 - ")));
}

TEST_F(ProgressoStone, UnderDiagnosisTheRelayCanBeSwitchedOffByHand)
{
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("DIAGNOSTICO=S\n");
    ini.close();
    TfrmPOSStoneProgress dlg;
    ASSERT_TRUE(dlg.IniciaVenda(pagamento(Currency(10)), ts2tp_ListagemPedido, false));
    dlg.show();
    ASSERT_TRUE(dlg.lblWebhook->isVisible());
    EXPECT_EQ(dlg.lblWebhook->text(), QStringLiteral("Webhook funcionando"));
    QTest::mouseClick(dlg.lblWebhook, Qt::LeftButton);
    EXPECT_EQ(dlg.lblWebhook->text(), QStringLiteral("Webhook parado"));
    EXPECT_EQ(
        texto(dlg.lbMensagem),
        QStringLiteral("POS Stone > Pagamento\r\nEfetue a transação e clique em \"Transação Concluída\""));
    // the timer no longer asks the relay; concluding reads the order itself
    const size_t perguntas = stone.requests("/api/stone/pedidos/").size();
    dlg.TimerStatusTimer();
    EXPECT_EQ(stone.requests("/api/stone/pedidos/").size(), perguntas);
    stone.paga(stone.pedidos().front(), {1000});
    QTest::mouseClick(dlg.spdConcluida, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stone.requests("/api/stone/pedidos/").size(), perguntas);
    QTest::mouseClick(dlg.lblWebhook, Qt::LeftButton);
    EXPECT_EQ(dlg.lblWebhook->text(), QStringLiteral("Webhook funcionando"));
}

} // namespace
