// The CT-e status service against the tax-authority stand-in over mutual TLS: layouts 4.00 and 3.00, the
// answers, the failures and the saved files.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_componente_apoio.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_status_servico.h"
#include "platform/xml/schema_validator.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;
using tavil::test::SefazAnswer;

namespace {

const QString kCNPJ = QStringLiteral("11222333000181");
// Opens the PFX. The 4.00 test also searches the joined log for this text, so it has to stay
// distinctive enough not to occur there by chance.
const QString kSenha = QStringLiteral("senha-de-teste");

class CTeStatusServico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder or its server.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        sefaz.cteSchemas(pastaSchemasCTe());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        // The PFX has to exist on disk before the component sends anything, since the
        // configuration below holds only its path and password.
        ASSERT_TRUE(tavil::test::TestPki::writePfx(pki.client(kCNPJ), kSenha, pfx));
        TConfiguracoesCTe &c = cte.Configuracoes();
        c.SetUF(QStringLiteral("SP"));
        c.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        c.GeralCTe.VersaoDF = TVersaoCTe::ve400;
        c.Dados.Arquivos.PathSchemas = pastaSchemasCTe();
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        c.Dados.Certificados.ArquivoPFX = pfx;
        c.Dados.Certificados.Senha = kSenha;
        c.WebServices.ArquivoCAs = sefaz.caFile();
        c.WebServices.TimeOut = 3000;
        c.Geral.Salvar = false;
        // Both layouts get an entry in the section for SP in homologation, matching the UF and
        // Ambiente set above. The two URLs name different services (CTeStatusServicoV4 and
        // CteStatusServico), so the service name recorded in a request tells which entry was
        // picked.
        usaTabela(cte, dir.path(),
                  QStringLiteral("[CTe_SP_H]\nCTeStatusServico_4.00=") +
                      sefaz.url(QStringLiteral("CTeStatusServicoV4")) +
                      QStringLiteral("\nCTeStatusServico_3.00=") +
                      sefaz.url(QStringLiteral("CteStatusServico")) + QLatin1Char('\n'));
        cte.OnGerarLog = [this](const QString &linha, bool &) { log << linha; };
    }

    // Returns a reference to the service kept inside the component, so the fields filled by
    // Executar can still be read in later statements.
    TCTeStatusServico &status() { return cte.WebServices().StatusServico; }

    // Sorted by name, because the saved-files test compares by position. A folder that does not
    // exist gives an empty list, which is the expected result when both switches are off.
    QStringList salvos() const
    {
        return QDir(dir.filePath(QStringLiteral("docs"))).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
    QStringList log;
};

