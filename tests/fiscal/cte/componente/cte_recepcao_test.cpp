// The CT-e reception against the tax-authority stand-in over mutual TLS: the synchronous 4.00 sending of
// a road CT-e, a CT-e OS and a GTV-e (the body inflated and checked against the model's schema, the
// document made an authorised file that still verifies), the digest check, the document counts, the
// environment check, transport failures, and the 3.00 batch with its receipt queries.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "certificado_teste.h"
#include "cte_componente_apoio.h"
#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_recepcao.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/xml_texto.h"
#include "platform/xml/schema_validator.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;
using tavil::test::SefazAnswer;
using tavil::test::sefaz::CteRecepcaoScript;

namespace {

// Opens the PFX file that SetUp writes; the same value goes to writePfx and to the component's
// configuration, so the two must stay equal.
const QString kSenha = QStringLiteral("senha-de-teste");
const QString kCNPJEmitente = QStringLiteral("11222333000181");

class CTeRecepcao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        sefaz.cteSchemas(pastaSchemasCTe());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        // The authority's certificate is kept as PEM because verifica passes it to xmlsec1 as the
        // trust anchor for the signing certificate.
        pem = dir.filePath(QStringLiteral("ca.pem"));
        ASSERT_TRUE(tavil::test::TestPki::writeFile(pki.authority().certificatePEM, pem));
        // Starts in version 4.00; the batch tests switch to 3.00 after this has run.
        configuraParaStandIn(cte, TVersaoCTe::ve400, dir.filePath(QStringLiteral("LogCTe")), pfx, kSenha,
                             sefaz.caFile());
        cte.Configuracoes().Arquivos.AdicionarLiteral = true;
        // Only test-environment sections (suffix _H) for SP are given, one for each model. The
        // five addresses go into a single arg call, which replaces the markers in one pass, so a
        // percent sign inside an address cannot be taken for a later marker.
        usaTabela(
            cte, dir.path(),
            QStringLiteral("[CTe_SP_H]\nURL-QRCode=https://qr.example.invalid/cte/"
                           "qrCode\nCTeRecepcaoSinc_4.00=%1\nCTeRecepcao_3.00=%2\nCTeRetRecepcao_3.00=%3\n"
                           "[CTeOS_SP_H]\nCTeRecepcaoOS_4.00=%4\n[GTVe_SP_H]\nCTeRecepcaoGTVe_4.00=%5\n")
                .arg(sefaz.url(QStringLiteral("CTeRecepcaoSincV4")), sefaz.url(QStringLiteral("CteRecepcao")),
                     sefaz.url(QStringLiteral("CteRetRecepcao")),
                     sefaz.url(QStringLiteral("CTeRecepcaoOSV4")),
                     sefaz.url(QStringLiteral("CTeRecepcaoGTVeV4"))));
        // Takes the place of the real sleep between receipt queries: the milliseconds are recorded
        // and the test goes on at once. The tests then compare the recorded list with the waits
        // they expect.
        cte.WebServices().Retorno.Dormir = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // A document of the samples (its protocol taken off) in the component's list.
    Conhecimento &carrega(const QString &texto)
    {
        // Callers keep this reference while adding more documents (the batch test uses its first
        // one after adding the second), so the list must not move its items when it grows.
        Conhecimento &item = cte.Conhecimentos().Add();
        item.LerXML(cte_apoio::comCNPJValidos(texto));
        item.CTe().procCTe = TProcCTe{};
        return item;
    }
    Conhecimento &rodoviario() { return carrega(cte_docs::RodoviarioEmCteProc()); }

    // The schema name is appended straight to the folder, so pastaSchemasCTe must end with a
    // separator. The reason for a failure comes back in mensagem.
    static bool valido(const QString &xml, const char *schema, QString &mensagem)
    {
        return platform::ValidaSchemaXml(xml, pastaSchemasCTe() + QString::fromLatin1(schema), mensagem);
    }

