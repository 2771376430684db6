// "Consulta GTIN" of the product form against the tax-authority stand-in on 127.0.0.1: the certificate from
// the NF-e settings, the question before the answer is taken, the reason of another status and a failure.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/registrations/products/product_gtin.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_gtin.h"
#include "platform/core/scramble.h"
#include "product_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::test {
namespace {

using namespace backoffice;

// The schema folder is joined at compile time: TAVIL_SHARED_DIR has to be a string literal for the
// two parts to become one path.
const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kSenha = QStringLiteral("senha-de-teste");

class ProductGtinTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs without
        // its folder or server.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        ASSERT_TRUE(TestPki::writePfx(pki.client(kCnpj), kSenha, pfx));
        tabela = dir.filePath(QStringLiteral("FscGTINServicos.ini"));
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("[GTIN_SP_H]\nUsar=GTIN_SVRS_H\n[GTIN_SVRS_H]\nGTINConsulta_1.00=") +
                 sefaz.url(QStringLiteral("ccgConsGtin")) + QLatin1Char('\n'))
                    .toUtf8());
    }
    // Left out of SetUp because two tests need a database without these settings.
    void certificadoNasConfiguracoes()
    {
        parametro(QStringLiteral("NFE-CONF_AVANCADA"), QStringLiteral("1"));
        parametro(QStringLiteral("NFE-CERT-REPOSITORIO"), QStringLiteral("1"));
        parametro(QStringLiteral("NFE-CERT-CAMINHO"), pfx);
        // The setting holds the scrambled password, while the certificate file was written with
        // the plain one, so the query must reverse the scrambling to open it.
        parametro(QStringLiteral("NFE-CERT-SENHA"), platform::EmbaralhaTexto(kSenha));
    }
    static void parametro(const QString &chave, const QString &valor)
    {
        // GravaParametro reports a problem through its result; an empty one means the value was
        // stored.
        EXPECT_FALSE(shared::GravaParametro(conexao(), chave, valor, chave));
    }
    std::function<void(fiscal::TFscGTIN &)> ajuste()
    {
        // Captures the fixture by pointer and reads its members when the query runs, so the
        // function must not outlive the test.
        return [this](fiscal::TFscGTIN &g) {
            auto &conf = g.Config();
            conf.Dados.Arquivos.PathSchemas = kSchemas;
            conf.WebServices.ArquivoCAs = sefaz.caFile();
            conf.WebServices.TimeOut = 5000;
            conf.Arquivos.IniServicos = tabela;
        };
    }
    TCadastroProduto produto()
    {
        // The placeholder description and the CEST are there to be compared later: the first shows
        // whether an answer was taken, the second that an empty CEST doesn't erase the stored one.
        auto c = produtoValido(QStringLiteral("PRODUTO SEM NOME"));
        c.atual().codBarra = QStringLiteral("7891000100103");
        c.atual().codCest = QStringLiteral("0100100");
        return c;
    }

    QTemporaryDir dir;
    TestPki pki;
    // Built from pki, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    SefazStandIn sefaz{pki, kSchemas};
    QString pfx, tabela;
};

TEST_F(ProductGtinTest, SerialNumberComesFromTheFirstSettingThatHasIt)
{
    EXPECT_TRUE(NumeroSerieCertificadoGTIN(conexao()).isEmpty());
    // The settings are added from the least to the most preferred and the earlier ones stay. Each
    // new value taking over therefore proves the precedence: A over B over C.
    parametro(QStringLiteral("NUMEROSERIE_CERTIFICADO"), QStringLiteral("C"));
    EXPECT_EQ(NumeroSerieCertificadoGTIN(conexao()), QStringLiteral("C"));
    parametro(QStringLiteral("NUMCERTIFICADO11222333000181"), QStringLiteral("B"));
    EXPECT_EQ(NumeroSerieCertificadoGTIN(conexao()), QStringLiteral("B"));
    parametro(QStringLiteral("NFE-NUMSERIE"), QStringLiteral("A"));
    EXPECT_EQ(NumeroSerieCertificadoGTIN(conexao()), QStringLiteral("A"));
}

