// A3 certificates: a key on a PKCS#11 token (SoftHSM 2 in a temporary folder), found by serial number.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "fiscal/webservices/transporte.h"
#include "fixture_webservices.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/signature_verifier.h"
#include "standins/sefaz_standin.h"
#include "standins/softhsm_token.h"
#include "standins/test_pki.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;

const QString kPinA = QStringLiteral("4321");
const QString kPinB = QStringLiteral("98765");
const QString kPinC = QStringLiteral("1111");
const QString kPinD = QStringLiteral("2222");
const QString kCnpjB = QStringLiteral("99888777000100");
// Both deC and deD carry this CNPJ, so the common name cannot tell them apart; the tests choose
// between them by serial number.
const QString kCnpjC = QStringLiteral("12345678000195");

// Made once for the run, before the module is first loaded by the code under test.
struct Ambiente
{
    // Declared first because the certificates below are made from it: members are initialised in
    // declaration order, so moving it down would use it before it exists.
    test::TestPki pki;
    test::SoftHsmTokens tokens;
    // Shares TOKEN A with segundo and is stored before it, so a look-up that just took the token's
    // first certificate would present the wrong CNPJ.
    test::TestCertificate primeiro = pki.client(QStringLiteral("11111111000191"));
    test::TestCertificate segundo = pki.client(kCNPJ);
    test::TestCertificate deB = pki.client(kCnpjB);
    test::TestCertificate deC = pki.client(kCnpjC);
    test::TestCertificate deD = pki.client(kCnpjC);
    QTemporaryDir dir;
    std::unique_ptr<test::SefazStandIn> sefaz;
    // Carries the result of the set-up out of the constructor, where gtest's ASSERT macros cannot
    // be used; SetUp checks it before each test.
    bool pronto = false;

    Ambiente()
    {
        // The chain stops at the first step that fails and leaves pronto false. Tokens are created
        // before anything is stored on them.
        pronto = tokens.isValid() && tokens.createToken(QStringLiteral("TOKEN A"), kPinA) &&
                 tokens.createToken(QStringLiteral("TOKEN B"), kPinB) &&
                 tokens.createToken(QStringLiteral("TOKEN C"), kPinC) &&
                 tokens.createToken(QStringLiteral("TOKEN D"), kPinD) &&
                 tokens.store(QStringLiteral("TOKEN D"), kPinD, deD, 1) &&
                 tokens.store(QStringLiteral("TOKEN A"), kPinA, primeiro, 1) &&
                 tokens.store(QStringLiteral("TOKEN A"), kPinA, segundo, 2) &&
                 tokens.store(QStringLiteral("TOKEN B"), kPinB, deB, 1) &&
                 tokens.store(QStringLiteral("TOKEN C"), kPinC, deC, 1);
        sefaz = std::make_unique<test::SefazStandIn>(pki, kSchemasNFe);
    }
};

class TokenFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite() { ambiente = new Ambiente(); }
    static void TearDownTestSuite()
    {
        // Deleting it here runs the destructors of the server, the tokens and the temporary
        // folder, which a raw pointer left at exit would not do.
        delete ambiente;
        ambiente = nullptr;
    }

    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against
        // half-made tokens or a stopped server.
        ASSERT_TRUE(ambiente->pronto);
        ASSERT_TRUE(ambiente->sefaz->isRunning());
        ASSERT_TRUE(dir.isValid());
        fiscal::DefinirPedidoPINToken({});
    }
    // The prompt is shared by the whole process, and one test installs a lambda that captures its
    // locals by reference. Clearing it keeps a later test from calling into variables that are
    // gone.
    void TearDown() override { fiscal::DefinirPedidoPINToken({}); }

    // A component for SP, homologation, whose certificate is the one of that serial on the tokens.
    std::unique_ptr<fiscal::TFscNFe> componente(const QString &numeroSerie, const QString &pin)
    {
        auto c = std::make_unique<fiscal::TFscNFe>();
        auto &conf = c->Config();
        conf.SetUF(QStringLiteral("SP"));
        conf.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
        conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
        conf.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        conf.SetNumeroSerie(numeroSerie);
        conf.Certificados.ModuloPKCS11 = test::SoftHsmTokens::module();
        // An empty pin means that none is configured, which is how the prompt tests get past this
        // setting.
        conf.Dados.Certificados.Senha = pin;
        conf.WebServices.ArquivoCAs = ambiente->sefaz->caFile();
        conf.WebServices.TimeOut = 5000;
        conf.PastaChaveINI = dir.path();
        usaTabela(*c, dir.path(),
                  QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=") +
                      ambiente->sefaz->url(QStringLiteral("NFeStatusServico4")) + QLatin1Char('\n'));
        return c;
    }

    static QString falhaDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EFscException &e) {
            // An empty result means that f did not throw, so comparing with an expected text then
            // fails. Exceptions of other types pass through to gtest.
            return e.mensagem();
        }
        return {};
    }

    static Ambiente *ambiente;
    QTemporaryDir dir;
};

