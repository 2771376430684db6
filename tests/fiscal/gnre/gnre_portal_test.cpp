// The GNRE component against the portal stand-in over mutual TLS: the batch, its result polled on the
// stand-in's clock (an injected sleeper counts the waits), the saved guides and PDF, the failures and
// the state configuration.
#include <chrono>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre/gnre_webservices.h"
#include "gnre_casos.h"
#include "platform/core/sleeper.h"
#include "standins/gnre_standin.h"
#include "standins/test_pki.h"

namespace tavil::testes::gnre {
namespace {

using namespace fiscal::gnre;
using test::GnreAnswer;

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/gnre/v2.13");
const QString kCNPJ = QStringLiteral("11222333000181");
const QString kSenha = QStringLiteral("senha-de-teste");
const QString kRecepcao = QStringLiteral("GnreLoteRecepcao");
const QString kResultado = QStringLiteral("GnreResultadoLote");
const QString kConfigUF = QStringLiteral("GnreConfigUF");

GnreAnswer golden(const char *caso, const char *arquivo = "resposta.xml")
{
    return {leGolden(QString::fromLatin1(caso), QString::fromLatin1(arquivo))};
}

class PortalGNRE : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(portal.isRunning());
        // The new sleeper captures this fixture, so the one it replaces is kept and put back in
        // TearDown; otherwise a later wait would call into a destroyed object.
        anterior = platform::setSleeper(
            [this](std::chrono::milliseconds ms) { esperas.push_back(int(ms.count())); });
        const QString pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        // The client certificate is issued for kCNPJ, the same number as the issuer in
        // preencheGuiaCNPJ, so that guides can be prepared with it.
        ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), kSenha, pfx));
        auto &c = gnre.Config();
        c.SetUF(QStringLiteral("SP"));
        c.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
        c.Dados.Arquivos.PathSchemas = kSchemas;
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        c.Dados.Arquivos.Salvar = true;
        c.Dados.Certificados.ArquivoPFX = pfx;
        c.Dados.Certificados.Senha = kSenha;
        c.WebServices.ArquivoCAs = portal.caFile();
        c.WebServices.TimeOut = 3000;
        // With no minimum wait of its own, the first wait comes from the time the portal estimates
        // in its answer to the batch.
        c.WebServices.AguardarConsultaRet = 0;
        c.WebServices.Tentativas = 5;
        // Below the one-second floor on purpose: the recorded waits show 1000, not 500.
        c.WebServices.IntervaloTentativas = 500;
        c.PastaChaveINI = dir.path();
        gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve200;
        gnre.Configuracoes().Arquivos.PathGNRE = dir.filePath(QStringLiteral("gnre"));
        // Only the portal's homologation section: the state SP must still find it.
        const QString tabela = dir.filePath(QStringLiteral("FscGNREServicos.ini"));
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both versions are listed because the state configuration request uses 1.00 even when the
        // component is set to 2.00, and some tests switch the layout to 1.00.
        for (const char *v : {"1.00", "2.00"}) {
            f.write(
                QStringLiteral(
                    "[GNRE_PE_H]\nGnreRecepcao_%1=%2\nGnreRetRecepcao_%1=%3\nGnreConsultaConfigUF_%1=%4\n")
                    .arg(QLatin1String(v), portal.url(kRecepcao), portal.url(kResultado),
                         portal.url(kConfigUF))
                    .toUtf8());
        }
        f.close();
        c.Arquivos.IniServicos = tabela;
        c.WebServices.Params.clear();
    }
    void TearDown() override { platform::setSleeper(anterior); }

    // Adds a guide at each call, so two calls make a batch of two. The reference points into the
    // component's own list, which lets a test change the guide before sending.
    Guia &umaGuia()
    {
        Guia &g = gnre.Guias().Add();
        preencheGuiaCNPJ(g.GNRE());
        return g;
    }

    // Searches the whole temporary folder and returns bare names, so tests do not depend on the
    // subfolders chosen. Sorting is needed because the iterator promises no order.
    QStringList arquivos(const QString &filtro) const
    {
        QStringList r;
        QDirIterator it(dir.path(), {filtro}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QFileInfo(it.next()).fileName();
        r.sort();
        return r;
    }

    QTemporaryDir dir;
    test::TestPki pki;
    test::GnrePortalStandIn portal{pki, kSchemas};
    std::vector<int> esperas;
    platform::Sleeper anterior;
    TFscGNRE gnre;
};

