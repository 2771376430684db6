// The one reading of the services' JSON answers: nesting bounded before anything walks the value (a deep
// answer through every reader, and through the PIX and Cresol clients against their stand-ins), no object
// ever written out as a member's text, and amounts read as money or refused.
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/valor_recebido.h"
#include "shared/routines/bank_api/cresol_client.h"
#include "shared/routines/bank_api/cresol_json.h"
#include "shared/routines/bank_api/inter_json.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/bank_api/pix_client.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

using namespace tavil;
namespace jc = shared::json_campos;
using platform::Currency;

namespace {

// An answer of about 200 KB nesting `abre` inside a member "a" (an object) or a list, `niveis` deep.
QByteArray aninhada(int niveis, bool lista)
{
    // Two levels give {"a":{"a":1}} as objects and [[1]] as a list, so the text is well formed at
    // any depth and a refusal can only be due to the nesting.
    QByteArray corpo;
    // An object level takes five bytes to open and one to close, hence six per level.
    corpo.reserve(niveis * 6);
    for (int i = 0; i < niveis; ++i)
        corpo += lista ? QByteArray("[") : QByteArray("{\"a\":");
    corpo += "1";
    for (int i = 0; i < niveis; ++i)
        corpo += lista ? ']' : '}';
    return corpo;
}

// The divisor is the five bytes that open an object level: 204800 / 5 = 40960 levels. As objects
// the opening halves alone fill 200 KB; as lists the same depth takes 81921 bytes.
const int kNiveisDe200KB = 200 * 1024 / 5;

} // namespace

TEST(JsonCampos, NestingBeyondTheBoundIsRefusedBeforeAnythingWalksIt)
{
    struct Caso
    {
        QByteArray corpo;
        bool aceito;
    };
    // The bound is inclusive: a depth of exactly kProfundidadeMaxima is read and one more is
    // refused. The text case places an escaped quote between two runs of 5000 brackets, so a scan
    // that took it for the end of the text would count the second run as nesting and refuse a
    // valid answer.
    const Caso casos[] = {
        {aninhada(kNiveisDe200KB, false), false},
        {aninhada(kNiveisDe200KB, true), false},
        {aninhada(jc::kProfundidadeMaxima + 1, true), false},
        {aninhada(jc::kProfundidadeMaxima, true), true},
        {aninhada(jc::kProfundidadeMaxima, false), true},
        // brackets inside a text (escaped quotes included) are no nesting
        {"{\"a\":\"" + QByteArray(5000, '[') + "\\\"" + QByteArray(5000, '{') + "\"}", true},
        // an unclosed text hides nothing: the parser refuses it
        {"{\"a\":\"" + QByteArray(5000, '['), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.corpo.left(60).toStdString());
        jc::Json j;
        QString erro;
        // After a refusal the value is null or discarded, so a caller that overlooks the result
        // finds no half-read data.
        EXPECT_EQ(jc::leJson(c.corpo, j, erro), c.aceito) << erro.toStdString();
        if (!c.aceito)
            EXPECT_TRUE(j.is_null() || j.is_discarded());
    }
    jc::Json j;
    QString erro;
    // The object and list readers report the same constant as the reason. Its opening words are
    // fixed here because the clients embed it in their own messages.
    EXPECT_FALSE(jc::leObjeto(aninhada(kNiveisDe200KB, false), j, erro));
    EXPECT_EQ(erro, jc::kAninhamentoExcessivo);
    EXPECT_TRUE(erro.startsWith("resposta inválida"));
    EXPECT_FALSE(jc::leLista(aninhada(kNiveisDe200KB, true), j, erro));
    EXPECT_EQ(erro, jc::kAninhamentoExcessivo);
}

TEST(JsonCampos, AnObjectOrAListIsNoText)
{
    jc::Json j;
    QString erro;
    ASSERT_TRUE(
        jc::leObjeto(QByteArray(R"({"o":{"b":[1,2]},"l":[{"c":1}],"t":"x","n":12,"v":true})"), j, erro));
    // Scalars come back as their JSON spelling, 12 as "12" and true as "true". A nested value
    // gives an empty text, which the caller cannot tell from a member that holds one.
    EXPECT_EQ(jc::texto(j, "o"), QString());
    EXPECT_EQ(jc::texto(j, "l"), QString());
    EXPECT_EQ(jc::texto(j, "t"), "x");
    EXPECT_EQ(jc::texto(j, "n"), "12");
    EXPECT_EQ(jc::texto(j, "v"), "true");
}