Ambiente *TokenFixture::ambiente = nullptr;

// The serial written as a user copies it from the certificate's details: pairs with blanks, lower case.
QString comoDigitado(const QString &serie)
{
    QString r;
    const QString texto = serie.toLower();
    // Takes two characters at a time: "0A1B2C" becomes "0a 1b 2c ", with a blank at the end as
    // well, so the look-up has to ignore case and blanks.
    for (qsizetype i = 0; i < texto.size(); i += 2)
        r += texto.mid(i, 2) + QLatin1Char(' ');
    return r;
}

TEST_F(TokenFixture, StatusOverMutualTlsWithTheTokensCertificateFoundBySerial)
{
    auto nfe = componente(comoDigitado(test::SoftHsmTokens::serialOf(ambiente->segundo)), kPinA);
    const size_t antes = ambiente->sefaz->requests().size();

    auto &status = nfe->WebServices().StatusServico;
    ASSERT_TRUE(status.Executar()) << status.Msg.toStdString();

    EXPECT_EQ(status.cStat, 107);
    const auto pedidos = ambiente->sefaz->requests();
    // Exactly one new request, counted from antes because earlier tests may have used the same
    // server.
    ASSERT_EQ(pedidos.size(), antes + 1);
    // The second certificate of the token, not the first one.
    EXPECT_EQ(pedidos.back().clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_TRUE(pedidos.back().schemaValid);
    EXPECT_EQ(nfe->CNPJCertificadoCarregado(), kCNPJ);
}

TEST_F(TokenFixture, DocumentsAreSignedByTheTokensKey)
{
    auto nfe = componente(test::SoftHsmTokens::serialOf(ambiente->segundo), kPinA);
    const QString documento =
        QStringLiteral("<envTeste xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                       "<infTeste Id=\"ID1\"><tpAmb>2</tpAmb></infTeste></envTeste>");
    const QString assinado =
        nfe->SSL->Assinar(documento, QStringLiteral("envTeste"), QStringLiteral("infTeste"));
    QString mensagem;
    EXPECT_TRUE(platform::VerificaAssinaturaXml(assinado, QStringLiteral("infTeste"), mensagem))
        << mensagem.toStdString();

    // The stand-in checks the signature against the certificate the TLS client presented.
    auto &envio = nfe->WebServices().EnvioWebService;
    // The generic send takes the address and the action directly, so this call does not depend on
    // the service table written by componente.
    envio.XMLEnvio = assinado;
    envio.URLEnvio = ambiente->sefaz->url(QStringLiteral("Teste"));
    envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Teste");
    ASSERT_TRUE(envio.Executar());
    const auto pedido = ambiente->sefaz->requests().back();
    EXPECT_TRUE(pedido.signed_);
    EXPECT_EQ(pedido.signatureMessage, QString());
    EXPECT_EQ(pedido.clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
}

TEST_F(TokenFixture, WrongPinIsRefusedClearlyAndNeverShown)
{
    const QString errado = QStringLiteral("55555");
    auto nfe = componente(test::SoftHsmTokens::serialOf(ambiente->deB), errado);
    QStringList log;
    nfe->OnGerarLog = [&](const QString &linha, bool &) { log << linha; };
    const size_t antes = ambiente->sefaz->requests().size();

    // The refusal must come as an EFscException; a plain false from Executar would leave mensagem
    // empty and fail the check below.
    const QString mensagem = falhaDe([&] { nfe->WebServices().StatusServico.Executar(); });

    EXPECT_TRUE(
        mensagem.contains(QStringLiteral("Senha informada está errada\r\nO PIN informado para o token "
                                         "\"TOKEN B\" está incorreto.")))
        << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(errado));
    for (const QString &linha : log)
        EXPECT_FALSE(linha.contains(errado)) << linha.toStdString();
    EXPECT_EQ(ambiente->sefaz->requests().size(), antes) << "nada chega ao serviço";

    // The right PIN then opens the token.
    nfe->Config().Dados.Certificados.Senha = kPinB;
    ASSERT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_EQ(ambiente->sefaz->requests().back().clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCnpjB);
}

TEST_F(TokenFixture, PinIsAskedOnceForTheRun)
{
    int pedidos = 0;
    QString rotulo;
    fiscal::DefinirPedidoPINToken([&](const QString &token) -> std::optional<QString> {
        ++pedidos;
        rotulo = token;
        return kPinC;
    });
    const QString serie = test::SoftHsmTokens::serialOf(ambiente->deC);
    // Two separate components, neither given a PIN: the second can work without a prompt only if
    // the PIN is kept outside the component.
    for (int vez = 0; vez < 2; ++vez) {
        auto nfe = componente(serie, QString());
        ASSERT_TRUE(nfe->WebServices().StatusServico.Executar());
        EXPECT_EQ(ambiente->sefaz->requests().back().clientCommonName,
                  QStringLiteral("EMPRESA TESTE:") + kCnpjC);
    }
    // Holds whatever the test order, since no other test uses the certificate on TOKEN C and so
    // none has supplied its PIN before.
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(rotulo, QStringLiteral("TOKEN C"));
}

TEST_F(TokenFixture, NoPinAndNoPromptIsRefusedClearly)
{
    // Uses a token whose PIN no test supplies. On another token, a PIN remembered from an earlier
    // test could let the call succeed.
    auto nfe = componente(test::SoftHsmTokens::serialOf(ambiente->deD), QString());
    EXPECT_EQ(falhaDe([&] { nfe->Transporte().Certificado(); }),
              QStringLiteral("Informe o PIN do token \"TOKEN D\" para usar o certificado."));
    // The user gave up at the prompt: the same.
    fiscal::DefinirPedidoPINToken([](const QString &) { return std::optional<QString>(); });
    EXPECT_EQ(falhaDe([&] { nfe->Transporte().Certificado(); }),
              QStringLiteral("Informe o PIN do token \"TOKEN D\" para usar o certificado."));
}

TEST_F(TokenFixture, CertificateLookUpFailures)
{
    struct Caso
    {
        const char *nome;
        QString serie;
        QString modulo;
        QString esperado;
    };
    // The expected texts are compared whole. In the first case the serial is given as 0BADC0FFEE
    // and reported as BADC0FFEE, without its leading zero.
    const Caso casos[] = {
        {"série em nenhum token", QStringLiteral("0BADC0FFEE"), test::SoftHsmTokens::module(),
         QStringLiteral("Certificado Digital não encontrado!\r\nNenhum token do módulo ") +
             test::SoftHsmTokens::module() +
             QStringLiteral(" tem o certificado de número de série BADC0FFEE.")},
        {"módulo não configurado", QStringLiteral("0BADC0FFEE"), QString(),
         QStringLiteral(
             "Certificado Digital não encontrado!\r\nO módulo PKCS#11 do token não foi configurado "
             "(PKCS11_MODULO).")},
        {"módulo inexistente", QStringLiteral("0BADC0FFEE"), dir.filePath(QStringLiteral("nao-existe.so")),
         QStringLiteral(
             "Certificado Digital não encontrado!\r\nNão foi possível carregar o módulo PKCS#11 ") +
             dir.filePath(QStringLiteral("nao-existe.so")) + QLatin1Char('.')},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto nfe = componente(caso.serie, kPinA);
        // Replaces the module that componente has set, before Certificado loads anything.
        nfe->Config().Certificados.ModuloPKCS11 = caso.modulo;
        EXPECT_EQ(falhaDe([&] { nfe->Transporte().Certificado(); }), caso.esperado);
    }
}

} // namespace
} // namespace tavil::testes