TEST_F(PortalGNRE, OneGuideSentPolledSavedAndLoadedForPrinting)
{
    portal.script(kRecepcao, {golden("portal_100_recepcao")});
    // Answers are given in the order listed: the first query hears that the batch is still being
    // processed, the second gets the result.
    portal.script(kResultado, {golden("portal_401"), golden("portal_402_v200", "resultado.xml")});
    umaGuia();

    // Printing is requested with no printing component linked and no returned guide loaded;
    // sending must still succeed.
    EXPECT_TRUE(gnre.Enviar(true));

    TWebServices &ws = gnre.WebServices();
    EXPECT_EQ(ws.Enviar.codigo, 100);
    EXPECT_EQ(ws.Enviar.numero, QStringLiteral("2600012345"));
    EXPECT_EQ(ws.Retorno.codigo, 402);
    EXPECT_EQ(gnre.Status(), TStatusFscGNRE::stGNREIdle);
    // The first wait comes before the first query, the second between the 401 answer and the next
    // query.
    EXPECT_EQ(esperas, (std::vector<int>{5000, 1000}))
        << "tempoEstimadoProc, then the interval raised to 1 s";

    const auto pedidos = portal.requests();
    // One batch and two result queries.
    ASSERT_EQ(pedidos.size(), 3u);
    const auto &lote = pedidos[0];
    EXPECT_EQ(lote.path, QStringLiteral("/gnreWS/services/GnreLoteRecepcao"));
    // 35 is São Paulo, the state configured for the component, not MG, the state the guide
    // favours.
    EXPECT_EQ(lote.cUF, QStringLiteral("35"));
    EXPECT_EQ(lote.versaoDados, QStringLiteral("2.00"));
    EXPECT_EQ(lote.headerNamespace, QStringLiteral("http://www.gnre.pe.gov.br/webservice/GnreLoteRecepcao"));
    EXPECT_EQ(lote.bodyNamespace, lote.headerNamespace);
    EXPECT_EQ(lote.soapAction, "\"http://www.gnre.pe.gov.br/webservice/GnreLoteRecepcao\"");
    EXPECT_EQ(lote.clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_TRUE(lote.schemaValid) << lote.schemaMessage.toStdString();
    EXPECT_TRUE(lote.body.contains(
        "<TLote_GNRE versao=\"2.00\" xmlns=\"http://www.gnre.pe.gov.br\"><guias><TDadosGNRE"));
    EXPECT_EQ(pedidos[1].messageRoot, QStringLiteral("TConsLote_GNRE"));
    EXPECT_TRUE(pedidos[1].schemaValid) << pedidos[1].schemaMessage.toStdString();
    // The receipt number from the batch answer is what ties the query to the batch.
    EXPECT_TRUE(pedidos[1].message.contains(QLatin1String("<numeroRecibo>2600012345</numeroRecibo>")));
    EXPECT_EQ(pedidos[1].headerNamespace,
              QStringLiteral("http://www.gnre.pe.gov.br/webservice/GnreResultadoLote"));

    // The sent guide is named after its c42_identificadorGuia, while the returned guide and the
    // PDF are named after the control number the portal assigned.
    EXPECT_EQ(arquivos(QStringLiteral("*-gnre.xml")), QStringList{QStringLiteral("1234-gnre.xml")});
    EXPECT_EQ(arquivos(QStringLiteral("*-guia.xml")),
              QStringList{QStringLiteral("1234567890123456-guia.xml")});
    EXPECT_EQ(arquivos(QStringLiteral("*.pdf")), QStringList{QStringLiteral("1234567890123456-guias.pdf")});
    const QString salvo = ws.Retorno.GNRERetorno().resGuia[0].NomeArq;
    QFile guia(salvo);
    ASSERT_TRUE(guia.open(QIODevice::ReadOnly));
    const QByteArray conteudo = guia.readAll();
    // A saved guide has to stand on its own outside the batch answer, so its root carries the
    // version and the default namespace, and no ns1: prefix is left whose declaration would be
    // missing.
    EXPECT_TRUE(
        conteudo.contains("<guia versao=\"2.00\" xmlns=\"http://www.gnre.pe.gov.br\"><situacaoGuia>0"));
    EXPECT_FALSE(conteudo.contains("ns1:"));

    // Emptied first so that the count and index 0 below refer to what this load added.
    gnre.GuiasRetorno().Clear();
    ASSERT_TRUE(gnre.GuiasRetorno().LoadFromString(ws.Retorno.RetWS));
    ASSERT_EQ(gnre.GuiasRetorno().Count(), 1);
    const TGNRERetorno &r = gnre.GuiasRetorno()[0].GNRE;
    EXPECT_EQ(r.RepresentacaoNumerica, QStringLiteral("85820000001020000000000000000000000000000000000001"));
    EXPECT_EQ(r.CodigoBarras, QStringLiteral("85820000001020000000000000000000000000000001"));
    EXPECT_EQ(r.DataVencimento, QStringLiteral("28/12/2026"));
    EXPECT_EQ(r.qrcodePayload, QStringLiteral("00020101021226880014br.gov.bcb.pix"));

    gnre.GuiasRetorno().Clear();
    ASSERT_TRUE(gnre.GuiasRetorno().LoadFromFile(salvo)) << "the saved guide file loads too";
    EXPECT_EQ(gnre.GuiasRetorno()[0].GNRE.NumeroControle, QStringLiteral("1234567890123456"));
}

// One row of the polling table: the settings, how many 401 answers precede the result, and what
// must follow. chamadasResultado leaves out the batch request itself, and levanta marks rows that
// must end in an exception.
struct CasoEspera
{
    const char *nome;
    unsigned aguardar;
    int tentativas;
    unsigned intervalo;
    int respostas401; // 401 answers before the 402
    std::vector<int> esperas;
    size_t chamadasResultado;
    bool levanta;
};

TEST_F(PortalGNRE, WaitingOnTheStandInsClock)
{
    // The first wait is the larger of the portal's 5000 and AguardarConsultaRet, so 2000 changes
    // nothing. Tentativas counts the queries after the first: with nothing but 401 answers, 0
    // gives one call and 2 gives three. With 2500 as the interval and one 401, the waits are 5000
    // and then 2500.
    const CasoEspera casos[] = {
        {"estimativa acima de AguardarConsultaRet", 2000, 5, 500, 0, {5000}, 1, false},
        {"intervalo de 500 vira 1000", 0, 5, 500, 2, {5000, 1000, 1000}, 3, false},
        {"intervalo maior vale", 0, 5, 2500, 1, {5000, 2500}, 2, false},
        {"Tentativas 0 e 401: uma chamada", 0, 0, 500, 9, {5000}, 1, true},
        {"tentativas esgotadas", 0, 2, 1000, 9, {5000, 1000, 1000}, 3, true},
    };
    for (const CasoEspera &c : casos) {
        SCOPED_TRACE(c.nome);
        // The component is shared by all rows. Without this the batch would grow by a guide per
        // row, and the answer listing a single guide would be refused.
        gnre.Guias().Clear();
        umaGuia();
        esperas.clear();
        gnre.Config().WebServices.AguardarConsultaRet = c.aguardar;
        gnre.Config().WebServices.Tentativas = c.tentativas;
        gnre.Config().WebServices.IntervaloTentativas = c.intervalo;
        // Nine 401 answers are more than the failing rows ask for, so the result queued after them
        // is never reached.
        std::vector<GnreAnswer> resultado(size_t(c.respostas401), golden("portal_401"));
        resultado.push_back(golden("portal_402_v200", "resultado.xml"));
        portal.script(kRecepcao, {golden("portal_100_recepcao")});
        portal.script(kResultado, resultado);
        const size_t antes = portal.requests().size();
        if (c.levanta) {
            try {
                gnre.Enviar(false);
                // ADD_FAILURE, unlike FAIL, does not leave the test, so the waits and calls of
                // this row are still compared.
                ADD_FAILURE() << "no exception";
            } catch (const fiscal::EFscException &e) {
                EXPECT_TRUE(e.mensagem().contains(QLatin1String("Lote em processamento"))) << e.what();
            }
        } else {
            EXPECT_TRUE(gnre.Enviar(false));
        }
        EXPECT_EQ(esperas, c.esperas);
        // The 1 is the batch; the rest are result queries.
        EXPECT_EQ(portal.requests().size() - antes, 1 + c.chamadasResultado);
        // Also holds for the rows that raise: a component left busy would spoil the next row.
        EXPECT_EQ(gnre.Status(), TStatusFscGNRE::stGNREIdle);
    }
}

TEST_F(PortalGNRE, FailuresAreReportedAsFailures)
{
    // This guide stays in the list through all the failures below, so each new send takes it
    // again.
    umaGuia();
    // A refused batch.
    portal.script(kRecepcao, {golden("portal_101_recusa")});
    try {
        gnre.Enviar(false);
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        // The portal's own reason has to reach the user inside the exception text.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Lote recusado: certificado não autorizado")));
    }
    // A batch processed with pending guides (layout 1.00 rejection lines).
    portal.script(kRecepcao, {golden("portal_100_recepcao")});
    portal.script(kResultado, {golden("portal_403_v100")});
    try {
        gnre.Enviar(false);
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Lote processado com pendências")));
        // Besides the batch's description, the message carries the reason given for the single
        // guide; without it the user could not tell what to correct.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Receita nao permitida para a UF")));
    }
    // The parsed answer remains readable after the exception, so a caller can still go through the
    // rejected guides.
    EXPECT_EQ(gnre.WebServices().Retorno.codigo, 403);
    EXPECT_EQ(gnre.WebServices().Retorno.GNRERetorno().resRejeicaoGuia.Count(), 1);
    // The portal's server failing.
    portal.script(kRecepcao, {GnreAnswer{QString(), 500}});
    // An HTTP 500 with no body surfaces as the same exception type as a refusal by the portal.
    EXPECT_THROW(gnre.Enviar(false), fiscal::EFscException);
    // An answer listing fewer guides than were sent.
    umaGuia();
    // The list now holds two guides while the stored result describes one. Code 402 alone is not
    // enough: a missing guide must not pass as processed.
    portal.script(kRecepcao, {golden("portal_100_recepcao")});
    portal.script(kResultado, {golden("portal_402_v200", "resultado.xml")});
    try {
        gnre.Enviar(false);
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        EXPECT_TRUE(
            e.mensagem().contains(QStringLiteral("O retorno do lote lista 1 guia(s) das 2 enviadas.")));
    }
    EXPECT_EQ(gnre.Status(), TStatusFscGNRE::stGNREIdle);
}

TEST_F(PortalGNRE, LimitsRefuseBeforeAnythingIsSent)
{
    // Returns the exception's text, or an empty text when nothing was raised, so an unexpected
    // success fails the comparison too.
    const auto mensagem = [this] {
        try {
            gnre.Enviar(false);
        } catch (const fiscal::EFscException &e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(), QStringLiteral("ERRO: Nenhuma GNRE adicionada ao Lote"));
    // 51 is the first count over the limit of 50.
    for (int i = 0; i < 51; ++i)
        umaGuia();
    EXPECT_EQ(mensagem(),
              QStringLiteral(
                  "ERRO: Conjunto de GNRE transmitidas (máximo de 50 GNRE) excedido. Quantidade atual: 51"));
    // Back to a single guide, so that the size limit is what refuses the batch, not the count.
    gnre.Guias().Clear();
    Guia &grande = umaGuia();
    // A prepared text over 300 KB (as a caller's own text): the batch is refused before sending.
    grande.SetXMLAssinado(QStringLiteral("<TDadosGNRE>") + QString(310 * 1024, QLatin1Char('x')) +
                          QStringLiteral("</TDadosGNRE>"));
    // The text has 310 * 1024 = 317440 one-byte characters plus its tags, against a limit of 300 *
    // 1024 = 307200.
    EXPECT_THROW(gnre.WebServices().Envia(), fiscal::EFscException);
    // Covers all three refusals: not one of them reached the portal.
    EXPECT_TRUE(portal.requests().empty());
}

TEST_F(PortalGNRE, LayoutVersion100SendsNoVersionOnTheBatch)
{
    gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve100;
    // A refusal is enough here, since the test looks at the request; it also ends the sending
    // after one call.
    portal.script(kRecepcao, {golden("portal_101_recusa")});
    umaGuia();
    EXPECT_THROW(gnre.Enviar(false), fiscal::EFscException);
    const auto pedidos = portal.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // In layout 1.00 neither the batch nor the guide element carries a versao attribute; the
    // version travels in the SOAP header alone.
    EXPECT_TRUE(
        pedidos[0].body.contains("<TLote_GNRE xmlns=\"http://www.gnre.pe.gov.br\"><guias><TDadosGNRE>"));
    EXPECT_EQ(pedidos[0].versaoDados, QStringLiteral("1.00"));
}

TEST_F(PortalGNRE, StateConfigurationForRevenue100056)
{
    portal.script(kConfigUF, {golden("portal_450_config_uf")});
    TGNREConsultaUF &c = gnre.WebServices().ConsultaUF;
    // The state and the revenue asked about are set on the query object; the component's own state
    // remains SP.
    c.Uf = QStringLiteral("MG");
    c.receita = 100056;
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(c.codigo, 450);
    EXPECT_EQ(c.exigeReceita, QStringLiteral("S"));
    EXPECT_EQ(c.exigeDetalhamentoReceita, QStringLiteral("S"));
    ASSERT_EQ(c.GNRERetorno().InfReceita.retReceita.Count(), 1);
    // The answer nests its lists: one revenue, which holds two details.
    EXPECT_EQ(c.GNRERetorno().InfReceita.retReceita[0].retDetalhamentoReceita.Count(), 2);
    const auto pedidos = portal.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // Compared character by character, including the two spaces before courier and the one before
    // the closing bracket, so tidying up the generated text breaks this test.
    EXPECT_TRUE(pedidos[0].body.contains("<receita  courier=\"N\" >100056</receita>"))
        << pedidos[0].body.toStdString();
    EXPECT_TRUE(pedidos[0].schemaValid) << pedidos[0].schemaMessage.toStdString();
}

TEST_F(PortalGNRE, ReceiptQueryRaisesUnlessProcessed)
{
    portal.script(kResultado, {golden("portal_401")});
    // A 401 means the batch is still being processed. This query reports it as an exception, so
    // true can be read as finished.
    EXPECT_THROW(gnre.ConsultarResultadoLote(QStringLiteral("2600012345")), fiscal::EFscException);
    portal.script(kResultado, {golden("portal_402_v200", "resultado.xml")});
    EXPECT_TRUE(gnre.ConsultarResultadoLote(QStringLiteral("2600012345")));
    // This query keeps its answer in Recibo, apart from the Retorno used by Enviar.
    EXPECT_EQ(gnre.WebServices().Recibo.codigo, 402);
}

TEST_F(PortalGNRE, GenericSenderSendsTheCallersMessage)
{
    portal.script(kRecepcao, {golden("portal_101_recusa")});
    TGNREEnvioWebService envio(gnre);
    // Address, SOAP action and message all come from the caller, not from the service table.
    envio.URLEnvio = portal.url(kRecepcao);
    envio.SoapActionEnvio = QStringLiteral("http://www.gnre.pe.gov.br/webservice/GnreLoteRecepcao");
    envio.XMLEnvio = QStringLiteral(
        "<TLote_GNRE versao=\"2.00\" xmlns=\"http://www.gnre.pe.gov.br\"><guias/></TLote_GNRE>");
    // True although the portal refused the batch: this sender does not judge the answer, so the
    // caller has to read RetWS.
    EXPECT_TRUE(envio.Executar());
    EXPECT_EQ(envio.Versao(), QStringLiteral("2.00"));
    EXPECT_TRUE(envio.RetWS.contains(QLatin1String("Lote recusado")));
    const auto pedidos = portal.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].versaoDados, QStringLiteral("2.00"));
    EXPECT_EQ(pedidos[0].soapAction, "\"http://www.gnre.pe.gov.br/webservice/GnreLoteRecepcao\"");
}