    // The file written for a document verifies with xmlsec1.
    bool verifica(const QString &xml)
    {
        // The verifier works on a file, so the text is written out first. Each call reuses this
        // name, and Truncate keeps the tail of a longer earlier document from staying behind.
        const QString arquivo = dir.filePath(QStringLiteral("verifica.xml"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(xml.toUtf8());
        // Closing flushes the buffer; the external program would otherwise read an incomplete
        // file.
        f.close();
        QString saida;
        // The element name infCte is passed for all three models, the CT-e OS and the GTV-e
        // included.
        const bool ok = tavil::testes::VerificaAssinaturaXmlsec1(QFileInfo(arquivo).absoluteFilePath(), pem,
                                                                 QStringLiteral("infCte"), &saida);
        // Reported here because the tool's output is local to this method; the returned value lets
        // the caller's own expectation point to the failing test line.
        EXPECT_TRUE(ok) << saida.toStdString();
        return ok;
    }

    QTemporaryDir dir;
    // Members are initialised in declaration order: certificado is issued by pki and sefaz
    // receives pki, so pki must stay above both. The directory comes first and is thus removed
    // last, after the component that writes its logs there.
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(kCNPJEmitente);
    QString pem;
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
    std::vector<unsigned> esperas;
};

} // namespace

TEST_F(CTeRecepcao, SincronoRodoviarioInfladoValidoEAutorizadoVira_cteProcQueVerifica)
{
    Conhecimento &doc = rodoviario();
    // Signing is not asked for separately; the signature checked below must be in place by the
    // time Enviar has posted the document.
    ASSERT_TRUE(cte.Enviar(QStringLiteral("1")));

    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CTeRecepcaoSincV4"));
    EXPECT_EQ(r.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4/cteRecepcao\""));
    EXPECT_EQ(r.bodyElement, QStringLiteral("cteDadosMsg"));
    // The 4.00 message travels without a SOAP header and compressed; the 3.00 batch further down
    // expects the opposite on both points.
    EXPECT_FALSE(r.hasHeader);
    EXPECT_TRUE(r.compressed);
    EXPECT_EQ(r.messageRoot, QStringLiteral("CTe"));
    EXPECT_TRUE(r.schemaChecked);
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    EXPECT_TRUE(r.signed_);
    EXPECT_TRUE(r.signatureMessage.isEmpty()) << r.signatureMessage.toStdString();

    const TCTeRecepcao &env = cte.WebServices().Enviar;
    EXPECT_TRUE(env.Sincrono);
    EXPECT_EQ(env.cStat, 100);
    EXPECT_FALSE(env.Protocolo.isEmpty());
    EXPECT_TRUE(env.MsgUnZip.startsWith(QStringLiteral("<CTe ")));
    // gzip header: modification time 0, operating-system byte 255.
    const QByteArray gz = QByteArray::fromBase64(
        r.body.mid(r.body.indexOf(">", r.body.indexOf("<cteDadosMsg")) + 1).split('<').front());
    // The text between the end of the cteDadosMsg start tag and the next "<" is the base64
    // content. A gzip header takes 10 bytes, so this guard must come before the reads at offsets 4
    // to 7 and 9.
    ASSERT_GT(gz.size(), 10);
    EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0'));
    // The cast matters: where char is signed, the byte 0xFF reads as -1 and would not compare
    // equal to 255.
    EXPECT_EQ(uchar(gz.at(9)), 0xFFu);

    // The protocol has to reach the document itself as well as the sending service.
    EXPECT_EQ(doc.CTe().procCTe.nProt, env.Protocolo);
    EXPECT_TRUE(doc.Confirmado());
    ASSERT_TRUE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")));
    QString mensagem;
    EXPECT_TRUE(valido(doc.XMLOriginal(), "procCTe_v4.00.xsd", mensagem)) << mensagem.toStdString();
    // Wrapping the signed document in cteProc must leave the content of infCte as it was signed,
    // or the digest no longer matches.
    EXPECT_TRUE(verifica(doc.XMLOriginal()));
    const QString arquivo = doc.CalcularNomeArquivoCompleto();
    // The file on disk and the text in memory must be the same, since either may be used later as
    // the authorised document.
    EXPECT_EQ(leArquivo(arquivo), doc.XMLOriginal());
    // Request and answer under the batch number: env-lot and pro-lot.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("LogCTe/1-env-lot.xml"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("LogCTe/1-pro-lot.xml"))));
}

