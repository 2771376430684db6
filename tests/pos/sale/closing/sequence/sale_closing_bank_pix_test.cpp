// The bank connection's PIX of the closing against the connection's HTTPS stand-in: the order placed and
// stored in a transaction of its own before the recording, paid -> one PIX instalment, the order linked to
// the sale and its receivable settled on the cash account in the sale's commit; unpaid -> the order
// cancelled at the service, kept with its status, and nothing of the sale recorded.
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "pos/payments/pix/itau_orders.h"
#include "sequencia_fechamento_fixture.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "standins/itau_pix_standin.h"

namespace {

class PixBancoFechamentoTest : public SequenciaFechamentoTest
{
protected:
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        itau.configura(pasta.path());
        shared::pix::DefineEnderecoConexaoItau(QString());
        test::TestDatabase::instance().emptyTables({"TB_PEDIDO_CONEXAO_ITAU", "TB_CONFIG_CONEXAOITAU"});
        Executa(conexao(), QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO, USUARIO, SENHA, CLIENTID) values "
                                          "('S', 'chave-acesso', 'segredo-1', 'cliente-1')"));
        Executa(conexao(), QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS) values (61, 'A') "
                                          "matching (ID_CONTA)"));
        Executa(conexao(), QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                          "INTERVALO, ENTRADA, STATUS, ID_CONTA, ID_PORTADOR) values (71, 'Conexão "
                                          "Itaú(PIX)', 1, 0, 'N', 'A', 61, 1) matching (ID_PARCELA)"));
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("11"));
        Pagamento(*gr, 15, "30", QStringLiteral("Conexão Itaú (PIX)"), QStringLiteral("17"));
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    // Read on a connection of its own: only what was committed.
    static QString comprometido(const QString &sql)
    {
        auto outra = test::TestDatabase::instance().connect();
        return Valor(*outra, sql);
    }
    int pedidosApagados() const
    {
        int n = 0;
        for (const auto &r : itau.requests())
            n += r.method == "DELETE" && r.path.startsWith("/order/") ? 1 : 0;
        return n;
    }

    QTemporaryDir pasta;
    test::ItauPixStandIn itau;
};

} // namespace

TEST_F(PixBancoFechamentoTest, PedidoPagoViraParcelaPixELiquidaNaGravacao)
{
    QString pedidoNaJanela, qrNaJanela;
    Currency valorNaJanela;
    janelasTeste.pagaPixBanco = [&](const QString &id, Currency v, const QString &qr) {
        pedidoNaJanela = id;
        valorNaJanela = v;
        qrNaJanela = qr;
        // Stored and committed before the window shows, with no sale yet.
        EXPECT_EQ(comprometido(QStringLiteral("select STATUS || '/' || VALOR || '/' || coalesce(ID_NFCE, 0) from "
                                              "TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = '") + id + QLatin1Char('\'')),
                  QStringLiteral("pending/30.00/0"));
        test::ItauPixStandIn::Pedido aprovado;
        aprovado.aprovaNaLeitura = 1;
        aprovado.total = 30;
        itau.cria(id, aprovado);
        return pos::pix::PedidoItauAprovado(conexao(), id);
    };
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedidoNaJanela, QStringLiteral("ord-1"));
    EXPECT_EQ(valorNaJanela, Currency(30));
    EXPECT_EQ(qrNaJanela, QStringLiteral("iVBORw0KGgo="));
    const QString venda = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(comprometido(QStringLiteral("select ID_NFCE || '/' || STATUS || '/' || iif(ID > 0, 'S', 'N') || '/' || "
                                          "iif(ORDERREF > '', 'S', 'N') from TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = "
                                          "'ord-1'")),
              venda + QStringLiteral("/approved/S/S"));
    // One PIX instalment on the plan's account, its receivable settled in full.
    ASSERT_EQ(gr->Aberta.parcelas.pix.size(), 1u);
    EXPECT_EQ(gr->Aberta.parcelas.pix.front().idConta, 61);
    EXPECT_EQ(comprometido(QStringLiteral("select count(*) || '/' || sum(B.VLR_RECEB) || '/' || min(B.TIP_RECBTO) "
                                          "from TB_CTAREC_BAIXA B join TB_NFV_CTAREC N on N.ID_CTAREC = B.ID_CTAREC "
                                          "where N.ID_NFVENDA = ") +
                           venda),
              QStringLiteral("1/30.0000/T"));
    EXPECT_EQ(pedidosApagados(), 0);
    EXPECT_EQ(gr->Aberta.pagamentos.at(0).pagamentoBancoFeito, 1);
    const QByteArray corpo = itau.requests().empty() ? QByteArray() : [&] {
        for (const auto &r : itau.requests())
            if (r.method == "POST" && r.path == "/order")
                return r.body;
        return QByteArray();
    }();
    EXPECT_TRUE(corpo.contains("\"item_title\":\"Produto\"")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("\"wallet\":\"pix\"")) << corpo.toStdString();
}

TEST_F(PixBancoFechamentoTest, PedidoNaoPagoCanceladoEGuardadoSemAVenda)
{
    int janelas = 0;
    janelasTeste.pagaPixBanco = [&](const QString &, Currency, const QString &) {
        ++janelas;
        return false;
    };
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(pedidosApagados(), 1);
    EXPECT_EQ(comprometido(QStringLiteral("select STATUS || '/' || coalesce(ID_NFCE, 0) from TB_PEDIDO_CONEXAO_ITAU "
                                          "where ORDER_ID = 'ord-1'")),
              QStringLiteral("cancelled/0"));
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(hubFechado, 0);
    EXPECT_TRUE(gr->Aberta.pagamentos.at(0).pedidoPixBanco.isEmpty());
    EXPECT_TRUE(gr->Aberta.parcelas.pix.empty());
    // The next confirmation places a new order.
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(comprometido(QStringLiteral("select count(*) from TB_PEDIDO_CONEXAO_ITAU")), QStringLiteral("2"));
}

// A paid row is not charged again: a confirmation stopped after the payment (the recording failing) goes on
// with the order already paid, and the service sees one order only.
TEST_F(PixBancoFechamentoTest, LinhaPagaNaoECobradaDeNovo)
{
    int janelas = 0;
    janelasTeste.pagaPixBanco = [&](const QString &, Currency, const QString &) {
        ++janelas;
        return true;
    };
    Falha falha;
    falha.em = TEtapaFechamento::Itens;
    TSequenciaFechamento s = sequencia();
    s.DefineObservador(&falha);
    EXPECT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(comprometido(QStringLiteral("select count(*) from TB_PEDIDO_CONEXAO_ITAU where ID_NFCE is null")),
              QStringLiteral("1"));
    falha.em = TEtapaFechamento::Contingencia; // not reached
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(comprometido(QStringLiteral("select count(*) from TB_PEDIDO_CONEXAO_ITAU")), QStringLiteral("1"));
    EXPECT_EQ(gr->Aberta.parcelas.pix.size(), 1u);
}
