#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/webservices/fsc_gtin.h"
#include "fixture_webservices.h"
#include "platform/ini/ini_file.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::TStatusFscGTIN;
using test::SefazAnswer;

class GTINFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        const QString pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), kSenhaPFX, pfx));
        auto &conf = gtin.Config();
        conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
        conf.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        conf.Dados.Certificados.ArquivoPFX = pfx;
        conf.Dados.Certificados.Senha = kSenhaPFX;
        conf.WebServices.ArquivoCAs = sefaz.caFile();
        conf.WebServices.TimeOut = 5000;
        conf.PastaChaveINI = dir.path();
        conf.Geral.Salvar = false;
        const QString tabela = dir.filePath(QStringLiteral("FscGTINServicos.ini"));
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("[GTIN_SP_H]\nUsar=GTIN_SVRS_H\n[GTIN_SVRS_H]\nGTINConsulta_1.00=") +
                 sefaz.url(QStringLiteral("ccgConsGtin")) + QLatin1Char('\n'))
                    .toUtf8());
        f.close();
        conf.Arquivos.IniServicos = tabela;
        // The callback reads Status() at the moment of the change, so the vector holds the states
        // in the order they were entered.
        gtin.OnStatusChange = [this] { estados.push_back(gtin.Status()); };
    }

    QTemporaryDir dir;
    test::TestPki pki;
    test::SefazStandIn sefaz{pki, kSchemasNFe};
    fiscal::TFscGTIN gtin;
    std::vector<TStatusFscGTIN> estados;
};

TEST(GTIN, DefaultConfigurationResolvesSaoPauloHomologationToSvrs)
{
    fiscal::TFscGTIN gtin;
    gtin.Config().Dados.Arquivos.PathSchemas = kSchemasNFe;
    // No file exists at this path, so the address expected below has to be resolved without a
    // table on disk.
    gtin.Config().Arquivos.IniServicos = QStringLiteral("/nao/existe/FscGTINServicos.ini");
    EXPECT_EQ(gtin.Config().WebServices.UF, QStringLiteral("SP"));
    EXPECT_EQ(gtin.Config().Dados.WebServices.Ambiente, fiscal::TfscTipoAmbiente::taHomologacao);

    // Both outputs start at values the checks below would refuse, which shows that the call fills
    // the two of them.
    double versao = 0;
    QString url;
    gtin.LerServicoDeParams(fiscal::TLayOutGTIN::LayGTINConsulta, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://dfe-servico.svrs.rs.gov.br/ws/ccgConsGTIN/ccgConsGTIN.asmx"));
    EXPECT_DOUBLE_EQ(versao, 1.00);
    EXPECT_EQ(gtin.LerVersaoDeParams(fiscal::TLayOutGTIN::LayGTINConsulta), QStringLiteral("1.00"));
    EXPECT_TRUE(gtin.GerarNomeArqSchema(fiscal::TLayOutGTIN::LayGTINConsulta, 1.00)
                    .endsWith(QStringLiteral("consGTIN_v1.00.xsd")));
    EXPECT_EQ(gtin.NomeSchemaDoServico(QStringLiteral("GTINConsulta")), QStringLiteral("consGTIN"));
    try {
        gtin.NomeSchemaDoServico(QStringLiteral("Outro"));
        ADD_FAILURE();
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor string inválido para TLayOutGTIN: Outro"));
    }
}

TEST(GTIN, ConfigurationInItsIniSection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("gtin.ini"));
    {
        fiscal::TFscGTIN gtin;
        gtin.Config().PastaChaveINI = dir.path();
        gtin.PathGTIN = QStringLiteral("/dados/gtin");
        gtin.Config().SetUF(QStringLiteral("RS"));
        platform::IniFile ini(arquivo);
        gtin.GravarIni(ini);
        // The version is stored as the number 0, not as the text 1.00.
        EXPECT_EQ(ini.ReadString(QStringLiteral("GTIN"), QStringLiteral("VersaoDF")), QStringLiteral("0"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("GTIN"), QStringLiteral("PathGTIN")),
                  QStringLiteral("/dados/gtin"));
    }
    // The writing component and its ini object are gone by now, so what is read here comes from
    // the file through fresh objects.
    platform::IniFile ini(arquivo);
    fiscal::TFscGTIN lida;
    lida.Config().PastaChaveINI = dir.path();
    lida.LerIni(ini);
    EXPECT_EQ(lida.PathGTIN, QStringLiteral("/dados/gtin"));
    EXPECT_EQ(lida.VersaoDF, fiscal::TVersaoGTIN::ve100);
    EXPECT_EQ(lida.Config().WebServices.UF, QStringLiteral("RS"));
    // Only the beginning is compared, so whatever the method may append to the configured folder
    // does not matter here.
    EXPECT_EQ(lida.GetPathGTIN().startsWith(QStringLiteral("/dados/gtin")), true);
}

