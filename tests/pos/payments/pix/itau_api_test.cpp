#include "itau_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/crypto/secret_cipher.h"
#include "platform/db/transaction.h"

using namespace tavil;
using namespace tavil::shared::pix;
using tavil::test::HttpsStandIn;
using tavil::test::ItauPixStandIn;

namespace {

// Expected from two paths: a token refresh whose authentication is refused, and an order call
// answered with 401.
const QString kRecusa = QStringLiteral(
    "Não foi possível autorizar as credenciais, verifique o cadastro da Conexão Itaú e tente novamente.");

using ItauToken = test::ItauTest;
using ItauApi = test::ItauTest;

// The fixture's row has an empty token, so the probe must go out with no Authorization header at
// all, not with a bare "Bearer ". Its refusal leads to the authentication request, which makes two
// requests in this order.
TEST_F(ItauToken, AnEmptyTokenProbesWithoutAuthorizationThenAuthenticatesAndStoresBoth)
{
    TAPI api;
    api.AtualizaTokenItau(conexao());
    const auto pedidos = itau.requests();
    // Fatal on a wrong count, because the checks below index both entries.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].method, "GET");
    EXPECT_EQ(pedidos[0].path, "/v1/wallets");
    EXPECT_TRUE(pedidos[0].header("Authorization").isEmpty());
    EXPECT_EQ(pedidos[1].method, "POST");
    EXPECT_EQ(pedidos[1].path, "/pdvauth");
    EXPECT_EQ(pedidos[1].header("Content-Type"), "application/json");
    EXPECT_EQ(pedidos[1].header("Content-Encoding"), "utf-8");
    const QJsonObject corpo = QJsonDocument::fromJson(pedidos[1].body).object();
    // The fixture stores ' chave-acesso ' and 'cliente-1 ' with blanks around them, so these exact
    // values also show that the credentials are trimmed before they are sent.
    EXPECT_EQ(corpo.value(QStringLiteral("access_key")).toString(), QStringLiteral("chave-acesso"));
    EXPECT_EQ(corpo.value(QStringLiteral("client_id")).toString(), QStringLiteral("cliente-1"));
    EXPECT_EQ(corpo.value(QStringLiteral("secret_key")).toString(), QStringLiteral("segredo-1"));
    EXPECT_EQ(tokens(), std::make_pair(QStringLiteral("token-1"), QStringLiteral("refresh-1")));
    // stored in the protected form, never in the clear
    for (const QString &guardado : {tokensGuardados().first, tokensGuardados().second}) {
        EXPECT_TRUE(guardado.startsWith(QStringLiteral("#GCM#"))) << guardado.toStdString();
        EXPECT_FALSE(guardado.contains(QStringLiteral("token-1")) ||
                     guardado.contains(QStringLiteral("refresh-1")));
    }
    // LeTokenItau gives the readable token, although the column holds the protected form checked
    // above.
    EXPECT_EQ(LeTokenItau(conexao()), QStringLiteral("token-1"));
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// A 401 or 403 on the probe means the token is no longer good and leads to a renewal. Another
// failure, such as 500, says nothing about the token, so it is kept and no message is shown.
TEST_F(ItauToken, TheProbeDecidesWhetherToAuthenticate)
{
    struct Caso
    {
        const char *nome;
        QString guardado;
        std::optional<HttpsStandIn::Answer> sonda;
        // 1 is the probe alone, 2 is the probe followed by an authentication.
        size_t pedidos;
        QString depois;
    };
    // Makes token-vale acceptable without an authentication, so it takes no number: the first
    // renewal below still gives token-1 and the second token-2.
    itau.emiteToken(QStringLiteral("token-vale"));
    const std::vector<Caso> casos = {
        {"accepted token stays", QStringLiteral("token-vale"), std::nullopt, 1, QStringLiteral("token-vale")},
        {"old token renewed", QStringLiteral("token-velho"), std::nullopt, 2, QStringLiteral("token-1")},
        {"403 renews too", QStringLiteral("token-vale"), HttpsStandIn::Answer{403, "{}"}, 2,
         QStringLiteral("token-2")},
        {"500 is ignored", QStringLiteral("token-x"), HttpsStandIn::Answer{500, "{}"}, 1,
         QStringLiteral("token-x")},
    };
    // Index of the first request of the current case. The running totals are 1, 3, 5 and 6, so the
    // probes of the four cases stand at 0, 1, 3 and 5.
    size_t antes = 0;
    for (const Caso &c : casos) {
        configuracao(c.guardado, QStringLiteral("segredo-1"));
        // Set for each case, also with an empty optional, so that an answer forced by one case
        // does not carry over to the next.
        itau.forca("/v1/wallets", c.sonda);
        TAPI api;
        api.AtualizaTokenItau(conexao());
        const auto pedidos = itau.requests();
        EXPECT_EQ(pedidos.size() - antes, c.pedidos) << c.nome;
        EXPECT_EQ(pedidos[antes].header("Authorization"), "Bearer " + c.guardado.toUtf8()) << c.nome;
        EXPECT_EQ(tokens().first, c.depois) << c.nome;
        antes = pedidos.size();
    }
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// The old token fails the probe and the wrong secret fails the authentication. Both stored tokens
// must then be cleared, so that a refused pair is not used again.
TEST_F(ItauToken, RefusedCredentialsShowTheMessageOnceAndLeaveBothTokensEmpty)
{
    configuracao(QStringLiteral("token-velho"), QStringLiteral("segredo-errado"));
    // The fixture's row leaves REFRESH_TOKEN unset; without a value here the final check could not
    // tell a cleared token from one that was never there.
    platform::db::Query q(conexao(),
                          QStringLiteral("update TB_CONFIG_CONEXAOITAU set REFRESH_TOKEN = 'r-velho'"));
    q.execute();
    TAPI api;
    api.AtualizaTokenItau(conexao());
    // Comparing the whole list also proves that the message came once, not once for the probe and
    // again for the authentication.
    EXPECT_EQ(mensagens->texts(), QStringList{kRecusa});
    EXPECT_EQ(mensagens->entries().at(0).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens->entries().at(0).kind, platform::MessageKind::Information);
    EXPECT_EQ(tokens(), std::make_pair(QString(), QString()));
}

TEST_F(ItauToken, AnEncipheredSecretKeyIsSentDecipheredAndNoSecretReachesAMessage)
{
    configuracao(QString(), platform::CifraSegredoIni(QStringLiteral("segredo-1"), {}, {}));
    TAPI api;
    api.AtualizaTokenItau(conexao());
    EXPECT_EQ(tokens().first, QStringLiteral("token-1"));
    // refused: the message names no credential
    configuracao(QString(), QStringLiteral("segredo-errado"));
    api.AtualizaTokenItau(conexao());
    // "segredo" is the common start of the right and the wrong secret, so one search covers both.
    for (const QString &t : mensagens->texts())
        EXPECT_FALSE(t.contains(QLatin1String("segredo")) || t.contains(QLatin1String("chave-acesso")));
}

// The refresh must write the token in a transaction of its own. Had it committed the connection's
// other work, the row inserted under outra would outlive the rollback; had it joined outra,
// token-1 would be lost with it.
TEST_F(ItauToken, APendingTransactionOfTheConnectionIsNotCommittedByTheRefresh)
{
    platform::db::Transaction outra(conexao());
    platform::db::Query ins(conexao(),
                            QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ORDER_ID, STATUS) values "
                                           "('pendente-de-outro', 'pending')"),
                            &outra);
    ins.execute();
    TAPI api;
    api.AtualizaTokenItau(conexao());
    outra.rollback();
    EXPECT_EQ(tokens().first, QStringLiteral("token-1"));
    // An empty status here means that no row was found, as linha gives an empty Linha for an
    // unknown order.
    EXPECT_TRUE(linha(QStringLiteral("pendente-de-outro")).status.isEmpty());
}

// Each case forces one HTTP answer and expects exactly one message and an empty result, so a
// caller can tell a failure by the empty text without showing it again.
TEST_F(ItauApi, ErrorsAreShownAsTheirKindAndGiveAnEmptyAnswer)
{
    // The body is cut to 500 before the member is looked for. "message": starts at index 12, so
    // 488 characters of the body are left to show.
    const QByteArray longo = "{\"code\": 7, \"message\": \"" + QByteArray(1500, 'x') + "\"}";
    // With no "message" member the text starts at the status line: 36 characters with its line
    // break plus 500 of the body make 536, so the limit of 1000 cuts nothing here.
    const QByteArray semMensagem = "{\"code\": 7, \"detail\": \"" + QByteArray(800, 'y') + "\"}";
    struct Caso
    {
        const char *nome;
        HttpsStandIn::Answer resposta;
        QString url; // of the POST
        QString esperado;
    };
    const QString base = itau.baseUrl();
    // The cases differ in address as well as in status and body: the texts about credentials
    // already sent belong to /pub addresses, the general ones to /order.
    const std::vector<Caso> casos = {
        {"401", {401, "{}"}, base + "/order", kRecusa},
        {"408 on /pub",
         {408, "{}"},
         base + "/pub/credenciais",
         QStringLiteral(
             "Não obtivemos retorno da Conexão Itaú, entre no painel e acesse as suas credenciais.")},
        {"customer",
         {400, "{\"message\": \"Customer already in the database\"}"},
         base + "/pub/cadastro",
         QStringLiteral("Suas credenciais já foram enviadas, verifique seu e-mail.")},
        {"user",
         {400, "{\"message\": \"User already in the database\"}"},
         base + "/pub/cadastro",
         QStringLiteral("E-mail já cadastrado na base de dados da Conexão Itaú.")},
        {"message from its start, body cut to 500",
         {500, longo},
         base + "/order",
         QStringLiteral("Erro ao processar os dados: \r\r") +
             QString::fromUtf8(longo.left(500).mid(longo.indexOf("\"message\": ")))},
        {"no message: status and body",
         {500, semMensagem},
         base + "/order",
         QStringLiteral("Erro ao processar os dados: \r\r") +
             (QStringLiteral("HTTP/1.1 500 Internal Server Error\r\n") +
              QString::fromUtf8(semMensagem.left(500)))
                 .left(1000)},
    };
    for (const Caso &c : casos) {
        // Forced at the root, so the same answer meets the /order and the /pub addresses.
        itau.forca("/", c.resposta);
        TAPI api;
        api.Method = QStringLiteral("POST");
        api.URL = c.url;
        api.Json = "{}";
        api.AccessToken = QStringLiteral("t");
        const auto antes = mensagens->texts().size();
        EXPECT_TRUE(api.APIEnv().isEmpty()) << c.nome;
        // The hook keeps the messages of earlier cases, so the growth is compared, not the size.
        // It is fatal because last() below needs the new entry.
        ASSERT_EQ(mensagens->texts().size(), antes + 1) << c.nome;
        EXPECT_EQ(mensagens->texts().last(), c.esperado) << c.nome;
    }
}

// TextoTrataErro builds the text and TrataErro shows it. Neither needs the service or the
// database, so this test runs without the fixture.
TEST(ItauTrataErro, TheMessageIsShownFromItsMessageMemberCutTo1000Characters)
{
    const QString prefixo = QStringLiteral("Erro ao processar os dados: \r\r");
    const QString longo =
        QStringLiteral("HTTP/1.1 500\r\n{\"message\": \"") + QString(1500, QLatin1Char('x'));
    // The 1000 characters count from the marker, not from the start of the text: the 15 characters
    // of status line and brace before it are dropped first, and the 1512 that remain are then cut
    // to 1000.
    EXPECT_EQ(TextoTrataErro(longo),
              prefixo + longo.mid(longo.indexOf(QLatin1String("\"message\": "))).left(1000));
    EXPECT_EQ(TextoTrataErro(longo).size(), prefixo.size() + 1000);
    // Without the marker the text is kept from its first character.
    EXPECT_EQ(TextoTrataErro(QStringLiteral("Falha")), prefixo + QStringLiteral("Falha"));
    const QString semMensagem(1200, QLatin1Char('y'));
    EXPECT_EQ(TextoTrataErro(semMensagem), prefixo + semMensagem.left(1000));
    // There is no fixture here to install the hook, so the test installs and holds its own.
    auto mensagens = test::RecordingMessageHook::install();
    TAPI::TrataErro(QStringLiteral("{\"message\": \"Pedido inexistente\"}"));
    ASSERT_EQ(mensagens->entries().size(), 1u);
    // The opening brace is lost because it stands before the marker, while the closing one stays:
    // the text is cut out as it is, not parsed.
    EXPECT_EQ(mensagens->entries()[0].text, prefixo + QStringLiteral("\"message\": \"Pedido inexistente\"}"));
    EXPECT_EQ(mensagens->entries()[0].caption, QStringLiteral("Atenção"));
}

// No HTTP answer exists in this case, so the text after the prefix has to come from the HTTP
// client. The test asks just for some text, as its wording can differ between systems.
TEST_F(ItauApi, ATransportFailureIsTheClientsErrorThroughTrataErro)
{
    TAPI api;
    api.Method = QStringLiteral("GET");
    // Port 1 of the loopback address is expected to have no listener, so the connection itself
    // fails.
    EXPECT_TRUE(api.APIEnv(QStringLiteral("https://127.0.0.1:1/order/x")).isEmpty());
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().at(0).startsWith(QLatin1String("Erro ao processar os dados: \r\r")));
    // The prefix is 30 characters long with its two carriage returns, so more than 30 means that
    // an error text follows it.
    EXPECT_GT(mensagens->texts().at(0).size(), 30);
}

