#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "troco_fixture.h"

using namespace tavil;
using namespace tavil::pos::troco;
using platform::Currency;

namespace {

class TrocoSimples : public test::TrocoSimplesTest
{
protected:
    // The message of the failure `f` raises (empty when it raised nothing).
    template <typename F> static QString falha(F f)
    {
        // Only ETrocoSimples is turned into text. Another exception escapes and fails the test, so
        // an empty result means that the call went through or raised an empty message.
        try {
            f();
        } catch (const ETrocoSimples &e) {
            return e.mensagem();
        }
        return {};
    }
};

TEST_F(TrocoSimples, TheLoginFindsTheStoresEnterpriseByItsDigitsAndSwitchesTheWalletFormOn)
{
    EXPECT_FALSE(TTrocoFacilApi::isActive());
    TTrocoFacilApi api(conexao());
    ASSERT_TRUE(api.doLogin());
    EXPECT_TRUE(TTrocoFacilApi::isActive());
    EXPECT_EQ(local(QStringLiteral("TROCO_SIMPLES_ID")), QStringLiteral("42"));
    // the token and the password are not kept as text
    EXPECT_FALSE(local(QStringLiteral("TROCO_SIMPLES_TOKEN")).contains(QLatin1String("ts-1")));
    EXPECT_FALSE(local(QStringLiteral("TROCO_SIMPLES_TOKEN")).isEmpty());
    EXPECT_FALSE(local(QStringLiteral("TROCO_SIMPLES_SENHA")).contains(QLatin1String("s3nha")));
    // enciphered, not in the reversible scramble of earlier versions
    EXPECT_TRUE(local(QStringLiteral("TROCO_SIMPLES_TOKEN")).startsWith(QLatin1String("GCM:")));
    EXPECT_TRUE(local(QStringLiteral("TROCO_SIMPLES_SENHA")).startsWith(QLatin1String("GCM:")));
    EXPECT_EQ(SenhaTrocoSimples(), QStringLiteral("s3nha&1"));
    EXPECT_EQ(statusForma(), QStringLiteral("A"));
    const auto login = troco.requests("/api/token");
    // Asserted, not just expected, because login[0] is read next.
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(login[0].header("Accept"), "application/json");
    // The '&' in the password has to be escaped in the form body: sent raw, it would end the field
    // at "s3nha" and begin another one.
    const QUrlQuery campos(QString::fromUtf8(login[0].body));
    EXPECT_EQ(campos.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded),
              QStringLiteral("s3nha&1"));
    EXPECT_EQ(troco.requests("/api/user/enterprises")[0].header("Authorization"), "Bearer ts-1");
}

TEST_F(TrocoSimples, EnterpriseMatchingByTheCnpjsDigits)
{
    struct Caso
    {
        const char *nome;
        QByteArray empresas;
        int id; // 0: no enterprise
    };
    // beside the store's own enterprise, a member nested deeper than any answer is: the answer is not read
    const QByteArray funda = QByteArray(41, '[') + QByteArray(41, ']');
    // The store's digits are 12345678000190. A number holding just the leading 12345678 is
    // accepted, whereas an empty one, which is contained in any text, must not match.
    const std::vector<Caso> casos = {
        {"punctuated number", "[{\"id\":7,\"documentNumber\":\"12.345.678/0001-90\"}]", 7},
        {"part of the digits", "[{\"id\":8,\"documentNumber\":\"12345678\"}]", 8},
        {"empty number never", "[{\"id\":5,\"documentNumber\":\"\"}]", 0},
        {"no number", "[{\"id\":6}]", 0},
        {"other store", "[{\"id\":9,\"documentNumber\":\"99888777000166\"}]", 0},
        {"not a list", "{\"id\":9}", 0},
        {"nested too deep", "[{\"id\":7,\"documentNumber\":\"12345678000190\",\"x\":" + funda + "}]", 0},
    };
    // The cases share one ini file and one database, so their order matters. The second leaves id
    // 8 and an active form; the third then passes only if its failed login sets the id to 0,
    // empties the token and switches the form off.
    for (const Caso &c : casos) {
        troco.empresas(c.empresas);
        TTrocoFacilApi api(conexao());
        const QString erro = falha([&] { api.doLogin(); });
        if (c.id) {
            EXPECT_TRUE(erro.isEmpty()) << c.nome << erro.toStdString();
            EXPECT_EQ(local(QStringLiteral("TROCO_SIMPLES_ID")), QString::number(c.id)) << c.nome;
        } else {
            EXPECT_EQ(erro,
                      QStringLiteral("Não foi possível efetuar o login.\r\rNão foi possível encontrar o CNPJ "
                                     "12.345.678/0001-90 cadastrado no Troco Simples. Verifique se o seu "
                                     "cadastro foi concluído."))
                << c.nome;
            EXPECT_FALSE(TTrocoFacilApi::isActive()) << c.nome;
            EXPECT_EQ(local(QStringLiteral("TROCO_SIMPLES_ID")), QStringLiteral("0")) << c.nome;
            EXPECT_TRUE(local(QStringLiteral("TROCO_SIMPLES_TOKEN")).isEmpty()) << c.nome;
        }
    }
}

