/*
 * Checks the opening of WhatsApp links and the shortening of URLs without touching the desktop or
 * the network outside. The first fixture swaps the desktop launcher for a recording one and points
 * the local ini file into a temporary folder, so each test compares the addresses that would have
 * been opened. The second aims both shortening services at a local HTTPS server; the token given
 * to the factory decides which service is called, and the tests then look at the request received,
 * the short link returned or the text of the exception.
 */
#include "shared/routines/messaging/whatsapp_link.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messaging/url_shortener.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Records each address instead of opening it and reports success. Starting a program reports
// failure and records nothing, so a link sent that way would be missing from abertos.
class Abridor : public LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

class WhatsApp : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    // Member initialisers run before SetUp(), so this keeps the path that was in force before the
    // test changes it.
    QString iniAnterior = ArquivoIniLocal;
    std::shared_ptr<Abridor> abridor = std::make_shared<Abridor>();
    std::shared_ptr<LancadorDesktop> anterior;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();

    void SetUp() override
    {
        // Nothing has been written to this file yet, so a test starts with the default method,
        // which leads to web.whatsapp.com.
        ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
        // Installing returns the launcher that was there before; TearDown() hands it back.
        anterior = instalaLancadorDesktop(abridor);
    }
    void TearDown() override
    {
        instalaLancadorDesktop(anterior);
        ArquivoIniLocal = iniAnterior;
    }
    void envia(const QString &telefone, const QString &mensagem)
    {
        // Constructing the object does the sending; the temporary is gone at the end of the
        // statement.
        TWhatsApp(test::TestDatabase::instance().connection(), telefone, mensagem);
    }
};

TEST_F(WhatsApp, TheNumberTakesTheCountryCodeAndTheWholeTextIsEncoded)
{
    // The 11 digits 49999998888 get 55 in front. The text loses its outer blanks and is then
    // percent-encoded as UTF-8, so the inner "&" becomes %26 and cannot end the text parameter.
    envia(QStringLiteral("(49) 99999-8888"), QStringLiteral("  a & b ç \"x\"  "));
    // These 13 digits already start with 55 and stay as they are. With no message, "text" is left
    // without an equals sign.
    envia(QStringLiteral("+55 49 99999-8888"), QString());
    envia(QStringLiteral("4133334444"), QStringLiteral("oi"));
    // Twelve digits with another country's code are kept, whereas the 10 digits of the call above
    // get the 55.
    envia(QStringLiteral("351912345678"), QStringLiteral("olá"));
    EXPECT_EQ(abridor->abertos,
              (QStringList{"https://web.whatsapp.com/"
                           "send?phone=5549999998888&text=a%20%26%20b%20%C3%A7%20%22x%22&source&data",
                           "https://web.whatsapp.com/send?phone=5549999998888&text&source&data",
                           "https://web.whatsapp.com/send?phone=554133334444&text=oi&source&data",
                           "https://web.whatsapp.com/send?phone=351912345678&text=ol%C3%A1&source&data"}));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(WhatsApp, AShortNumberIsRefusedAndTheMethodChoosesTheHost)
{
    // Nine digits lack the area code: nothing is opened, and the message quotes the number with
    // its punctuation removed.
    envia(QStringLiteral("99999-8888"), QStringLiteral("oi"));
    EXPECT_TRUE(abridor->abertos.isEmpty());
    EXPECT_EQ(hook->texts(), QStringList{"Telefone 999998888 inválido. Verifique o número"});

    // Method 1 switches the host to api.whatsapp.com; the rest of the address is built as before.
    // The value is read at sending time, so writing it between two calls is enough.
    GravaParametroIni(ArquivoIniLocal, QStringLiteral("WHATSAPP"), QStringLiteral("Metodo"),
                      platform::ftInteger, 1);
    envia(QStringLiteral("49999998888"), QStringLiteral("oi"));
    EXPECT_EQ(abridor->abertos,
              QStringList{"https://api.whatsapp.com/send?phone=5549999998888&text=oi&source&data"});
}

// Fixture for the shortener tests: one local server plays both services, told apart by the request
// path, and each test may change configuracao before building a factory from it.
class Encurtador : public ::testing::Test
{
protected:
    test::HttpsStandIn servico;
    TConfiguracaoEncurtador configuracao;

    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs with the
        // address of a server that is not up.
        ASSERT_TRUE(servico.isRunning());
        // This address ends in a slash and tavilUrl does not; the requests arrive at /v4/bitlinks
        // and /rpc/v1/shorten.short-url.
        configuracao.bitlyApi = servico.baseUrl() + QStringLiteral("/");
        configuracao.bitlyDominio = QStringLiteral("lnk.test");
        configuracao.tavilUrl = servico.baseUrl();
        configuracao.tavilToken = QStringLiteral("0123456789abcdef0123456789abcdef");
        configuracao.caBundle = servico.caBundle();
        // Must stay well under the 1500 ms that the slow handler in FailuresGiveTheUsersMessages
        // sleeps, or that answer would arrive in time.
        configuracao.timeoutMilissegundos = 400;
    }
    // Turns the outcome into a text to compare: the exception's message, or a marker when nothing
    // is thrown. Exceptions of other types pass through and fail the test.
    QString falha(const QString &token)
    {
        try {
            TShortenerFactory(configuracao)
                .Shortener(token)
                ->Shorten(QStringLiteral("https://x.test/a"), QStringLiteral("t"));
        } catch (const EEncurtador &e) {
            return e.texto();
        }
        return QStringLiteral("<nenhuma falha>");
    }
};