TEST_F(PortalGNRE, PreparingRefusesAGuideOfAnotherCompanysCertificate)
{
    Guia &g = umaGuia();
    // A number with correct check digits, so the refusal can come only from the comparison with
    // the certificate.
    g.GNRE().c03_idContribuinteEmitente = QStringLiteral("11444777000161");
    try {
        g.Assinar();
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    }
    // The first eight digits match the certificate's, and the check digits are 99 instead of 81,
    // so the error is about the number itself.
    g.GNRE().c03_idContribuinteEmitente = QStringLiteral("11222333000199"); // invalid check digits
    try {
        g.Assinar();
        FAIL() << "no exception";
    } catch (const fiscal::EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro CNPJ Documento: CNPJ 11222333000199 inválido."));
    }
    g.GNRE().c03_idContribuinteEmitente = kCNPJ;
    // The same guide passes once the number is right: earlier refusals leave nothing behind that
    // blocks it.
    EXPECT_NO_THROW(g.Assinar());
}

// Counts print requests and ignores which guides they were for.
class Impressora : public TFscGNREGuiaClass
{
public:
    void ImprimirGuia(const TGNRERetorno *) override { ++impressoes; }
    void ImprimirGuiaPDF(const TGNRERetorno *) override {}
    QString PathPDF() const override { return {}; }
    int impressoes = 0;
};