TEST_F(TrocoSimples, LoginFailuresAreTold)
{
    // One object serves all the cases. The login is stored again after it was built, so doLogin
    // has to read the stored values at each call.
    TTrocoFacilApi api(conexao());
    GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("errada"));
    EXPECT_EQ(falha([&] { api.doLogin(); }), QStringLiteral("O login ou senha está incorreto."));
    GravaLoginTrocoSimples(QStringLiteral("  "), QStringLiteral("x"));
    EXPECT_EQ(falha([&] { api.doLogin(); }),
              QStringLiteral(
                  "Não foi possível efetuar o login.\r\rEmail e senha não informados!\r\rAcesse a tela de "
                  "login e informe seu e-mail e senha para utilizar o Troco Simples."));
    GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("s3nha&1"));
    // Status 200 is not enough: an answer whose token is not under the expected name still counts
    // as a failed login.
    troco.forca("/api/token", test::HttpsStandIn::Answer{200, "{\"token\":\"x\"}"});
    EXPECT_EQ(falha([&] { api.doLogin(); }),
              QStringLiteral(
                  "Não foi possível efetuar o login.\r\rSem retorno de token no login. Tente novamente."));
    // For an error status, the text joins the status code and the service's own message.
    troco.forca("/api/token", test::HttpsStandIn::Answer{503, "{\"message\":\"fora do ar\"}"});
    EXPECT_EQ(falha([&] { api.doLogin(); }),
              QStringLiteral("Não foi possível efetuar o login.\r\r503 - fora do ar"));
    // The fixture starts with the form off, and none of the four failures may switch it on.
    EXPECT_FALSE(TTrocoFacilApi::isActive());
}

