#include <QTimeZone>

#include "shared/payments/acquirer/stone_http.h"
#include "shared/payments/acquirer/webhooks_manager.h"
#include "standins/https_standin.h"
#include "stone_test_apoio.h"

using namespace tavil;
using namespace tavil::shared::acquirer;
using platform::Currency;

using test::StoneStandIn;

namespace {

using Relay = test::StoneTest;

TStone2_0_Pedidos eventos(std::initializer_list<std::pair<const char *, qint64>> itens)
{
    TStone2_0_Pedidos p;
    for (const auto &[tipo, centavos] : itens) {
        TItems i;
        i.Type = QString::fromLatin1(tipo);
        i.Data.Amount = centavos;
        p.Items.push_back(i);
    }
    return p;
}

TEST(RelayStatus, PaidTotalAgainstTheExpectedValue)
{
    struct Caso
    {
        TStone2_0_Pedidos pedido;
        Currency valor;
        TPedido2_0_Status esperado;
    };
    const std::vector<Caso> casos{
        {eventos({{"order.created", 1000}, {"charge.pending", 1000}}), Currency(10), tp2_0s_NaoPago},
        {eventos({{"charge.paid", 600}, {"charge.paid", 400}}), Currency(10), tp2_0s_Pago},
        {eventos({{"charge.paid", 600}, {"charge.paid", 400}}), Currency(12), tp2_0s_PagoParcial},
        {eventos({{"charge.paid", 1500}}), Currency(10), tp2_0s_Pago},
        {eventos({{"charge.paid", 1}}), Currency(0), tp2_0s_Pago},
        {eventos({}), Currency(0), tp2_0s_NaoPago},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TWebhooks_Manager::Pedido2_0_Status(&casos[i].pedido, casos[i].valor), casos[i].esperado);
    }
    EXPECT_EQ(TWebhooks_Manager::Pedido2_0_Status(nullptr, Currency(10)), tp2_0s_Erro);
    EXPECT_EQ(TWebhooks_Manager::Pedido2_0_Status(nullptr, Currency(0)), tp2_0s_Erro);
}

TEST_F(Relay, AnOrdersEventsComeInAnswerOrderWithTheRelayValueAsAuthorization)
{
    stone.eventosRelay(QStringLiteral("or_9"),
                       R"([{"id":"h1","type":"charge.paid","created_at":"2024-03-05T10:11:12Z",
                            "data":{"id":"ch_1","code":"C1","amount":600,"paid_amount":600,"pending_cancellation":true,
                                    "order":{"id":"or_9","amount":1000,"closed":false},
                                    "metadata":{"scheme_name":"VISA","installment_quantity":"1"}},
                            "account":{"id":"acc","name":"Loja"}, "desconhecida": 1},
                           {"id":"h2","type":"charge.paid","data":{"amount":400}}])");
    TWebhooks_Manager relay;
    const auto pedido = relay.Pedido2_0(QStringLiteral("or_9"));
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(relay.ErrorMessage().isEmpty());
    ASSERT_EQ(pedido->Items.size(), 2u);
    const TItems &a = pedido->Items[0];
    EXPECT_EQ(a.Id, QStringLiteral("h1"));
    EXPECT_EQ(a.CreatedAt, QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12), QTimeZone::utc()));
    EXPECT_EQ(a.Data.Amount, 600);
    EXPECT_TRUE(a.Data.PendingCancellation);
    EXPECT_EQ(a.Data.Order.Id, QStringLiteral("or_9"));
    EXPECT_EQ(a.Data.Metadata.SchemeName, QStringLiteral("VISA"));
    EXPECT_EQ(a.Account.Name, QStringLiteral("Loja"));
    EXPECT_EQ(pedido->Items[1].Id, QStringLiteral("h2"));
    EXPECT_EQ(TWebhooks_Manager::Pedido2_0_Status(pedido.get(), Currency(10)), tp2_0s_Pago);
    // a zero date is left out when written back
    EXPECT_FALSE(pedido->AsJson().contains(QLatin1String("paid_at")));
    EXPECT_TRUE(pedido->AsJson().contains(QLatin1String("\"created_at\":\"2024-03-05T10:11:12.000Z\"")));

    const auto pedidos = stone.requests("/api/stone/pedidos/");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "GET");
    EXPECT_EQ(pedidos[0].path, "/api/stone/pedidos/or_9");
    EXPECT_EQ(pedidos[0].header("Authorization"), "relay#Valor-de-24-chars!");
    EXPECT_EQ(pedidos[0].header("Sec-Fetch-Mode"), "cors");
    EXPECT_EQ(pedidos[0].header("Content-Type"), "application/json");
}