// Credentials and tokens go only over https: a plain address is refused naming the setting, nothing is sent.
TEST_F(ItauApi, APlainAddressIsRefusedNamingTheSetting)
{
    test::HttpsStandIn simples(HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    TAPI api;
    api.AccessToken = QStringLiteral("tk");
    api.Method = QStringLiteral("GET");
    EXPECT_TRUE(api.APIEnv(simples.baseUrl() + QStringLiteral("/order/x")).isEmpty());
    EXPECT_EQ(
        mensagens->texts(),
        QStringList{QStringLiteral("Erro ao processar os dados: \r\rO endereço [CONEXAO_ITAU] ENDERECO do "
                                   "tavil.ini não é https: credenciais e tokens só são enviados por https. "
                                   "Corrija o endereço nessa configuração.")});
    EXPECT_TRUE(simples.requests().empty());
}

// Takes one order from creation to approval and a second one from creation to cancellation, using
// a single TAPI whose fields are changed between calls.
TEST_F(ItauApi, AnOrderIsCreatedReadUntilApprovedAndCancelled)
{
    itau.emiteToken(QStringLiteral("tk"));
    TPIX pix;
    pix.items.push_back({QString(), QStringLiteral("Produto"), 1, QString(), 12.5});
    pix.order_ref = QStringLiteral("501");
    pix.total = 12.5;
    pix.wallet = QStringLiteral("pix");
    TAPI api;
    api.AccessToken = QStringLiteral("tk");
    api.Method = QStringLiteral("POST");
    api.URL = EnderecoConexaoItau() + QStringLiteral("/order");
    api.Json = pix.AsJson();
    TPIXRet criado;
    criado.LerJson(api.APIEnv().toUtf8());
    EXPECT_EQ(criado.order_id, QStringLiteral("ord-1"));
    EXPECT_EQ(criado.status, QStringLiteral("pending"));
    EXPECT_TRUE(criado.qr_code.startsWith(QLatin1String("data:image/png;base64,")));
    EXPECT_EQ(itau.requests().back().header("Authorization"), "Bearer tk");

    auto p = *itau.pedido(criado.order_id);
    p.aprovaNaLeitura = 3;
    itau.cria(criado.order_id, p);
    api.Method = QStringLiteral("GET");
    QStringList estados;
    for (int i = 0; i < 3; ++i) {
        // An address passed to APIEnv serves that call alone; api.URL keeps /order, which the
        // second POST below relies on.
        TRetornoPagPIX r;
        r.LerJson(api.APIEnv(EnderecoConexaoItau() + QStringLiteral("/order/") + criado.order_id).toUtf8());
        estados << r.status;
    }
    EXPECT_EQ(estados, (QStringList{QStringLiteral("pending"), QStringLiteral("pending"),
                                    QStringLiteral("approved")}));

    api.Method = QStringLiteral("POST");
    api.Json = pix.AsJson();
    // A new order is needed for the cancellation, as the first one is approved by now.
    TPIXRet outro;
    outro.LerJson(api.APIEnv().toUtf8());
    api.Method = QStringLiteral("DELETE");
    TRetornoPagPIX cancelado;
    cancelado.LerJson(
        api.APIEnv(EnderecoConexaoItau() + QStringLiteral("/order/") + outro.order_id).toUtf8());
    EXPECT_EQ(cancelado.status, QStringLiteral("cancelled"));
    EXPECT_EQ(itau.requests().back().method, "DELETE");
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// An address given through DefineEnderecoConexaoItau comes before the one in tavil.ini, and the
// staging suffix is added to the latter alone.
TEST_F(ItauApi, TheBaseAddressIsTheSettingOrTheStagingOneInDiagnosticMode)
{
    EXPECT_EQ(EnderecoConexaoItau(), itau.baseUrl());
    QFile f(pasta.path() + QStringLiteral("/tavil.ini"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n[CONFIG]\nMODO_DIAGNOSTICO=S\n");
    // Closing writes the buffered text out, so the next call finds it. That call sees the change
    // with no reload, so the setting is not held from the first read.
    f.close();
    EXPECT_EQ(EnderecoConexaoItau(), itau.baseUrl() + QStringLiteral("/homologacao"));
    DefineEnderecoConexaoItau(QStringLiteral("https://exemplo.test/api/"));
    // The trailing slash is dropped, since callers append paths such as "/order" that begin with
    // one.
    EXPECT_EQ(EnderecoConexaoItau(), QStringLiteral("https://exemplo.test/api"));
    // The address is kept outside the fixture and would reach later tests; an empty text goes back
    // to the setting.
    DefineEnderecoConexaoItau(QString());
}

// DATA comes from created_at and DATA_PAGAMENTO from payment_date. The row starts with today's
// date, so finding 5 March 2024 proves that DATA was overwritten.
TEST_F(ItauApi, AnOrdersStateIsWrittenWithTheHttpDates)
{
    inserePedido(QStringLiteral("ord-7"), QStringLiteral("pending"));
    TRetornoPagPIX r;
    r.order_id = QStringLiteral("ord-7");
    r.status = QStringLiteral("approved");
    r.created_at = QStringLiteral("Tue, 05 Mar 2024 13:00:00 GMT");
    r.payment_date = QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT");
    GravaEstadoPedidoItau(conexao(), r);
    const auto l = linha(QStringLiteral("ord-7"));
    EXPECT_EQ(l.status, QStringLiteral("approved"));
    EXPECT_EQ(l.data, QDate(2024, 3, 5));
    EXPECT_EQ(l.pagamento, QDate(2024, 3, 6));
    // no payment date: cleared; an unreadable date writes nothing
    r.payment_date.clear();
    r.status = QStringLiteral("cancelled");
    GravaEstadoPedidoItau(conexao(), r);
    EXPECT_FALSE(linha(QStringLiteral("ord-7")).pagamento.isValid());
    r.status = QStringLiteral("refunded");
    r.created_at = QStringLiteral("Tue, 05 Xyz 2024 13:00:00 GMT");
    // The dates must be read before anything is written: the status stays cancelled, not refunded,
    // although the status itself was valid.
    EXPECT_ANY_THROW(GravaEstadoPedidoItau(conexao(), r));
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("cancelled"));
}

} // namespace