TEST_F(GTINFixture, ProductOfABarCodeOverMutualTls)
{
    SefazAnswer a;
    a.cStat = 9490;
    a.xMotivo = QStringLiteral("Consulta realizada com sucesso");
    a.xProd = QStringLiteral("ARROZ & FEIJÃO TIPO 1");
    a.NCM = QStringLiteral("1006302"); // seven digits
    a.CEST = QStringLiteral("1704900");
    sefaz.script(QStringLiteral("ccgConsGtin"), {a});

    // Blanks and the hyphen are dropped before sending: this text becomes the 13 digits
    // 7891000100103 seen in the request body below.
    EXPECT_TRUE(gtin.Consultar(QStringLiteral(" 789 1000-100103 ")));

    auto &c = gtin.Consulta();
    EXPECT_EQ(c.cStat, 9490);
    EXPECT_EQ(c.xMotivo, QStringLiteral("Consulta realizada com sucesso"));
    EXPECT_EQ(c.xProd, QStringLiteral("ARROZ & FEIJÃO TIPO 1"));
    // An NCM has eight digits, so the seven received are filled with a zero on the left: 1006302
    // becomes 01006302. The CEST, also seven digits long, stays as it came.
    EXPECT_EQ(c.NCM, QStringLiteral("01006302"));
    EXPECT_EQ(c.CEST, QStringLiteral("1704900"));
    EXPECT_EQ(c.tpGTIN, 13);
    EXPECT_EQ(c.versao, QStringLiteral("1.00"));
    EXPECT_EQ(c.verAplic, QStringLiteral("STANDIN_1.00"));
    EXPECT_TRUE(c.dhResp.isValid());
    EXPECT_EQ(c.VersaoServico, QStringLiteral("1.00"));

    // This has to stop the test on failure, since front() on an empty list is undefined. It also
    // shows that one query makes one request.
    ASSERT_EQ(sefaz.requests().size(), 1u);
    const auto &p = sefaz.requests().front();
    EXPECT_TRUE(p.schemaValid) << p.schemaMessage.toStdString();
    EXPECT_TRUE(p.oneLine);
    EXPECT_FALSE(p.hasHeader);
    EXPECT_EQ(p.service, QStringLiteral("ccgConsGtin"));
    EXPECT_EQ(p.messageRoot, QStringLiteral("consGTIN"));
    // The name comes from the certificate the client presented, so this proves that the connection
    // was mutually authenticated.
    EXPECT_EQ(p.clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_EQ(p.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/nfe/wsdl/ccgConsGtin/ccgConsGTIN\""));
    EXPECT_TRUE(
        p.body.contains("<soap12:Body><ccgConsGTIN xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                        "ccgConsGtin\"><nfeDadosMsg><consGTIN xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                        "versao=\"1.00\"><GTIN>7891000100103</GTIN></consGTIN></nfeDadosMsg></ccgConsGTIN>"))
        << p.body.toStdString();
    EXPECT_EQ(gtin.Status(), TStatusFscGTIN::stGTINIdle);
    EXPECT_EQ(estados,
              (std::vector<TStatusFscGTIN>{TStatusFscGTIN::stGTINConsulta, TStatusFscGTIN::stGTINIdle}));
}

TEST_F(GTINFixture, OtherStatusCodesComeBackWithTheirText)
{
    SefazAnswer a;
    a.cStat = 9494;
    a.xMotivo = QStringLiteral("Rejeição: GTIN não encontrado");
    sefaz.script(QStringLiteral("ccgConsGtin"), {a});

    // The result is true although the code was not found: it tells that an answer was read, and
    // callers have to look at cStat for its meaning.
    EXPECT_TRUE(gtin.Consultar(QStringLiteral("7891000100103")));
    EXPECT_EQ(gtin.Consulta().cStat, 9494);
    EXPECT_EQ(gtin.Consulta().xMotivo, QStringLiteral("Rejeição: GTIN não encontrado"));
    EXPECT_EQ(gtin.Consulta().xProd, QString());
    EXPECT_EQ(gtin.Consulta().NCM, QString());
}

TEST_F(GTINFixture, StatusIsIdleAfterAnError)
{
    SefazAnswer a;
    a.kind = SefazAnswer::Kind::Http500Fault;
    sefaz.script(QStringLiteral("ccgConsGtin"), {a});

    EXPECT_THROW(gtin.Consultar(QStringLiteral("7891000100103")), EFscException);
    EXPECT_EQ(gtin.Status(), TStatusFscGTIN::stGTINIdle);
    // The error leaves Consultar as an exception, yet the callback still sees the return to idle,
    // so a screen that follows the status does not stay busy.
    EXPECT_EQ(estados,
              (std::vector<TStatusFscGTIN>{TStatusFscGTIN::stGTINConsulta, TStatusFscGTIN::stGTINIdle}));
}

} // namespace
} // namespace tavil::testes