TEST_F(ProductGtinTest, WithoutBarCodeOrCertificateNothingIsAsked)
{
    auto c = produto();
    // Both the bar code and the certificate are missing here, and the message is about the bar
    // code, which shows that it is checked first.
    c.atual().codBarra = QStringLiteral("  ");
    auto r = ConsultaGTIN(
        conexao(), c, [](const QString &) { return true; }, ajuste());
    EXPECT_EQ(r.mensagem, QStringLiteral("Informe o código de barras para utilizar a consulta."));
    c = produto();
    r = ConsultaGTIN(
        conexao(), c, [](const QString &) { return true; }, ajuste());
    EXPECT_EQ(r.mensagem, QStringLiteral("Certificado digital não configurado, verifique."));
    // Both refusals come before any request is sent.
    EXPECT_TRUE(sefaz.requests().empty());
}

TEST_F(ProductGtinTest, AFoundGtinIsTakenWhenTheUserAgrees)
{
    certificadoNasConfiguracoes();
    SefazAnswer a;
    a.cStat = 9490;
    a.xMotivo = QStringLiteral("Consulta realizada com sucesso");
    a.xProd = QStringLiteral("ARROZ TIPO 1 5KG");
    a.NCM = QStringLiteral("10063021");
    a.CEST = QString(); // an empty CEST keeps the product's
    // One answer for each of the two calls below: the first is declined, the second accepted.
    sefaz.script(QStringLiteral("ccgConsGtin"), {a, a});

    auto c = produto();
    QString pergunta;
    auto r = ConsultaGTIN(
        conexao(), c,
        [&](const QString &t) {
            pergunta = t;
            // Declining must leave the record untouched, although the answer has already arrived.
            return false;
        },
        ajuste());
    EXPECT_FALSE(r.atualizou);
    EXPECT_TRUE(
        pergunta.startsWith(QStringLiteral("A consulta encontrou as seguintes informações:\r\n\r\nDescrição: "
                                           "ARROZ TIPO 1 5KG\r\nNCM: 10063021")));
    EXPECT_TRUE(pergunta.endsWith(QStringLiteral("Deseja atualizar essas informações no cadastro?")));
    EXPECT_EQ(c.estoque.descricao, QStringLiteral("PRODUTO SEM NOME"));

    r = ConsultaGTIN(
        conexao(), c, [](const QString &) { return true; }, ajuste());
    EXPECT_TRUE(r.atualizou);
    EXPECT_EQ(c.estoque.descricao, QStringLiteral("ARROZ TIPO 1 5KG"));
    EXPECT_EQ(c.atual().codNcm, QStringLiteral("10063021"));
    EXPECT_EQ(c.atual().codCest, QStringLiteral("0100100"));
    // Two requests: the declined answer isn't kept for the second call, which asks the service
    // again.
    ASSERT_EQ(sefaz.requests().size(), 2u);
    // The common name shows that the certificate named in the settings is the one presented to the
    // server.
    EXPECT_EQ(sefaz.requests().front().clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCnpj);
}

TEST_F(ProductGtinTest, OtherStatusTellsTheReasonAndAFailureRaises)
{
    certificadoNasConfiguracoes();
    SefazAnswer a;
    a.cStat = 9494;
    a.xMotivo = QStringLiteral("Rejeição: GTIN não encontrado");
    SefazAnswer erro;
    erro.kind = SefazAnswer::Kind::Http500Fault;
    // The first call gets a proper reply with another status and returns its reason as a message;
    // the second gets an HTTP 500, which surfaces as an exception the caller has to handle.
    sefaz.script(QStringLiteral("ccgConsGtin"), {a, erro});
    auto c = produto();
    bool perguntou = false;
    // The callback records that it ran and also agrees, so a wrongly asked question would show
    // twice: in the flag and in the description checked at the end.
    const auto r = ConsultaGTIN(
        conexao(), c, [&](const QString &) { return perguntou = true; }, ajuste());
    EXPECT_EQ(r.mensagem, QStringLiteral("Rejeição: GTIN não encontrado"));
    EXPECT_FALSE(perguntou);
    EXPECT_THROW(ConsultaGTIN(
                     conexao(), c, [](const QString &) { return true; }, ajuste()),
                 fiscal::EFscException);
    EXPECT_EQ(c.estoque.descricao, QStringLiteral("PRODUTO SEM NOME"));
}

} // namespace
} // namespace tavil::test