// Every data object read from a service's answer refuses a deep one, as "resposta inválida".
TEST(JsonCampos, EveryAnswerReaderRefusesADeepAnswer)
{
    const QByteArray objeto = aninhada(kNiveisDe200KB, false);
    const QByteArray lista = aninhada(kNiveisDe200KB, true);
    // Every reader is given both shapes, including the one it does not expect. The reason is the
    // nesting in both cases, so the depth is judged before the kind of the outer value.
    for (const QByteArray &corpo : {objeto, lista}) {
        SCOPED_TRACE(corpo.left(10).toStdString());
        // the readers of Cresol and Inter: false with the reason
        auto recusa = [&corpo](auto leitor) {
            QString erro;
            EXPECT_FALSE(leitor.LeJson(corpo, erro));
            EXPECT_EQ(erro, jc::kAninhamentoExcessivo);
        };
        recusa(shared::cresol_json::TCresolJsonAuth());
        recusa(shared::cresol_json::TContent());
        recusa(shared::cresol_json::TCresolJsonError());
        recusa(shared::cresol_json::TCresolJsonOcorrencias());
        recusa(shared::cresol_json::TCresolJsonRetOcorr());
        recusa(shared::inter_json::TInterJson());

        // the PIX service's: false with the service's message
        const QString texto = QString::fromUtf8(corpo);
        const QString esperado =
            QStringLiteral("A resposta do serviço PIX não pôde ser lida: %1.").arg(jc::kAninhamentoExcessivo);
        // The PIX readers take text instead of bytes and keep the reason in responseError, wrapped
        // in a sentence that names the service and ends with a full stop.
        auto recusaPix = [&](auto leitor) {
            EXPECT_FALSE(leitor.LeJson(texto));
            EXPECT_EQ(leitor.responseError, esperado);
        };
        recusaPix(shared::TBancosQRCodePIXItens());
        recusaPix(shared::TcadastroBancoPIX());
        recusaPix(shared::TQRCodePix());
        recusaPix(shared::TQRCodeLimiteEnvioConsulta());
        recusaPix(shared::TConsultaQRCodeALL());
        recusaPix(shared::TConsultaQRCode());
    }
}

// The PIX intermediary's bank list and Cresol's token, answered 200 KB deep by their stand-ins.
TEST(JsonCampos, TheClientsRefuseADeepAnswerNamingTheService)
{
    test::TestPki pki;
    test::PixStandIn pix(pki);
    pix.roteiro("/api/pix/bank", {200, aninhada(kNiveisDe200KB, true), "application/json"});
    shared::ConfiguracaoPix configuracaoPix;
    configuracaoPix.endereco = pix.baseUrl();
    configuracaoPix.identificadorInstalacao = [] { return QStringLiteral("NSE-0042"); };
    configuracaoPix.opcoesHttp.caBundle = pix.caBundle();
    shared::TBancosQRCodePIXItens bancos;
    // GetBancos hands back the body as received and does not judge it. The depth is refused at
    // LeJson, so the two calls have to be checked separately.
    const QString resposta = bancos.GetBancos(configuracaoPix, QString());
    EXPECT_FALSE(bancos.LeJson(resposta));
    EXPECT_TRUE(bancos.Items.empty());
    EXPECT_TRUE(bancos.responseError.contains("serviço PIX")) << bancos.responseError.toStdString();
    EXPECT_TRUE(bancos.responseError.contains("resposta inválida"));

    test::CresolStandIn cresol(pki);
    cresol.roteiro("/auth/realms/cresol/protocol/openid-connect/token",
                   {200, aninhada(kNiveisDe200KB, false), "application/json"});
    shared::ConfiguracaoCresol configuracaoCresol;
    configuracaoCresol.baseUrl = cresol.apiUrl();
    configuracaoCresol.urlAuth = cresol.authUrl();
    configuracaoCresol.clientSecretApi = QStringLiteral("api-segredo");
    configuracaoCresol.opcoesHttp.caBundle = cresol.caBundle();
    shared::TClasseBancoCresol banco(configuracaoCresol);
    banco.username = QStringLiteral("cliente");
    banco.password = QStringLiteral("senha");
    // auth reads the answer itself, so here the refusal shows in its own result. No token may be
    // kept from an answer that failed.
    EXPECT_FALSE(banco.auth());
    EXPECT_TRUE(banco.accessToken.isEmpty());
    EXPECT_EQ(
        banco.responseError,
        QStringLiteral("A API Cresol não devolveu um token válido (%1).").arg(jc::kAninhamentoExcessivo));
}