TEST_F(CTeRecepcao, DigestDiferenteRecusadoSemTocarODocumento)
{
    Conhecimento &doc = rodoviario();
    CteRecepcaoScript s;
    s.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    sefaz.cteReception(s);
    // erroDe gives the text of the error raised by the call, and an empty text when there is none.
    const QString erro = erroDe([&] { cte.Enviar(1); });
    EXPECT_TRUE(erro.contains(QStringLiteral("DigestValue do documento ") + cte_docs::kChaveRodo +
                              QStringLiteral(" não confere.")))
        << erro.toStdString();
    // The comparison has to come before the protocol is attached; otherwise a document would be
    // marked authorised on an answer meant for other content.
    EXPECT_FALSE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")));
    EXPECT_FALSE(doc.Confirmado());
}

TEST_F(CTeRecepcao, DigestQueSoDifereNasMaiusculasTambemERecusado)
{
    Conhecimento &doc = rodoviario();
    // Signed ahead of the sending because the real digest must be known to build the altered one.
    cte.Conhecimentos().Assinar();
    const QString proprio = doc.CTe().signature.DigestValue;
    QString trocado;
    // Swaps the case of letters and leaves digits and signs alone, so "aB3=" would become "Ab3=".
    // Base64 is case-sensitive, so the result stands for other bytes.
    for (const QChar c : proprio)
        trocado += c.isUpper() ? c.toLower() : c.toUpper();
    ASSERT_NE(trocado, proprio);
    // Together with the check above, this proves the two texts differ in case alone: a comparison
    // that ignores case would accept the answer and the test would then fail.
    ASSERT_EQ(trocado.toUpper(), proprio.toUpper());
    CteRecepcaoScript s;
    s.digVal = trocado;
    sefaz.cteReception(s);
    const QString erro = erroDe([&] { cte.Enviar(1); });
    EXPECT_TRUE(erro.contains(QStringLiteral("DigestValue do documento ") + cte_docs::kChaveRodo +
                              QStringLiteral(" não confere.")))
        << erro.toStdString();
    EXPECT_FALSE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")));
    EXPECT_FALSE(doc.Confirmado());
}

