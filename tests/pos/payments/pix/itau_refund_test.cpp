#include "itau_fixture.h"

#include "platform/db/transaction.h"
#include "pos/payments/pix/itau_refund.h"
#include "shared/routines/bank_api/bank_api_common.h"

using namespace tavil;
using namespace tavil::pos::pix;
using namespace tavil::shared::pix;
using tavil::test::HttpsStandIn;
using tavil::test::ItauPixStandIn;

namespace {

class ItauEstorno : public test::ItauTest
{
protected:
    void SetUp() override
    {
        test::ItauTest::SetUp();
        // Counts the requests to close the wait popup. The setter returns the callback it
        // replaces, which is kept for TearDown.
        anterior = shared::setFechamentoAguardeBancos([this] { ++fechamentos; });
        test::ItauPixStandIn::Pedido p;
        p.status = QStringLiteral("approved");
        p.pagoEm = QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT");
        p.total = 25.9;
        itau.cria(QStringLiteral("ord-42"), p);
        inserePedido(QStringLiteral("ord-42"), QStringLiteral("approved"));
    }
    void TearDown() override
    {
        // The counting callback holds this fixture's address, so it has to be replaced before the
        // fixture is destroyed.
        shared::setFechamentoAguardeBancos(anterior);
        test::ItauTest::TearDown();
    }
    int fechamentos = 0;
    shared::FechamentoAguarde anterior;
};

TEST_F(ItauEstorno, AnApprovedOrderIsRefundedReadAgainAndStoredWithTheServicesDates)
{
    ASSERT_TRUE(EstornaPedidoPixItau(conexao(), QStringLiteral("ord-42")));
    const auto l = linha(QStringLiteral("ord-42"));
    EXPECT_EQ(l.status, QStringLiteral("refunded"));
    // The row was inserted with today's date, so 5 March 2024 can come just from the service's
    // answer.
    EXPECT_EQ(l.data, QDate(2024, 3, 5));
    EXPECT_EQ(l.pagamento, QDate(2024, 3, 6));
    const auto pedidos = itau.requests();
    ASSERT_EQ(pedidos.size(), 4u); // probe, authentication, refund, read
    EXPECT_EQ(pedidos[2].method, "DELETE");
    EXPECT_EQ(pedidos[2].path, "/order/ord-42/refund");
    // The fixture has no stored token, so token-1 was issued by the authentication made within
    // this same call.
    EXPECT_EQ(pedidos[2].header("Authorization"), "Bearer token-1");
    EXPECT_EQ(pedidos[3].method, "GET");
    EXPECT_EQ(pedidos[3].path, "/order/ord-42");
    EXPECT_TRUE(mensagens->texts().isEmpty());
    // A successful refund does not ask for the popup to be closed; the failed read below does.
    EXPECT_EQ(fechamentos, 0);
}

TEST_F(ItauEstorno, ARefusedRefundIsShownAndWritesNothing)
{
    auto p = *itau.pedido(QStringLiteral("ord-42"));
    p.status = QStringLiteral("pending");
    itau.cria(QStringLiteral("ord-42"), p);
    EXPECT_FALSE(EstornaPedidoPixItau(conexao(), QStringLiteral("ord-42")));
    const QStringList textos = mensagens->texts();
    // Two messages in this order: the client's own for the HTTP error, then the refund's, which
    // wraps it up for the user.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QLatin1String("Erro ao processar os dados: \r\r\"message\": ")));
    EXPECT_TRUE(textos[1].startsWith(
        QLatin1String("Erro ao Estornar Registro. Verifique e tente novamente \rErro: ")));
    EXPECT_EQ(linha(QStringLiteral("ord-42")).status, QStringLiteral("approved"));
    // The refund is the last request, so the order is not read again after a refusal.
    EXPECT_EQ(itau.requests().back().path, "/order/ord-42/refund");
}

TEST_F(ItauEstorno, AFailedReadAfterTheRefundClosesTheWaitPopupAndIsShown)
{
    struct Caso
    {
        const char *nome;
        HttpsStandIn::Answer leitura;
        // A 500 gives two messages, one from the client and one from the refund. In the other
        // cases the HTTP call itself succeeds, so just the failed reading or storing is reported.
        int mensagens;
    };
    const std::vector<Caso> casos = {{"500", {500, "{\"message\": \"falhou\"}"}, 2},
                                     {"not JSON", {200, "<html>manutenção</html>", "text/html"}, 1},
                                     {"bad date",
                                      {200, "{\"order_id\":\"ord-42\",\"status\":\"refunded\","
                                            "\"created_at\":\"Tue, 05 Foo 2024 13:00:00 GMT\"}"},
                                      1}};
    for (const Caso &c : casos) {
        // Puts the order back to approved, so each case starts from the same state.
        auto p = *itau.pedido(QStringLiteral("ord-42"));
        p.status = QStringLiteral("approved");
        itau.cria(QStringLiteral("ord-42"), p);
        const auto antes = mensagens->texts().size();
        const int fechadas = fechamentos;
        // the refund passes, the read after it fails
        itau.forca("/order/ord-42", c.leitura);
        // The refund path gets an answer of its own, so the failure forced on the order's path is
        // met by the read.
        itau.forca("/order/ord-42/refund",
                   HttpsStandIn::Answer{200, "{\"order_id\":\"ord-42\",\"status\":\"refunded\"}"});
        EXPECT_FALSE(EstornaPedidoPixItau(conexao(), QStringLiteral("ord-42"))) << c.nome;
        ASSERT_EQ(mensagens->texts().size() - antes, c.mensagens) << c.nome;
        EXPECT_TRUE(mensagens->texts().last().startsWith(
            QLatin1String("Erro ao atualizar lista. Verifique e atualize novamente \rErro: ")))
            << c.nome;
        // The counter runs on through the cases, so exactly one more closing is expected in each.
        EXPECT_EQ(fechamentos, fechadas + 1) << c.nome;
        // The row stays approved although the service accepted the refund: without a readable
        // state nothing is written.
        EXPECT_EQ(linha(QStringLiteral("ord-42")).status, QStringLiteral("approved")) << c.nome;
        itau.forca("/order/ord-42", std::nullopt);
        itau.forca("/order/ord-42/refund", std::nullopt);
    }
}

// The refund commits its own transaction alone. After outra is rolled back the refunded status
// must remain and the other sale's row must be gone, which would fail if the two shared a commit.
TEST_F(ItauEstorno, OtherPendingWorkOfTheConnectionStaysUncommitted)
{
    platform::db::Transaction outra(conexao());
    platform::db::Query ins(conexao(),
                            QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ORDER_ID, STATUS) values "
                                           "('de-outra-venda', 'pending')"),
                            &outra);
    ins.execute();
    ASSERT_TRUE(EstornaPedidoPixItau(conexao(), QStringLiteral("ord-42")));
    outra.rollback();
    EXPECT_EQ(linha(QStringLiteral("ord-42")).status, QStringLiteral("refunded"));
    EXPECT_TRUE(linha(QStringLiteral("de-outra-venda")).status.isEmpty());
}

} // namespace
