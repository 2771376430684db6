// The CT-e component's registry query against the stand-in's registry (the NF-e's CadConsultaCadastro4).

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_componente_apoio.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_consulta_cadastro.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;
using tavil::test::SefazAnswer;

namespace {

// Both the PFX written by SetUp and the component's configuration take this password, so the file
// can be opened.
const QString kSenha = QStringLiteral("senha-de-teste");
// The CNPJ here is the one the Mato Grosso test registers and asks for, and the xNome is what that
// test expects back from the parsed answer.
const QString kInfCad = QStringLiteral(
    "<infCad><IE>131234567</IE><CNPJ>01222333000181</CNPJ><UF>MT</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>TRANSPORTES MODELO LTDA</xNome></infCad>");

class CTeCadastro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        TConfiguracoesCTe &c = cte.Configuracoes();
        c.SetUF(QStringLiteral("SP"));
        c.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        c.GeralCTe.VersaoDF = TVersaoCTe::ve400;
        c.Dados.Arquivos.PathSchemas = pastaSchemasCTe();
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("LogCTe/CTe"));
        c.Dados.Certificados.ArquivoPFX = pfx;
        c.Dados.Certificados.Senha = kSenha;
        c.WebServices.ArquivoCAs = sefaz.caFile();
        c.WebServices.TimeOut = 3000;
        c.Geral.Salvar = true;
        usaTabela(cte, dir.path(),
                  QStringLiteral(
                      "[CTe_SP_H]\nCTeConsultaCadastro_2.00=%1\n[CTe_MT_H]\nCTeConsultaCadastro_2.00=%2\n")
                      .arg(sefaz.url(QStringLiteral("CadConsultaCadastro4")),
                           sefaz.url(QStringLiteral("MT/CadConsultaCadastro4"))));
    }

    // This returns the component's own query object by reference, so identifiers, UF and the last
    // answer carry over from one call to the next within a test.
    TCTeConsultaCadastro &consulta() { return cte.WebServices().ConsultaCadastro; }

    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(QStringLiteral("11222333000181"));
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
};

} // namespace

TEST_F(CTeCadastro, IdentificadorUnico)
{
    consulta().setIE(QStringLiteral("131234567"));
    consulta().setCNPJ(QStringLiteral("01222333000181"));
    // Setting a non-empty identifier drops the previous one: the CNPJ has just replaced the IE.
    EXPECT_TRUE(consulta().IE().isEmpty());
    // An empty value does not count as a new identifier, so clearing the IE must leave the CNPJ in
    // place.
    consulta().setIE(QString());
    EXPECT_EQ(consulta().CNPJ(), QStringLiteral("01222333000181"));
    consulta().setCPF(QStringLiteral("12345678909"));
    EXPECT_TRUE(consulta().CNPJ().isEmpty());
}

TEST_F(CTeCadastro, MatoGrossoEmbrulhadoDuasVezes)
{
    sefaz.registryIn(QStringLiteral("MT"), QStringLiteral("01222333000181"), {kInfCad});
    // The lower-case state must still find the MT section of the table, which the request path
    // below confirms.
    consulta().UF = QStringLiteral("mt");
    consulta().setCNPJ(QStringLiteral("01222333000181"));
    ASSERT_TRUE(consulta().Executar()) << consulta().Msg.toStdString();
    EXPECT_EQ(consulta().cStat, 111);
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.path, QStringLiteral("/ws/MT/CadConsultaCadastro4"));
    EXPECT_EQ(r.service, QStringLiteral("CadConsultaCadastro4"));
    // For MT the nfeDadosMsg element appears twice, the outer one carrying the namespace. The SP
    // requests in the next test have ConsCad directly inside a single element.
    EXPECT_TRUE(r.body.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad "))
        << r.body.toStdString();
    EXPECT_TRUE(r.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope"));
    EXPECT_FALSE(r.hasHeader);
    EXPECT_EQ(r.messageRoot, QStringLiteral("ConsCad"));
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    // The double quotes are part of the expected header value.
    EXPECT_EQ(
        r.soapAction,
        QByteArray("\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro\""));
    ASSERT_EQ(consulta().RetConsCad().InfCad.size(), 1u);
    EXPECT_EQ(consulta().RetConsCad().InfCad[0].xNome, QStringLiteral("TRANSPORTES MODELO LTDA"));
}

TEST_F(CTeCadastro, RespostasDoCadastro)
{
    struct Caso
    {
        int cStat;
        bool resultado;
    };
    // Codes 111 and 112 make Executar return true, while 259 makes it return false. In all three
    // cases cStat and Msg must still hold what the authority answered.
    const Caso casos[] = {{111, true}, {112, true}, {259, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cStat);
        sefaz.registryStatus(QStringLiteral("SP"), c.cStat, QStringLiteral("Motivo %1").arg(c.cStat));
        // The UF is emptied on each pass because Executar fills it with the configured SP. Without
        // this, later passes would start with the state left by the first.
        consulta().UF.clear();
        consulta().setCPF(QStringLiteral("12345678909"));
        EXPECT_EQ(consulta().Executar(), c.resultado);
        EXPECT_EQ(consulta().cStat, c.cStat);
        EXPECT_EQ(consulta().UF, QStringLiteral("SP"));
        EXPECT_EQ(consulta().Msg, QStringLiteral("Motivo %1").arg(c.cStat));
        EXPECT_TRUE(
            sefaz.requests().back().body.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/"
                                                  "nfe/wsdl/CadConsultaCadastro4\"><ConsCad "));
    }
    // An answer without a body is a failure of the exchange, so Executar raises an error here
    // instead of returning false as it does for 259.
    sefaz.script(QStringLiteral("CadConsultaCadastro4"), {SefazAnswer{.kind = SefazAnswer::Kind::EmptyBody}});
    const QString erro = erroDe([&] { consulta().Executar(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Erro ao obter resposta do webservice."))) << erro.toStdString();
}