// The amounts of the answers: read as money, exactly, or the whole answer refused naming the member.
TEST(JsonCampos, AmountsAreMoneyOrTheAnswerIsRefused)
{
    struct Caso
    {
        const char *valor;
        std::optional<long long> lido; // in ten-thousandths; none: refused
    };
    // An amount is its raw value divided by 10000, so "1.234,56" is read the Brazilian way as
    // 1234.56 and becomes 12345600. The largest accepted amount, 920000000000000, gives 9.2e18,
    // just under the signed 64-bit limit of about 9.223e18; one unit more is refused. Null and an
    // empty text count as zero, whereas words, hexadecimal, infinities, booleans and nested values
    // are refused.
    const Caso casos[] = {
        {"151.25", 1512500},
        {"\"151.25\"", 1512500},
        {"\"1.234,56\"", 12345600},
        {"0.1", 1000},
        {"920000000000000", 9200000000000000000LL},
        {"null", 0},
        {"\"\"", 0},
        {"1e16", std::nullopt},
        {"-1e16", std::nullopt},
        {"920000000000001", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"\"1e300\"", std::nullopt},
        {"\"inf\"", std::nullopt},
        {"\"-Infinity\"", std::nullopt},
        {"\"nan\"", std::nullopt},
        {"\"0x10\"", std::nullopt},
        {"\"doze\"", std::nullopt},
        {"true", std::nullopt},
        {"{\"v\":1}", std::nullopt},
        {"[1]", std::nullopt},
    };
    // The value is spliced unquoted into three bodies, so a case brings its own quotes when it
    // means a JSON text. One table thus holds the Inter reader and two Cresol readers to the same
    // rules.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const QByteArray valor(c.valor);
        QString erro;

        shared::inter_json::TInterJson inter;
        const bool interLido = inter.LeJson(R"({"content":[{"valorTotalRecebimento":)" + valor +
                                                R"(,"situacao":"PAGO"}],"last":true})",
                                            erro);
        shared::cresol_json::TCresolJsonRetOcorr ocorrencias;
        QString erroCresol;
        const bool cresolLido =
            ocorrencias.LeJson(R"([{"codigoOcorrencia":6,"tipo":"C","valor":)" + valor + "}]", erroCresol);
        shared::cresol_json::TContent titulo;
        QString erroTitulo;
        const bool tituloLido =
            titulo.LeJson(R"({"valorNominal":)" + valor + R"(,"ocorrencias":[]})", erroTitulo);
        if (c.lido) {
            const Currency esperado = Currency::fromRaw(*c.lido);
            ASSERT_TRUE(interLido) << erro.toStdString();
            // The size is asserted before the element is indexed, because indexing an empty vector
            // is undefined.
            ASSERT_EQ(inter.content.size(), 1u);
            EXPECT_EQ(inter.content[0].valorTotalRecebimento, esperado);
            ASSERT_TRUE(cresolLido) << erroCresol.toStdString();
            EXPECT_EQ(ocorrencias.Items.at(0).valor, esperado);
            ASSERT_TRUE(tituloLido) << erroTitulo.toStdString();
            EXPECT_EQ(titulo.valorNominal, esperado);
        } else {
            // One bad amount rejects the entire answer: the lists stay empty instead of holding an
            // entry with a zero amount. The reason ends with the name of the member, which differs
            // between the three readers.
            EXPECT_FALSE(interLido);
            EXPECT_TRUE(inter.content.empty());
            EXPECT_EQ(erro, platform::kValorForaDoIntervalo + " (valorTotalRecebimento)");
            EXPECT_FALSE(cresolLido);
            EXPECT_TRUE(ocorrencias.Items.empty());
            EXPECT_EQ(erroCresol, platform::kValorForaDoIntervalo + " (valor)");
            EXPECT_FALSE(tituloLido);
            EXPECT_EQ(erroTitulo, platform::kValorForaDoIntervalo + " (valorNominal)");
        }
    }
}