TEST_F(PortalGNRE, SendingPrintsOnlyWhenAskedAndThereAreReturnedGuides)
{
    Impressora impressora;
    gnre.SetGNREGuia(&impressora);
    umaGuia();
    portal.script(kRecepcao, {golden("portal_100_recepcao")});
    portal.script(kResultado, {golden("portal_402_v200", "resultado.xml")});
    EXPECT_TRUE(gnre.Enviar(false));
    // Sending does not fill GuiasRetorno. The caller loads the answer into it, as done below, and
    // only then is there something to print.
    EXPECT_TRUE(gnre.Enviar(true)) << "GuiasRetorno is empty: nothing to print, no error";
    EXPECT_EQ(impressora.impressoes, 0);
    gnre.GuiasRetorno().LoadFromString(gnre.WebServices().Retorno.RetWS);
    EXPECT_TRUE(gnre.Enviar(true));
    // One print for three sends: the first did not ask for it and the second had no guides.
    EXPECT_EQ(impressora.impressoes, 1);
}

TEST_F(PortalGNRE, Layout100ProcessedGuideLineSavedAsText)
{
    gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve100;
    gnre.Configuracoes().Arquivos.SalvarTXT = true;
    gnre.Configuracoes().Arquivos.PathArqTXT = dir.filePath(QStringLiteral("txt"));
    // The layout 1.00 result is a line of fixed-width fields, 1224 characters long, so it starts
    // as blanks and the fields are written over them.
    QString linhaGuia(1224, QLatin1Char(' '));
    // Positions count from 1, as pos - 1 shows. As many characters are replaced as are written, so
    // the line keeps its length and later fields do not shift.
    const auto poe = [&linhaGuia](int pos, const QString &v) { linhaGuia.replace(pos - 1, v.size(), v); };
    poe(1, QStringLiteral("10001"));
    poe(6, QStringLiteral("0"));
    poe(9, QStringLiteral("100102"));
    poe(15, QStringLiteral("2"));
    poe(223, QStringLiteral("1"));
    poe(916, QStringLiteral("001"));
    // Fifteen digits, the last two being cents: 10200 reads as 102.00, the principal checked at
    // the end.
    poe(919, QStringLiteral("000000000010200"));
    // This field also gives the saved text file its name.
    poe(979, QStringLiteral("858200000010200000000000000000000000000000000001"));
    poe(1071, QStringLiteral("1"));
    poe(1098, QStringLiteral("0"));
    const QString resposta =
        QStringLiteral(
            "<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2</ns1:ambiente>"
            "<ns1:situacaoProcess><ns1:codigo>402</ns1:codigo><ns1:descricao>Lote processado"
            "</ns1:descricao></ns1:situacaoProcess><ns1:resultado>") +
        linhaGuia + QStringLiteral("</ns1:resultado></ns1:TResultLote_GNRE>");
    portal.script(kRecepcao, {golden("portal_100_recepcao")});
    portal.script(kResultado, {GnreAnswer{resposta}});
    umaGuia();
    EXPECT_TRUE(gnre.Enviar(false));
    const QString arquivo =
        dir.filePath(QStringLiteral("txt/858200000010200000000000000000000000000000000001-guia.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    // The whole line is saved unchanged, trailing blanks included, since a reader finds fields by
    // position.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), linhaGuia);
    EXPECT_EQ(gnre.WebServices().Retorno.GNRERetorno().resGuia[0].ValorPrincipal, Currency(102));
}

} // namespace
} // namespace tavil::testes::gnre