TEST_F(Relay, AnswersThatAreNoOrderList)
{
    TWebhooks_Manager relay;
    // an HTML page: no events and no failure
    stone.forca("/api/stone/pedidos/",
                StoneStandIn::Answer{200, "<html><body>Manutenção</body></html>", "text/html"});
    auto pedido = relay.Pedido2_0(QStringLiteral("or_1"));
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido->Items.empty());
    EXPECT_TRUE(relay.ErrorMessage().isEmpty());
    EXPECT_EQ(TWebhooks_Manager::Pedido2_0_Status(pedido.get(), Currency(5)), tp2_0s_NaoPago);
    // a JSON number: the empty object and the conversion message
    stone.forca("/api/stone/pedidos/", StoneStandIn::Answer{200, "42", "application/json"});
    pedido = relay.Pedido2_0(QStringLiteral("or_1"));
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido->Items.empty());
    EXPECT_FALSE(relay.ErrorMessage().isEmpty());
    // an object holding the list under "Items"
    stone.forca("/api/stone/pedidos/",
                StoneStandIn::Answer{200, R"({"Items":[{"type":"charge.paid","data":{"amount":250}}]})",
                                     "application/json"});
    pedido = relay.Pedido2_0(QStringLiteral("or_1"));
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->Items.size(), 1u);
    EXPECT_EQ(pedido->Items[0].Data.Amount, 250);
    // an empty answer: none, and no failure
    stone.forca("/api/stone/pedidos/", StoneStandIn::Answer{200, "", "application/json"});
    EXPECT_FALSE(relay.Pedido2_0(QStringLiteral("or_1")));
    EXPECT_TRUE(relay.ErrorMessage().isEmpty());
}

TEST_F(Relay, A404CarriesItsStatusBodyAddressAndParameters)
{
    const QByteArray corpo = "{\"message\":\"" + QByteArray(700, 'x') + "\"}";
    stone.forca("/api/stone/pedidos/", StoneStandIn::Answer{404, corpo, "application/json"});
    TWebhooks_Manager relay;
    EXPECT_FALSE(relay.Pedido2_0(QStringLiteral("or_77")));
    const QString erro = relay.ErrorMessage();
    EXPECT_TRUE(erro.startsWith(QLatin1String("404 - HTTP/1.1 404 Not Found\r\n"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(corpo.left(500)) + QStringLiteral("\r\n\r\nURL: \r\n") +
                              stone.baseUrl() +
                              QStringLiteral("/api/stone/pedidos/\r\n\r\nParâmetros: \r\nor_77")));
    EXPECT_FALSE(erro.contains(QString::fromUtf8(corpo.left(501))));
    EXPECT_FALSE(erro.contains(QLatin1String("relay#Valor")))
        << "the relay value never reaches a failure text";
    EXPECT_TRUE(relay.RetornoEnvio().isEmpty());
}

TEST_F(Relay, TheStatementOfADayIsPostedWithAnEmptyBody)
{
    stone.extratoRelay(QStringLiteral("123"), QStringLiteral("20240305"),
                       "<Conciliation><Header/></Conciliation>");
    TWebhooks_Manager relay;
    EXPECT_EQ(relay.ExtratoAgenda(QStringLiteral("123"), QDate(2024, 3, 5)),
              QStringLiteral("<Conciliation><Header/></Conciliation>"));
    const auto pedidos = stone.requests("/api/stone/arquivo/");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/api/stone/arquivo/123/20240305");
    EXPECT_TRUE(pedidos[0].body.isEmpty());
    // no statement on the relay: empty, with the reason
    EXPECT_TRUE(relay.ExtratoAgenda(QStringLiteral("123"), QDate(2024, 3, 6)).isEmpty());
    EXPECT_TRUE(relay.ErrorMessage().startsWith(QLatin1String("404 - ")));
}

TEST_F(Relay, WithoutAnAddressNothingIsAsked)
{
    platform::setProgramFolder(pasta.path() + QStringLiteral("/vazia"));
    TWebhooks_Manager relay;
    EXPECT_FALSE(relay.Pedido2_0(QStringLiteral("or_1")));
    EXPECT_TRUE(relay.ErrorMessage().startsWith(QStringLiteral("0 - Não foi possível carregar a URL.")));
    EXPECT_TRUE(stone.requests().empty());
}

} // namespace

// Credentials go to the acquirer's services only over https: a plain address is refused naming its setting,
// and nothing is sent.
TEST(StoneHttp, APlainAddressIsRefusedNamingTheSetting)
{
    test::HttpsStandIn simples(test::HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    TPedidoHttpStone pedido;
    pedido.metodo = "GET";
    pedido.endereco = simples.baseUrl() + QStringLiteral("/api/stone/pedidos/");
    pedido.chave = QStringLiteral("RELAY_ENDERECO");
    pedido.parametros = QStringLiteral("?id=1");
    pedido.cabecalhos = {{"Authorization", "segredo"}};
    const TRespostaHttpStone r = ExecutaHttpStone(pedido);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(
        r.primeiroBloco,
        QStringLiteral("O endereço [STONE] RELAY_ENDERECO do tavil.ini não é https: credenciais e tokens só "
                       "são enviados por https. Corrija o endereço nessa configuração."));
    EXPECT_TRUE(simples.requests().empty());
}