// A plain http address of the service is refused before the login or the password is sent.
TEST_F(TrocoSimples, APlainAddressIsRefusedBeforeTheLogin)
{
    QString http = troco.baseUrl();
    http.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    {
        // The inner block closes the file, which writes its content out before the API looks for
        // the address.
        QFile f(pasta.path() + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[TROCO_SIMPLES]\nENDERECO=" + http.toUtf8() + "\n");
    }
    TTrocoFacilApi api(conexao());
    EXPECT_TRUE(falha([&] { api.doLogin(); })
                    .contains(QStringLiteral("O endereço [TROCO_SIMPLES] ENDERECO do tavil.ini não é https")));
    EXPECT_TRUE(troco.requests().empty());
    EXPECT_FALSE(TTrocoFacilApi::isActive());
}

TEST_F(TrocoSimples, AChargeSendsTheAmountWithTwoDecimalsAndRetriesOnceAfterA401)
{
    TTrocoFacilApi api(conexao());
    ASSERT_TRUE(api.doLogin());
    struct Caso
    {
        Currency valor;
        QByteArray texto;
    };
    // The body is compared as text because parsed JSON would treat 0.1 and 0.10 as the same
    // number. The CPF is given with punctuation here and must go out as digits.
    for (const Caso &c :
         std::vector<Caso>{{Currency::fromDouble(1234.56), "1234.56"}, {Currency::fromDouble(0.1), "0.10"}}) {
        EXPECT_EQ(api.doCobranca(QStringLiteral("529.982.247-25"), QString(), c.valor), 77);
        const auto r = troco.requests("/api/v3/debtscollection/42").back();
        EXPECT_EQ(r.body,
                  "{\"customerCpf\":\"52998224725\",\"amount\":" + c.texto + ",\"description\":\"\"}");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }
    // a 401: one new login and one retry with the new token
    troco.recusaUmaVez();
    // Counted before the charge, so that the comparison below sees just the login caused by the
    // 401.
    const size_t logins = troco.requests("/api/token").size();
    EXPECT_EQ(api.doCobranca(QStringLiteral("52998224725"), QStringLiteral("Venda 10"), Currency(10)), 77);
    EXPECT_EQ(troco.requests("/api/token").size(), logins + 1);
    const auto envios = troco.requests("/api/v3/debtscollection/42");
    // Two charges from the loop, the refused one and its retry make four. Index 2 carries the old
    // token and index 3 the new one.
    ASSERT_EQ(envios.size(), 4u);
    EXPECT_EQ(envios[2].header("Authorization"), "Bearer ts-1");
    EXPECT_EQ(envios[3].header("Authorization"), "Bearer ts-2");
    // failures of the answer
    struct Falha
    {
        QByteArray corpo;
        QString mensagem;
    };
    // Three answers with status 200 that are still failures: without "success" the whole body is
    // shown, with false the service's message is shown, and with the text "no" and no message the
    // fallback wording is used.
    for (const Falha &f : std::vector<Falha>{
             {"{\"ok\":1}", QStringLiteral("Retorno: \r{\"ok\":1}")},
             {"{\"success\":false,\"message\":\"CPF sem carteira\"}", QStringLiteral("CPF sem carteira")},
             {"{\"success\":\"no\"}", QStringLiteral("Sem mensagem de retorno do Troco Simples")}}) {
        troco.forca("/api/v3/", test::HttpsStandIn::Answer{200, f.corpo});
        EXPECT_EQ(falha([&] { api.doCobranca(QStringLiteral("52998224725"), QString(), Currency(1)); }),
                  QStringLiteral("Não foi possível efetuar a cobrança pelo Troco Simples.\r\r") + f.mensagem);
    }
    // A successful charge whose id is not a number returns 0 instead of raising, so a caller
    // cannot take 0 for a charge's id.
    troco.forca("/api/v3/", test::HttpsStandIn::Answer{
                                200, "{\"success\":true,\"result\":{\"paymentRequestId\":\"x\"}}"});
    EXPECT_EQ(api.doCobranca(QStringLiteral("52998224725"), QString(), Currency(1)), 0);
}

TEST_F(TrocoSimples, TheChargeStatusInAnyCase)
{
    TTrocoFacilApi api(conexao());
    ASSERT_TRUE(api.doLogin());
    // The states are used up in this order, one for each check: pending gives false, paid gives
    // true and refused raises.
    troco.estados({QStringLiteral("pendente"), QStringLiteral("PAGA"), QStringLiteral("Recusada")});
    EXPECT_FALSE(api.checkCobranca(77));
    EXPECT_TRUE(api.checkCobranca(77));
    EXPECT_EQ(falha([&] { api.checkCobranca(77); }),
              QStringLiteral(
                  "Não foi possível efetuar a cobrança pelo Troco Simples.\r\rA cobrança foi recusada pelo "
                  "usuário."));
    EXPECT_EQ(troco.requests("/api/v2/debtscollection/status/77").size(), 3u);
    // a 401 is not retried here
    troco.invalidaToken();
    // The failure reaches the caller and the number of logins stays the same, whereas doCobranca
    // would log in again.
    const size_t logins = troco.requests("/api/token").size();
    EXPECT_TRUE(falha([&] { api.checkCobranca(77); }).contains(QLatin1String("401 - ")));
    EXPECT_EQ(troco.requests("/api/token").size(), logins);
}

TEST_F(TrocoSimples, TheDepositOfChange)
{
    TTrocoFacilApi api(conexao());
    ASSERT_TRUE(api.doLogin());
    EXPECT_TRUE(api.doEntrega(QStringLiteral("529.982.247-25"), Currency::fromDouble(0.75)));
    EXPECT_EQ(troco.requests("/api/v2/enterprise/42/delivery").back().body,
              "{\"cpfDestination\":\"52998224725\",\"amount\":0.75}");
    // With one refusal waiting, true can be reached only by a second attempt, so a deposit also
    // recovers from a 401.
    troco.recusaUmaVez();
    EXPECT_TRUE(api.doEntrega(QStringLiteral("52998224725"), Currency(2)));
    // The forced answer goes by the start of the path, so it covers /api/v2/enterprise/42/delivery
    // as well. The error text opens with the deposit's own wording, not the charge's.
    troco.forca("/api/v2/enterprise/", test::HttpsStandIn::Answer{500, "{\"message\":\"indisponível\"}"});
    EXPECT_EQ(falha([&] { api.doEntrega(QStringLiteral("52998224725"), Currency(2)); }),
              QStringLiteral("Não foi possível transferir o troco.\r\r500 - indisponível"));
}

} // namespace