TEST_F(CTeRecepcao, CTeOSPorEnviaOSEGTVeSincronos)
{
    // One row for each model: what to load, then the service, action suffix and root expected in
    // the request, and the wrapper and schema expected in the result.
    struct Caso
    {
        const char *nome;
        TModeloCTe modelo;
        QString texto;
        const char *servico;
        const char *acao;
        const char *raiz;
        const char *proc;
        const char *schemaProc;
    };
    const Caso casos[] = {
        {"CT-e OS", TModeloCTe::moCTeOS, cte_docs::CTeOSPassageiros(), "CTeRecepcaoOSV4", "/cteRecepcaoOS",
         "CTeOS", "<cteOSProc", "procCTeOS_v4.00.xsd"},
        {"GTV-e", TModeloCTe::moGTVe, cte_docs::GTVe(), "CTeRecepcaoGTVeV4", "/cteRecepcaoGTVe", "GTVe",
         "<GTVeProc", "procGTVe_v4.00.xsd"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The synchronous service takes a single document, so the one from the previous round must
        // go before the next is loaded.
        cte.Conhecimentos().Clear();
        cte.Configuracoes().GeralCTe.SetModeloDF(c.modelo);
        Conhecimento &doc = carrega(c.texto);
        const size_t antes = sefaz.requests().size();
        ASSERT_TRUE(cte.Enviar(QStringLiteral("7")));
        const auto reqs = sefaz.requests();
        ASSERT_EQ(reqs.size(), antes + 1);
        const auto &r = reqs.back();
        EXPECT_EQ(r.service, QString::fromLatin1(c.servico));
        // The closing quote is part of the header value, so it is included to pin the end of the
        // action name.
        EXPECT_TRUE(r.soapAction.endsWith(QByteArray(c.acao) + '"')) << r.soapAction.toStdString();
        EXPECT_FALSE(r.hasHeader);
        EXPECT_TRUE(r.compressed);
        EXPECT_EQ(r.messageRoot, QString::fromLatin1(c.raiz));
        EXPECT_TRUE(r.schemaChecked);
        EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
        EXPECT_TRUE(doc.Confirmado());
        ASSERT_TRUE(doc.XMLOriginal().contains(QLatin1String(c.proc)))
            << doc.XMLOriginal().left(300).toStdString();
        QString mensagem;
        EXPECT_TRUE(valido(doc.XMLOriginal(), c.schemaProc, mensagem)) << mensagem.toStdString();
        EXPECT_TRUE(verifica(doc.XMLOriginal()));
    }
}

TEST_F(CTeRecepcao, QuantidadesAmbienteEFalhasDeTransporte)
{
    // Nothing loaded, two synchronous, 51 in a batch: refused before anything is sent.
    EXPECT_EQ(erroDe([&] { cte.Enviar(1); }), QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    // Blank documents are enough here, because the count is checked before their content matters.
    cte.Conhecimentos().Add();
    cte.Conhecimentos().Add();
    // The third argument asks for synchronous sending, which lowers the limit to 1; the call
    // further down omits it and meets the limit of 50.
    EXPECT_EQ(erroDe([&] { cte.Enviar(1, false, true); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"));
    // Starts at 2 for the two already added: 49 more make 51, one above the limit.
    for (int i = 2; i < 51; ++i)
        cte.Conhecimentos().Add();
    EXPECT_EQ(erroDe([&] { cte.Enviar(1); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51"));
    EXPECT_TRUE(sefaz.requests().empty());

    // A document of the other environment.
    cte.Conhecimentos().Clear();
    Conhecimento &doc = rodoviario();
    doc.CTe().ide.tpAmb = TfscTipoAmbiente::taProducao;
    EXPECT_EQ(erroDe([&] { cte.WebServices().Envia(1); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));
    EXPECT_TRUE(sefaz.requests().empty());
    // Must be put back, or the sendings below would stop at the environment check and the scripted
    // transport failures would not be reached.
    doc.CTe().ide.tpAmb = TfscTipoAmbiente::taHomologacao;

    // A dropped connection, a time-out and an unreadable answer fail clearly; the document stays as it was.
    cte.Configuracoes().WebServices.TimeOut = 500;
    SefazAnswer caiu;
    caiu.kind = SefazAnswer::Kind::Dropped;
    SefazAnswer demora;
    // Four times the 500 ms time-out set above, so the client gives up well before the answer
    // arrives.
    demora.delayMs = 2000;
    SefazAnswer lixo;
    lixo.kind = SefazAnswer::Kind::Malformed;
    // One scripted answer for each of the three sendings in the loop, used in this order.
    sefaz.script(QStringLiteral("CTeRecepcaoSincV4"), {caiu, demora, lixo});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString erro = erroDe([&] { cte.Enviar(1); });
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_FALSE(doc.Confirmado());
        EXPECT_FALSE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")));
    }
    // A refusal without protocol: the root's code and reason.
    sefaz.script(QStringLiteral("CTeRecepcaoSincV4"), {SefazAnswer{}});
    CteRecepcaoScript recusa;
    recusa.recusa = 204;
    sefaz.cteReception(recusa);
    EXPECT_EQ(erroDe([&] { cte.Enviar(1); }), QStringLiteral("Rejeição: Duplicidade de CT-e"));
    // The code stays readable in the service after the error is raised, so a caller can tell the
    // refusal apart without parsing its text.
    EXPECT_EQ(cte.WebServices().Enviar.cStat, 204);
    EXPECT_FALSE(doc.Confirmado());
}

TEST_F(CTeRecepcao, Lote300ComReciboEmProcessamentoDepoisProtocolos100E204)
{
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve300;
    cte.Configuracoes().WebServices.AguardarConsultaRet = 200;
    cte.Configuracoes().WebServices.IntervaloTentativas = 0;
    // Above the three queries this script needs, so the attempts do not run out first.
    cte.Configuracoes().WebServices.Tentativas = 5;
    Conhecimento &primeiro = rodoviario();
    // A second CT-e: another number, so another key once signed.
    Conhecimento &segundo = rodoviario();
    segundo.CTe().ide.nCT = 120;
    cte.Conhecimentos().Assinar();
    // The per-key answer set below relies on this: with equal keys both documents would get code
    // 204.
    ASSERT_NE(segundo.NumID(), primeiro.NumID());
    CteRecepcaoScript s;
    // Two "in process" answers and then the result make three queries; with the sending itself,
    // four requests.
    s.emProcessamento = 2;
    s.cStatPorChave[segundo.NumID()] = 204;
    sefaz.cteReception(s);

    // Succeeds although one of the two documents is refused; the refusal shows up in that document
    // and in Msg.
    ASSERT_TRUE(cte.Enviar(QStringLiteral("42")));
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].service, QStringLiteral("CteRecepcao"));
    EXPECT_EQ(reqs[0].messageRoot, QStringLiteral("enviCTe"));
    EXPECT_TRUE(reqs[0].hasHeader);
    EXPECT_EQ(reqs[0].headerCUF, QStringLiteral("35"));
    EXPECT_FALSE(reqs[0].compressed);
    EXPECT_TRUE(reqs[0].message.contains("<idLote>42</idLote><CTe "));
    EXPECT_EQ(reqs[0].soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CteRecepcao/cteRecepcaoLote\""));
    for (size_t i = 1; i < reqs.size(); ++i) {
        EXPECT_EQ(reqs[i].service, QStringLiteral("CteRetRecepcao"));
        EXPECT_EQ(reqs[i].messageRoot, QStringLiteral("consReciCTe"));
    }
    EXPECT_EQ(sefaz.cteReceived().size(), 2u);
    // The first wait, then two of one second for an interval of 0.
    EXPECT_EQ(esperas, (std::vector<unsigned>{200, 1000, 1000}));

    const TCTeRetRecepcao &ret = cte.WebServices().Retorno;
    EXPECT_EQ(ret.Recibo(), cte.WebServices().Enviar.Recibo());
    // The key kept is that of the confirmed document, not of the last one in the batch.
    EXPECT_EQ(ret.ChaveCTe, primeiro.NumID());
    EXPECT_EQ(ret.cStat, 100);
    EXPECT_TRUE(primeiro.Confirmado());
    EXPECT_TRUE(primeiro.XMLOriginal().contains(QStringLiteral("<cteProc")));
    EXPECT_TRUE(verifica(primeiro.XMLOriginal()));
    EXPECT_FALSE(segundo.Confirmado());
    EXPECT_EQ(segundo.cStat(), 204);
    EXPECT_FALSE(segundo.XMLOriginal().contains(QStringLiteral("<cteProc")));
    // Each line is built as number, code and reason; 120 is the nCT given to the second document
    // above.
    EXPECT_EQ(ret.Msg, QStringLiteral(
                           "Conhecimento(s) não confirmados:\r\n120->204-Rejeição: Duplicidade de CT-e\r\n"));
    // The receipt asked once more, alone: the protocols stay in its answer, the documents untouched.
    TCTeRecibo &recibo = cte.WebServices().Recibo;
    recibo.Recibo = ret.Recibo();
    EXPECT_TRUE(recibo.Executar());
    EXPECT_EQ(recibo.CTeRetorno().ProtDFe.size(), 2u);
    EXPECT_EQ(segundo.cStat(), 204);
    EXPECT_EQ(cte.Status(), TStatusFscCTe::stCTeIdle);
}

TEST_F(CTeRecepcao, TentativasZeroPerguntaUmaVezEFalhaComOMotivo)
{
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve300;
    // Zero attempts still means one query after the sending.
    cte.Configuracoes().WebServices.Tentativas = 0;
    rodoviario();
    CteRecepcaoScript s;
    // More than the single query allowed, so the batch remains in process when the component gives
    // up.
    s.emProcessamento = 10;
    sefaz.cteReception(s);
    EXPECT_EQ(erroDe([&] { cte.Enviar(1); }), QStringLiteral("Lote em processamento"));
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].service, QStringLiteral("CteRetRecepcao"));
    // The wait before the first query is made; none follows, since no further query comes.
    EXPECT_EQ(esperas.size(), 1u);
    // A failed sending must also bring the component back to idle.
    EXPECT_EQ(cte.Status(), TStatusFscCTe::stCTeIdle);
}