TEST_F(Encurtador, BitlyGetsValidJsonWithTheBearerToken)
{
    servico.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"link":"https://lnk.test/Ab1","id":"x"})"};
    });
    // The quotes and the backslash in address and title would break a JSON body put together
    // without escaping; the body is parsed below to prove that they survive.
    const QString curto = TShortenerFactory(configuracao)
                              .Shortener(QStringLiteral("tok-123"))
                              ->Shorten(QStringLiteral("https://portal.test/consulta?nfe=1&tipo=\"c\""),
                                        QStringLiteral("Nota \"41\" \\ fim"));
    EXPECT_EQ(curto, QStringLiteral("https://lnk.test/Ab1"));
    const auto pedidos = servico.requests();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(pedidos.size(), 1u);
    const test::ReceivedRequest &r = pedidos.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v4/bitlinks");
    EXPECT_EQ(r.header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    QJsonParseError erro{};
    const QJsonObject corpo = QJsonDocument::fromJson(r.body, &erro).object();
    // A body that does not parse gives an empty object, so the error is checked first and the raw
    // body printed.
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << r.body.constData();
    EXPECT_EQ(corpo.value("domain").toString(), QStringLiteral("lnk.test"));
    EXPECT_EQ(corpo.value("title").toString(), QStringLiteral("Nota \"41\" \\ fim"));
    EXPECT_EQ(corpo.value("long_url").toString(),
              QStringLiteral("https://portal.test/consulta?nfe=1&tipo=\"c\""));
}

TEST_F(Encurtador, TheMakersServiceWithoutAToken)
{
    servico.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"shortUrl":"https://t.test/9"})"};
    });
    // A default QString() as token selects this service, which answers in "shortUrl" rather than
    // "link" and gets its token in a header of its own.
    EXPECT_EQ(
        TShortenerFactory(configuracao).Shortener(QString())->Shorten(QStringLiteral("https://x.test/a"), {}),
        QStringLiteral("https://t.test/9"));
    const auto r = servico.requests().front();
    EXPECT_EQ(r.path, "/rpc/v1/shorten.short-url");
    EXPECT_EQ(r.header("shorten-authorization"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(QJsonDocument::fromJson(r.body).object().value("url").toString(),
              QStringLiteral("https://x.test/a"));
}

// The tokens go only over https: a plain address is refused before anything is sent.
TEST_F(Encurtador, APlainAddressGetsNoToken)
{
    test::HttpsStandIn simples(test::HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    configuracao.bitlyApi = simples.baseUrl() + QStringLiteral("/");
    configuracao.tavilUrl = simples.baseUrl();
    EXPECT_EQ(falha(QStringLiteral("tok-123")),
              QStringLiteral("O endereço %1/v4/bitlinks não é https: credenciais e tokens só são enviados ao "
                             "encurtador de links por https. Nada foi enviado.")
                  .arg(simples.baseUrl()));
    EXPECT_EQ(
        falha(QString()),
        QStringLiteral("O endereço %1/rpc/v1/shorten.short-url não é https: credenciais e tokens só são "
                       "enviados ao encurtador de links por https. Nada foi enviado.")
            .arg(simples.baseUrl()));
    // Both servers must be untouched: the refusal comes before any request, and there is no
    // falling back to the https one.
    EXPECT_TRUE(simples.requests().empty());
    EXPECT_TRUE(servico.requests().empty());
}

TEST_F(Encurtador, FailuresGiveTheUsersMessages)
{
    // Only this beginning is compared, since the text after it depends on the underlying error.
    const QString geral =
        QStringLiteral("Não foi possível gerar o link de consulta no momento, tente novamente mais "
                       "tarde.\r\n\r\nExceção ao encurtar a URL:\r\n");
    // Blanks still select Bitly and are then rejected as a token, unlike the default QString()
    // used further down.
    EXPECT_EQ(falha(QStringLiteral("   ")), QStringLiteral("Bitly Token é inválido"));

    // The same 403 gives two texts: only the Bitly one tells the user to check the token.
    servico.setHandler([](const test::ReceivedRequest &) { return test::HttpsStandIn::Answer{403, "{}"}; });
    EXPECT_EQ(falha(QStringLiteral("tok")),
              QStringLiteral("Acesso negado. Verifique o Token Bitly.\rHTTP/1.0 403 Forbidden"));
    EXPECT_EQ(falha(QString()), QStringLiteral("Acesso negado.\rHTTP/1.0 403 Forbidden"));

    servico.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, "<html>lixo"};
    });
    EXPECT_TRUE(falha(QStringLiteral("tok")).startsWith(geral));
    // Valid JSON, but without the field that carries the short link, counts as a failure too.
    servico.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"id":1})"};
    });
    EXPECT_TRUE(falha(QString()).startsWith(geral));
    // The answer itself is good, so only the 400 ms time-out can make this call fail.
    servico.setHandler([](const test::ReceivedRequest &) {
        QThread::msleep(1500); // beyond the client's time-out
        return test::HttpsStandIn::Answer{200, R"({"link":"https://lnk.test/late"})"};
    });
    EXPECT_TRUE(falha(QStringLiteral("tok")).startsWith(geral));
}

} // namespace