TEST_F(CTeStatusServico, Layout400SemCabecalhoComCUFNaMensagem)
{
    SefazAnswer a;
    // An average time of 3 should become a wait of 3000 in AguardarConsultaRet, a factor of 1000,
    // when the adjusting switch is on.
    a.tMed = 3;
    sefaz.script(QStringLiteral("CTeStatusServicoV4"), {a});
    cte.Configuracoes().WebServices.AjustaAguardaConsultaRet = true;
    std::vector<TStatusFscCTe> vistos;
    // Stays connected for the whole test, so the second Executar below adds to `vistos` too; the
    // sequence is compared before that call.
    cte.OnStatusChange = [&] { vistos.push_back(cte.Status()); };

    ASSERT_TRUE(status().Executar()) << status().Msg.toStdString();
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CTeStatusServicoV4"));
    EXPECT_EQ(r.bodyElement, QStringLiteral("cteDadosMsg"));
    // In 4.00 there is no SOAP header, so the state code travels in the message itself, between
    // tpAmb and xServ. Layout 3.00 sends it in the header.
    EXPECT_FALSE(r.hasHeader);
    EXPECT_EQ(r.messageRoot, QStringLiteral("consStatServCTe"));
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    EXPECT_TRUE(r.message.contains("<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"))
        << r.message.toStdString();
    // The action is the service namespace followed by the method name, and the double quotes are
    // part of the value sent.
    EXPECT_EQ(
        r.soapAction,
        QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT\""));
    EXPECT_EQ(r.clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_TRUE(
        r.body.contains("<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4\">"
                        "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"))
        << r.body.toStdString();

    QString mensagem;
    // The folder and the file name are joined without a separator, so pastaSchemasCTe() has to
    // return a path that ends with one.
    EXPECT_TRUE(tavil::platform::ValidaSchemaXml(
        status().RetWS, pastaSchemasCTe() + QStringLiteral("retConsStatServCTe_v4.00.xsd"), mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(status().cStat, 107);
    EXPECT_EQ(status().versao, QStringLiteral("4.00"));
    EXPECT_EQ(status().cUF, 35);
    EXPECT_EQ(status().tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(status().TMed, 3);
    EXPECT_FALSE(status().dhRecbto.isZero());
    // Msg is xMotivo, a line break and xObs. The break stays even when xObs is empty, as it is
    // here.
    EXPECT_EQ(status().Msg, QStringLiteral("Serviço em Operação\r\n"));
    EXPECT_EQ(cte.Configuracoes().WebServices.AguardarConsultaRet, 3000u);
    // Comparing the whole vector also catches a repeated or additional status, and shows that the
    // component returns to idle by itself.
    EXPECT_EQ(vistos,
              (std::vector<TStatusFscCTe>{TStatusFscCTe::stCTeStatusServico, TStatusFscCTe::stCTeIdle}));
    const QString texto = log.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Status Código: 107\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Retorno: \r\n"))); // no dhRetorno in the answer
    EXPECT_FALSE(texto.contains(kSenha));

    // With the switch off the waiting is left alone.
    cte.Configuracoes().WebServices.AjustaAguardaConsultaRet = false;
    // A value that the answer could not produce through the factor of 1000, so finding 7 again
    // proves it was not rewritten.
    cte.Configuracoes().WebServices.AguardarConsultaRet = 7;
    ASSERT_TRUE(status().Executar());
    EXPECT_EQ(cte.Configuracoes().WebServices.AguardarConsultaRet, 7u);
}

TEST_F(CTeStatusServico, Layout300CabecalhoComCUFEVersaoDados)
{
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve300;
    ASSERT_TRUE(status().Executar()) << status().Msg.toStdString();
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CteStatusServico"));
    EXPECT_TRUE(r.hasHeader);
    EXPECT_EQ(r.headerCUF, QStringLiteral("35"));
    // The 3.00 root ends in "Cte", while the 4.00 one ends in "CTe"; XML names are case-sensitive,
    // so the two are not interchangeable.
    EXPECT_EQ(r.messageRoot, QStringLiteral("consStatServCte"));
    EXPECT_FALSE(r.schemaChecked); // no 3.00 package: the golden file instead
    const QString golden =
        QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/cte/golden/cte_300_status_envelope.xml");
    QFile f(golden);
    // With this variable set, the test overwrites the golden file with the current request and
    // compares nothing. Check the resulting diff before keeping it.
    if (qEnvironmentVariableIsSet("TAVIL_ATUALIZA_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.body);
    } else {
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(golden);
        EXPECT_TRUE(cte_apoio::textosIguais(QString::fromUtf8(r.body), QString::fromUtf8(f.readAll())));
    }
    // The 3.00 answer root (retConsStatServCte) is read like the 4.00 one.
    EXPECT_TRUE(status().RetWS.contains(QStringLiteral("<retConsStatServCTe")));
    EXPECT_EQ(status().versao, QStringLiteral("3.00"));
    EXPECT_EQ(status().cStat, 107);
    EXPECT_EQ(status().cUF, 35);
}

TEST_F(CTeStatusServico, CodigosDaResposta)
{
    struct
    {
        int cStat;
        const char *xMotivo;
        const char *xObs;
        // Only 107 and 113 count as success. With 108 and 109 Executar returns false without
        // throwing, and the fields are still filled from the answer.
        bool resultado;
    } const casos[] = {
        {107, "Serviço em Operação", "", true},
        {113, "Serviço SVC em operação. Desativação prevista para a UF em 10/10/2026", "", true},
        {108, "Serviço Paralisado Momentaneamente (curto prazo)", "Manutenção programada", false},
        {109, "Serviço Paralisado sem Previsão", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cStat);
        SefazAnswer a;
        a.cStat = c.cStat;
        a.xMotivo = QString::fromUtf8(c.xMotivo);
        a.xObs = QString::fromUtf8(c.xObs);
        sefaz.script(QStringLiteral("CTeStatusServicoV4"), {a});
        EXPECT_EQ(status().Executar(), c.resultado);
        EXPECT_EQ(status().cStat, c.cStat);
        EXPECT_EQ(status().xMotivo, a.xMotivo);
        EXPECT_EQ(status().xObs, a.xObs);
        // For 108 this gives the reason, a line break and "Manutenção programada"; the other three
        // end in the bare break.
        EXPECT_EQ(status().Msg, a.xMotivo + QStringLiteral("\r\n") + a.xObs);
        EXPECT_EQ(cte.Status(), TStatusFscCTe::stCTeIdle);
    }
}

TEST_F(CTeStatusServico, FalhasDaTrocaNuncaSaoSucesso)
{
    // The fixed opening shared by these failures; the particular cause comes after it, so the loop
    // checks the two parts separately.
    const QString inicio =
        QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n");
    struct
    {
        SefazAnswer::Kind tipo;
        const char *causa; // a piece of the cause
    } const casos[] = {
        {SefazAnswer::Kind::Http500Fault, "500"},
        {SefazAnswer::Kind::Dropped, "Erro Interno"},
        {SefazAnswer::Kind::Malformed, "Erro ao obter resposta do webservice."},
        {SefazAnswer::Kind::EmptyBody, "Erro ao obter resposta do webservice."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.tipo));
        SefazAnswer a;
        a.kind = c.tipo;
        sefaz.script(QStringLiteral("CTeStatusServicoV4"), {a});
        // The search for the "ERRO: " line further down must find the one from this round, not one
        // left by the previous case.
        log.clear();
        const QString erro = erroDe([&] { status().Executar(); });
        EXPECT_TRUE(erro.startsWith(inicio)) << erro.toStdString();
        EXPECT_TRUE(erro.mid(inicio.size()).contains(QString::fromUtf8(c.causa))) << erro.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + erro));
        EXPECT_EQ(cte.Status(), TStatusFscCTe::stCTeIdle);
        // A log handler that takes the error: the call reports failure, never success.
        cte.OnGerarLog = [](const QString &, bool &tratado) { tratado = true; };
        // The outcome depends on the handler: when it leaves the flag alone the error is thrown,
        // when it sets the flag Executar returns false. This second call must still meet the
        // failing answer, as a 107 would return true.
        EXPECT_FALSE(status().Executar());
        // Puts the recording handler back, or the next case would neither throw nor fill `log`.
        cte.OnGerarLog = [this](const QString &linha, bool &) { log << linha; };
    }
}

TEST_F(CTeStatusServico, ArquivosSalvosSeguemAsDuasChaves)
{
    struct
    {
        bool geral;
        bool webServices;
        // Listed in the order salvos() returns them. Under equal time prefixes "-ped-sta-soap.xml"
        // sorts before "-ped-sta.xml", because a hyphen comes before a dot. Geral saves the plain
        // messages and WebServices the SOAP envelopes.
        QStringList sufixos;
    } const casos[] = {
        {false, false, {}},
        {true, false, {QStringLiteral("-ped-sta.xml"), QStringLiteral("-sta.xml")}},
        {false, true, {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-sta-soap.xml")}},
        {true,
         true,
         {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-ped-sta.xml"),
          QStringLiteral("-sta-soap.xml"), QStringLiteral("-sta.xml")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sufixos.join(QLatin1Char(' ')).toStdString());
        // Files from the previous case would otherwise be counted in this one.
        QDir(dir.filePath(QStringLiteral("docs"))).removeRecursively();
        cte.Configuracoes().Geral.Salvar = c.geral;
        cte.Configuracoes().WebServices.Salvar = c.webServices;
        ASSERT_TRUE(status().Executar());
        const QStringList arquivos = salvos();
        ASSERT_EQ(arquivos.size(), c.sufixos.size()) << arquivos.join(QLatin1Char(' ')).toStdString();
        for (int i = 0; i < arquivos.size(); ++i) {
            EXPECT_TRUE(arquivos[i].endsWith(c.sufixos[i])) << arquivos[i].toStdString();
            EXPECT_EQ(arquivos[i].indexOf(QLatin1Char('-')), 14); // yyyymmddhhnnss
        }
        for (const QString &a : arquivos) {
            const QString conteudo = leArquivo(dir.filePath(QStringLiteral("docs/")) + a);
            // The request has to be tested first: "-ped-sta.xml" also ends in "-sta.xml" and would
            // fall into the answer's branch.
            if (a.endsWith(QLatin1String("-ped-sta.xml"))) {
                EXPECT_TRUE(conteudo.contains(QStringLiteral("<consStatServCTe")));
            } else if (a.endsWith(QLatin1String("-sta.xml"))) {
                EXPECT_TRUE(conteudo.contains(QStringLiteral("<retConsStatServCTe")));
            }
        }
    }
}

TEST_F(CTeStatusServico, EnvioDeMensagemPronta)
{
    TCTeEnvioWebService &envio = cte.WebServices().EnvioWebService;
    envio.XMLEnvio =
        QStringLiteral("<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>");
    // The checks run in a fixed order, URL first and then service, so the test fills one property
    // at a time to reach the next message.
    EXPECT_TRUE(erroDe([&] {
                    envio.Executar();
                }).startsWith(QStringLiteral("URL não definida para: TCTeEnvioWebService")));
    envio.URLEnvio = sefaz.url(QStringLiteral("CTeStatusServicoV4"));
    EXPECT_TRUE(erroDe([&] {
                    envio.Executar();
                }).startsWith(QStringLiteral("Servico não definido para: TCTeEnvioWebService")));
    envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4");
    ASSERT_TRUE(envio.Executar());
    EXPECT_EQ(envio.Versao(), QStringLiteral("4.00"));
    EXPECT_TRUE(envio.RetWS.contains(QStringLiteral("<cStat>107</cStat>")));
    const auto reqs = sefaz.requests();
    ASSERT_FALSE(reqs.empty());
    // The last request is the one from the successful call. The status service omits this header
    // for the same 4.00 message.
    EXPECT_TRUE(reqs.back().hasHeader); // the caller's message keeps the cteCabecMsg header
    EXPECT_TRUE(reqs.back().schemaValid) << reqs.back().schemaMessage.toStdString();
}

} // namespace
