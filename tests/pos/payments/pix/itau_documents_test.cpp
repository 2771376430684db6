/*
 * Checks the JSON documents exchanged with the Itaú connection without any network or database.
 * Requests are built with AsJson and parsed back with Qt, so the checks do not depend on spacing
 * or member order. Answers are fed as text to LerJson, which fills the object it is called on,
 * clears it for an empty text and raises std::runtime_error for a text it cannot accept.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/valor_recebido.h"
#include "shared/payments/itau_pix/itau_documents.h"

using namespace tavil::shared::pix;

// The service's format is fixed even when there is little to say: a single item is still an array,
// and a buyer nobody filled in is still an object with its four members.
TEST(ItauDocumentos, AnOrderWithOneItemWritesAOneElementArrayAndAnEmptyBuyerAsFourEmptyTexts)
{
    TPIX pix;
    pix.items.push_back({QString(), QStringLiteral("Produto"), 1, QString(), 25.9});
    pix.order_ref = QStringLiteral("1234");
    pix.total = 25.9;
    pix.wallet = QStringLiteral("pix");
    const QJsonObject o = QJsonDocument::fromJson(pix.AsJson()).object();
    ASSERT_TRUE(o.value(QStringLiteral("items")).isArray());
    const QJsonArray itens = o.value(QStringLiteral("items")).toArray();
    // Fatal, as the item is read by index next.
    ASSERT_EQ(itens.size(), 1);
    const QJsonObject item = itens.at(0).toObject();
    EXPECT_EQ(item.value(QStringLiteral("item_title")).toString(), QStringLiteral("Produto"));
    EXPECT_EQ(item.value(QStringLiteral("quantity")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(item.value(QStringLiteral("unit_price")).toDouble(), 25.9);
    // ean and sku must be present although this item gives them no value.
    EXPECT_TRUE(item.contains(QStringLiteral("ean")));
    EXPECT_TRUE(item.contains(QStringLiteral("sku")));
    const QJsonObject comprador = o.value(QStringLiteral("buyer")).toObject();
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever order they were
    // written in. Comparing all of it also rules out further members.
    EXPECT_EQ(comprador.keys(), (QStringList{QStringLiteral("cpf_cnpj"), QStringLiteral("email"),
                                             QStringLiteral("name"), QStringLiteral("phone")}));
    // Compared as a JSON value, because toString() would also give an empty text for null.
    for (const QString &k : comprador.keys())
        EXPECT_EQ(comprador.value(k), QJsonValue(QString())) << k.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("order_ref")).toString(), QStringLiteral("1234"));
    EXPECT_EQ(o.value(QStringLiteral("wallet")).toString(), QStringLiteral("pix"));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("total")).toDouble(), 25.9);
}

// Amounts arrive as a number (10.5) or as text ("10.50") and must give the same Currency. Its raw
// value counts ten-thousandths, so 10.5 is 105000. The second item has no unit_price and is still
// read.
TEST(ItauDocumentos, AnOrderStateReadsItsMembersAndIgnoresOthers)
{
    TRetornoPagPIX r;
    r.LerJson(R"({"order_id":"ord-9","status":"approved","created_at":"Tue, 05 Mar 2024 13:00:00 GMT",
                 "payment_date":"Wed, 06 Mar 2024 09:15:00 GMT","paid_amount":10.5,"total_order":"10.50",
                 "items":[{"name":"Produto","quantity":1,"unit_price":10.5},{"name":"Outro","quantity":2}],
                 "extra":{"a":1}})");
    EXPECT_EQ(r.order_id, QStringLiteral("ord-9"));
    EXPECT_EQ(r.status, QStringLiteral("approved"));
    EXPECT_EQ(r.payment_date, QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT"));
    EXPECT_EQ(r.paid_amount, tavil::platform::Currency::fromRaw(105000));
    EXPECT_EQ(r.total_order, tavil::platform::Currency::fromRaw(105000));
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].unit_price, tavil::platform::Currency::fromRaw(105000));
    EXPECT_EQ(r.items[1].name, QStringLiteral("Outro"));
    EXPECT_DOUBLE_EQ(r.items[1].quantity, 2);
    // A member absent from the answer stays empty and raises nothing.
    EXPECT_TRUE(r.wallet_payment_id.isEmpty());
}

// An amount the order state cannot hold as money refuses the whole answer (a number beyond the 64-bit range
// already as unreadable) and leaves the state as it was; so does an answer nested beyond the bound.
TEST(ItauDocumentos, AnAmountOutOfRangeOrADeepAnswerIsRefused)
{
    // Each value is pasted in as raw JSON, so the inner quotes make a text and the others a
    // number. 1e15 is finite but needs a raw value of 1e19, above the 64-bit maximum of about
    // 9.22e18.
    for (const char *valor : {"1e300", "\"inf\"", "\"nan\"", "1e15", "\"12,3,4\""}) {
        SCOPED_TRACE(valor);
        TRetornoPagPIX r;
        r.order_id = QStringLiteral("antes");
        try {
            r.LerJson(QByteArray(R"({"order_id":"ord-9","paid_amount":)") + valor + "}");
            // Reached just when LerJson did not raise; it records a failure and throws nothing, so
            // the handler below does not hide it.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("fora do intervalo aceito")))
                << e.what();
        }
        // order_id comes before the bad amount in the text, so keeping "antes" shows that no
        // member is stored until the whole answer has been accepted.
        EXPECT_EQ(r.order_id, QStringLiteral("antes"));
    }
    TRetornoPagPIX r;
    try {
        // 20000 nested arrays must end in an ordinary exception that names the connection, not in
        // a recursion that exhausts the stack.
        r.LerJson(QByteArray(20000, '[') + QByteArray(20000, ']'));
        ADD_FAILURE() << "read a deep answer";
    } catch (const std::runtime_error &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Conexão Itaú"))) << e.what();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("resposta inválida"))) << e.what();
    }
}

// An empty text is a valid "nothing" and resets the object, so order_id loses its earlier value. A
// page of HTML, an array and a truncated object are errors.
TEST(ItauDocumentos, EmptyTextReadsEmptyAndTextThatIsNotAnObjectRaises)
{
    TPIXRet r;
    r.order_id = QStringLiteral("antes");
    EXPECT_NO_THROW(r.LerJson(QByteArray()));
    EXPECT_TRUE(r.order_id.isEmpty());
    for (const QByteArray &texto :
         {QByteArray("<html>erro</html>"), QByteArray("[1,2]"), QByteArray("{\"a\":")})
        EXPECT_THROW(r.LerJson(texto), std::runtime_error) << texto.constData();
    TpdvauthRet t;
    t.LerJson(R"({"access_token":"abc","refresh_token":"def","expires_in":3600})");
    EXPECT_EQ(t.access_token, QStringLiteral("abc"));
    EXPECT_EQ(t.refresh_token, QStringLiteral("def"));
}

// The members are filled by position, so three different letters reveal any two that were swapped.
TEST(ItauDocumentos, TheAuthenticationRequestWritesItsThreeMembers)
{
    const QJsonObject o =
        QJsonDocument::fromJson(
            Tpdvauth{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}.AsJson())
            .object();
    EXPECT_EQ(o.value(QStringLiteral("access_key")).toString(), QStringLiteral("a"));
    EXPECT_EQ(o.value(QStringLiteral("client_id")).toString(), QStringLiteral("b"));
    EXPECT_EQ(o.value(QStringLiteral("secret_key")).toString(), QStringLiteral("c"));
}
