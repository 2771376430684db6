/*
 * Checks the payment gateway client against a local test server by comparing the exact requests it
 * sends, the state it keeps in memory and the rows it stores. `TShiPay::create` signs a register
 * in and leaves the tokens in a shared state that the order and wallet calls then use, so most
 * tests begin with it and some clear that state on purpose. Failures are checked from two sides:
 * what the call returns and whether the operator sees a message.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "shipay_fixture.h"

using namespace tavil;
using namespace tavil::pos::shipay;

namespace {

class ShiPayApi : public test::ShiPayTest
{
protected:
    // Returns the body of the latest order as JSON. It uses EXPECT because ASSERT can't be used in
    // a function that returns a value; the empty object then avoids calling `back()` on an empty
    // list.
    QJsonObject ultimoPedido() const
    {
        const auto pedidos = shipay.requests("POST", "/order");
        EXPECT_FALSE(pedidos.empty());
        return pedidos.empty() ? QJsonObject() : QJsonDocument::fromJson(pedidos.back().body).object();
    }
};

TEST_F(ShiPayApi, TheRegistersKeysSignInWithTheSecretProtectedOrPlain)
{
    // The same secret is stored once protected and once as plain text, and both must lead to the
    // same sign-in. Clearing the state at the start of each pass keeps the tokens of the first
    // from satisfying the checks of the second.
    for (const QString &guardado : {shared::ProtegeSegredo(QStringLiteral("sk-3")), QStringLiteral("sk-3")}) {
        LimpaEstadoShiPay();
        chaves(3, QStringLiteral("cid-3"), QStringLiteral("ak-3"), guardado);
        TShiPay::create(conexao(), 3);
        EXPECT_EQ(EstadoShiPay().accessToken, QStringLiteral("tok-cid-3"));
        EXPECT_EQ(EstadoShiPay().refreshToken, QStringLiteral("ref-cid-3"));
    }
    const auto auth = shipay.requests("POST", "/pdvauth");
    ASSERT_EQ(auth.size(), 2u);
    // The first request belongs to the pass with the protected secret, yet its body has the plain
    // sk-3: the protection is undone before sending. The request has no authorization header, as
    // there is no token at that point.
    EXPECT_EQ(auth[0].body, "{\"access_key\":\"ak-3\",\"client_id\":\"cid-3\",\"secret_key\":\"sk-3\"}");
    EXPECT_TRUE(auth[0].header("authorization").isEmpty());
    EXPECT_EQ(auth[0].header("Content-Type"), "application/json");
    EXPECT_EQ(auth[0].header("Accept"), "application/json");
    // the secret is not stored as text
    platform::db::Query q(conexao(),
                          QStringLiteral("select SECRET_KEY from TB_SHIPAY_API where ID_CAIXA = 3"));
    // The second pass left the plain secret in the row, so the protected one is stored again
    // before the query is opened.
    chaves(3, QStringLiteral("cid-3"), QStringLiteral("ak-3"),
           shared::ProtegeSegredo(QStringLiteral("sk-3")));
    q.open();
    EXPECT_FALSE(q.field(QStringLiteral("SECRET_KEY")).asString().contains(QLatin1String("sk-3")));
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// Contrasts two cases: a register without keys leaves the current tokens alone, while a register
// whose keys are refused ends with no tokens at all.
TEST_F(ShiPayApi, ARegisterWithoutKeysLeavesTheStateAndRefusedKeysLeaveNoToken)
{
    TShiPay::create(conexao(), 3);
    // Register 99 has no keys, so no second sign-in goes out and the tokens of register 3 stay in
    // place.
    TShiPay::create(conexao(), 99);
    EXPECT_EQ(EstadoShiPay().accessToken, QStringLiteral("tok-cid-3"));
    EXPECT_EQ(shipay.requests("POST", "/pdvauth").size(), 1u);

    chaves(4, QStringLiteral("cid-4"), QStringLiteral("ak-4"), QStringLiteral("errada"));
    TShiPay::create(conexao(), 4);
    // The tokens of register 3 must not survive the refused sign-in of register 4, or its orders
    // would go out under another register's keys. The refusal shows no message.
    EXPECT_TRUE(EstadoShiPay().accessToken.isEmpty());
    EXPECT_TRUE(EstadoShiPay().refreshToken.isEmpty());
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(ShiPayApi, TheBuyerAndTheAmountsOfTheOrder)
{
    TShiPay::create(conexao(), 3);
    struct Caso
    {
        const char *nome;
        QString carteira, cliente, cpf, email, fone;
        QJsonObject comprador;
    };
    // PicPay gets a fixed buyer when data is missing, in whatever letter case the wallet is
    // written, and an e-mail of blanks counts as missing. For pix the members are sent but empty.
    // "Maria da Silva" becomes Maria and Silva, dropping the middle word, and 123.456.789-09 loses
    // its punctuation to become 12345678909.
    const std::vector<Caso> casos = {
        {"picpay without data", QStringLiteral("PicPay"), QString(), QString(), QStringLiteral("  "),
         QString(),
         QJsonObject{{"cpf", "00000000000"},
                     {"email", "consumidor@exemplo.com.br"},
                     {"first_name", "Consumidor"},
                     {"last_name", "PDV"},
                     {"phone", "99999999999"}}},
        {"PICPAY", QStringLiteral("PICPAY"), QString(), QString(), QString(), QString(),
         QJsonObject{{"cpf", "00000000000"},
                     {"email", "consumidor@exemplo.com.br"},
                     {"first_name", "Consumidor"},
                     {"last_name", "PDV"},
                     {"phone", "99999999999"}}},
        {"pix without data", QStringLiteral("pix"), QString(), QString(), QString(), QString(),
         QJsonObject{{"cpf", ""}, {"email", ""}, {"first_name", ""}, {"last_name", ""}, {"phone", ""}}},
        {"three words", QStringLiteral("pix"), QStringLiteral("Maria da Silva"),
         QStringLiteral("123.456.789-09"), QStringLiteral("maria@exemplo.com"), QStringLiteral("11988887777"),
         QJsonObject{{"cpf", "12345678909"},
                     {"email", "maria@exemplo.com"},
                     {"first_name", "Maria"},
                     {"last_name", "Silva"},
                     {"phone", "11988887777"}}},
    };
    for (const Caso &c : casos) {
        TItensProduto p;
        p.setWallet(c.carteira);
        // The amount is given as text with a decimal comma and must arrive as the JSON number
        // 12.5.
        p.setTotal(QStringLiteral("12,50"));
        p.order_ref = QStringLiteral("77");
        // Both setters receive the full name; each keeps its own part of it, the first or the last
        // word.
        p.setFirstnome(c.cliente);
        p.setLastnome(c.cliente);
        p.setCpf(c.cpf);
        p.setEmail(c.email);
        p.setPhone(c.fone);
        // Stops at the first failed order, since `ultimoPedido` would otherwise return the request
        // of the previous case.
        ASSERT_EQ(p.Order(conexao()), 200) << c.nome;
        const QJsonObject o = ultimoPedido();
        EXPECT_EQ(o.value("buyer").toObject(), c.comprador) << c.nome;
        EXPECT_EQ(o.value("total"), QJsonValue(12.5)) << c.nome;
        EXPECT_EQ(o.value("order_ref"), QJsonValue("77")) << c.nome;
        EXPECT_EQ(o.value("wallet").toString(), c.carteira) << c.nome;
        // an order without lines sends one empty object
        EXPECT_EQ(o.value("items").toArray(), QJsonArray{QJsonObject()}) << c.nome;
    }
    const auto ultimo = shipay.requests("POST", "/order").back();
    EXPECT_EQ(ultimo.header("authorization"), "Bearer tok-cid-3");
    EXPECT_EQ(ultimo.header("Content-Encoding"), "utf-8");
    // the member order of the document
    EXPECT_TRUE(ultimo.body.startsWith("{\"buyer\":{\"cpf\":"));
    // The members are expected in alphabetical order, so comparing positions in the raw text is
    // enough. Parsed JSON objects can't show this, as they compare equal in any order.
    EXPECT_GT(ultimo.body.indexOf("\"items\""), ultimo.body.indexOf("\"buyer\""));
    EXPECT_GT(ultimo.body.indexOf("\"wallet\""), ultimo.body.indexOf("\"total\""));
}

TEST_F(ShiPayApi, AnOrderIsStoredAsTheLastOneAndItsLinesGoAsNumbers)
{
    TShiPay::create(conexao(), 3);
    TItensProduto p;
    p.setWallet(QStringLiteral("pix"));
    p.setTotal(QStringLiteral("30,00"));
    // The lines are given as title, quantity and unit price in text form; the check below expects
    // 2 and 12.5 as JSON numbers.
    p.addItens({QStringLiteral("Café"), QStringLiteral("2"), QStringLiteral("12.5")});
    p.addItens({QStringLiteral("Produto"), QStringLiteral("1"), QStringLiteral("5")});
    ASSERT_EQ(p.Order(conexao()), 200);
    EXPECT_EQ(p.OrderId, QStringLiteral("shp-1"));
    EXPECT_EQ(p.Status, QStringLiteral("pending"));
    EXPECT_EQ(p.QrCodeText, QStringLiteral("00020101shipay-shp-1"));
    const QJsonArray itens = ultimoPedido().value("items").toArray();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].toObject(),
              (QJsonObject{{"item_title", "Café"}, {"quantity", 2}, {"unit_price", 12.5}}));
    // The order is stored under sale 0, as it belongs to no sale yet. Ordering again replaces it:
    // shp-2 takes the place of shp-1.
    EXPECT_EQ(pagamento(0).orderId, QStringLiteral("shp-1"));
    ASSERT_EQ(p.Order(conexao()), 200);
    EXPECT_EQ(pagamento(0).orderId, QStringLiteral("shp-2"));
    EXPECT_EQ(pagamento(0).status, QStringLiteral("pending"));
    EXPECT_EQ(pagamento(0).idNfVenda, 0);

    // refused orders: the status, nothing stored
    for (int status : {400, 401, 403, 500}) {
        // For a refusal `Order` returns the HTTP status as it came, leaves `OrderId` empty and
        // keeps the stored shp-2.
        shipay.statusPedido(status);
        TItensProduto r;
        r.setWallet(QStringLiteral("pix"));
        r.setTotal(QStringLiteral("1,00"));
        EXPECT_EQ(r.Order(conexao()), status);
        EXPECT_TRUE(r.OrderId.isEmpty());
    }
    EXPECT_EQ(pagamento(0).orderId, QStringLiteral("shp-2"));
    // an amount that is not a number is never sent
    const size_t antes = shipay.requests("POST", "/order").size();
    TItensProduto invalido;
    // A thousands separator makes the text unreadable as a number, unlike "30,00" above. The
    // result is 0, which is no HTTP status, and the request count shows that nothing was sent.
    invalido.setTotal(QStringLiteral("1.234,56"));
    EXPECT_EQ(invalido.Order(conexao()), 0);
    EXPECT_EQ(shipay.requests("POST", "/order").size(), antes);
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(ShiPayApi, StatusQueriesAndCancellationsExplainTheirFailures)
{
    TShiPay::create(conexao(), 3);
    TItensProduto p;
    p.setWallet(QStringLiteral("pix"));
    p.setTotal(QStringLiteral("1"));
    ASSERT_EQ(p.Order(conexao()), 200);
    shipay.estados(QStringLiteral("shp-1"), {QStringLiteral("approved")});
    // `statusOrder` returns the answer's text as received; taking the status out of it is left to
    // the caller.
    EXPECT_TRUE(p.statusOrder(QStringLiteral("shp-1")).contains(QLatin1String("\"status\":\"approved\"")));
    EXPECT_EQ(p.CancelOrder(QStringLiteral("shp-1")), 200);
    EXPECT_TRUE(mensagens->texts().isEmpty());

    struct Caso
    {
        int status;
        const char *texto;
    };
    // Each status has its own message for the operator, and the query itself returns an empty text
    // in all four cases.
    const std::vector<Caso> casos = {{400, "Não foi possível realizar a solicitação."},
                                     {401, "Usuário não autorizado."},
                                     {404, "Não foi possível localizar a ordem."},
                                     {500, "Não foi possível criar a solicitação."}};
    for (const Caso &c : casos) {
        mensagens->clear();
        shipay.falhaConsulta(c.status);
        EXPECT_TRUE(p.statusOrder(QStringLiteral("shp-1")).isEmpty()) << c.status;
        EXPECT_EQ(mensagens->texts(), QStringList{QString::fromUtf8(c.texto)}) << c.status;
    }
    // Zero ends the forced failure, so the 404 below comes from the unknown order number itself.
    shipay.falhaConsulta(0);
    mensagens->clear();
    EXPECT_EQ(p.CancelOrder(QStringLiteral("desconhecida")), 404);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Não foi possível localizar a ordem.")});
    mensagens->clear();
    // A status with no message of its own, such as 418, shows nothing.
    TItensProduto::trataRetorno(418);
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(ShiPayApi, TheWalletListInBothShapesWithTheActiveOnes)
{
    TShiPay::create(conexao(), 3);
    TItensProduto p;
    std::vector<QString> nomes;
    // The names come back through `nomes`, with only the active wallets in it.
    ASSERT_TRUE(LeCarteirasShiPay(p.GETWallets(), nomes));
    EXPECT_EQ(nomes, (std::vector<QString>{QStringLiteral("pix"), QStringLiteral("PicPay")}));
    // In the second shape the list is one level deeper, under `items`. The entry "x" has no
    // `active` member and is left out, and the earlier names are gone, so the call replaces the
    // list and doesn't add to it.
    ASSERT_TRUE(LeCarteirasShiPay(
        QStringLiteral(
            "{\"wallets\":{\"items\":[{\"name\":\"mercadopago\",\"active\":true},{\"name\":\"x\"}]}}"),
        nomes));
    EXPECT_EQ(nomes, std::vector<QString>{QStringLiteral("mercadopago")});
    // False means that no list could be read: the first text isn't JSON, the second is JSON
    // without a `wallets` member.
    EXPECT_FALSE(LeCarteirasShiPay(QStringLiteral("<html/>"), nomes));
    EXPECT_FALSE(LeCarteirasShiPay(QStringLiteral("{\"outra\":[]}"), nomes));
    // an answer nested 200 KB deep is refused as unreadable, never walked
    const QString funda = QString(40000, u'[') + QString(40000, u']');
    EXPECT_FALSE(LeCarteirasShiPay(QStringLiteral("{\"wallets\":") + funda + u'}', nomes));
    EXPECT_TRUE(StatusDaOrdemShiPay(QStringLiteral("{\"status\":") + funda + u'}').isEmpty());
    // without a token the list is empty
    LimpaEstadoShiPay();
    // Without a token the answer is an empty text, and no message is shown for it.
    EXPECT_TRUE(p.GETWallets().isEmpty());
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// The register's keys, the token and the installation's serial go only to an https address: with a plain one
// in tavil.ini nothing reaches it, neither the sign-in nor an order nor the usage notice.
TEST_F(ShiPayApi, APlainAddressNeverReceivesTheKeys)
{
    // The server really runs and records what it gets, so an empty request list at the end means
    // that nothing was sent, not that nobody was listening.
    test::HttpsStandIn simples(test::HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    // Truncating drops the addresses that the file held before, so both the gateway and the notice
    // now point to the plain server.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[SHIPAY]\nENDERECO=" + simples.baseUrl().toUtf8() + "\nAVISO=" + simples.baseUrl().toUtf8() +
              "/aviso\n");
    // The file must be closed before `create`, so that its content is on disk when the settings
    // are read.
    ini.close();
    TShiPay::create(conexao(), 3);
    EXPECT_TRUE(EstadoShiPay().accessToken.isEmpty());
    TItensProduto p;
    p.setWallet(QStringLiteral("pix"));
    p.setTotal(QStringLiteral("10.00"));
    // 0 again means that the order was given up before any HTTP answer existed.
    EXPECT_EQ(p.Order(conexao()), 0);
    EXPECT_TRUE(p.GETWallets().isEmpty());
    TItensProduto::InformaKv(conexao(), QStringLiteral("NSE-1"), false);
    EXPECT_TRUE(simples.requests().empty());
    // The notice that wasn't sent must not set its parameter either; `<nenhum>` is what the helper
    // returns while the parameter has no row.
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_TRANSACAO")), QStringLiteral("<nenhum>"));
    EXPECT_TRUE(pagamento(0).orderId.isEmpty());
}

TEST_F(ShiPayApi, TheUsageNoticeSetsItsParameterAndFailuresAreIgnored)
{
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_TRANSACAO")), QStringLiteral("<nenhum>"));
    // The flag selects the address: the two calls, one with false and one with true, leave one
    // request on each of the two paths checked below.
    TItensProduto::InformaKv(conexao(), QStringLiteral("NSE-1"), false);
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_TRANSACAO")), QStringLiteral("S"));
    TItensProduto::InformaKv(conexao(), QStringLiteral("NSE-1"), true);
    const auto producao = shipay.requests("POST", "/aviso/api/produto_marketplace");
    ASSERT_EQ(producao.size(), 1u);
    EXPECT_EQ(producao[0].body, "{\"serial\":\"NSE-1\"}");
    // The body is JSON although the header declares a form; the test fixes both exactly as they
    // are sent.
    EXPECT_EQ(producao[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(shipay.requests("POST", "/aviso-homologacao/api/produto_marketplace").size(), 1u);
    // one row still
    platform::db::Query q(conexao(), QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = "
                                                    "'SHIPAY_TRANSACAO'"));
    q.open();
    // The second notice finds the parameter already set and must not add another row.
    EXPECT_EQ(q.field(0).asInteger(), 1);
    // The payment codes are looked up by wallet name, here with PIX in capitals while the orders
    // above use small letters.
    EXPECT_EQ(MeioPagamentoShiPay(QStringLiteral("PIX")), QStringLiteral("17"));
    EXPECT_EQ(MeioPagamentoShiPay(QStringLiteral("PicPay")), QStringLiteral("18"));
}

} // namespace
