// The CT-e protocol query against the tax-authority stand-in over mutual TLS: the request, the loaded
// document made an authorised file, the digest check, cancellations, the events of the answer, and the
// cancellation event that looks its protocol up.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "certificado_teste.h"
#include "cte_componente_apoio.h"
#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_consulta.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_texto.h"
#include "platform/xml/schema_validator.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;
using tavil::test::SefazAnswer;
using tavil::test::sefaz::CteSituacao;

namespace {

const QString kSenha = QStringLiteral("senha-de-teste");
// The client certificate is issued for this CNPJ and the events name it as their author, so signer
// and author agree.
const QString kCNPJEmitente = QStringLiteral("11222333000181");
const QString kJustificativa = QStringLiteral("Erro na emissão do conhecimento");

class CTeConsulta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        sefaz.cteSchemas(pastaSchemasCTe());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        // The authority's certificate is kept as a file because the signature checks on saved
        // documents take a path to it.
        pem = dir.filePath(QStringLiteral("ca.pem"));
        ASSERT_TRUE(tavil::test::TestPki::writeFile(pki.authority().certificatePEM, pem));
        TConfiguracoesCTe &c = cte.Configuracoes();
        c.SetUF(QStringLiteral("SP"));
        c.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        c.GeralCTe.VersaoDF = TVersaoCTe::ve400;
        c.Dados.Arquivos.PathSchemas = pastaSchemasCTe();
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("LogCTe/CTe"));
        // Events get a root of their own, apart from PathSalvar, so a test can delete the event
        // folder without touching the other files.
        c.Arquivos.PathEvento = dir.filePath(QStringLiteral("LegCTe"));
        c.Dados.Arquivos.Salvar = true;
        c.Arquivos.AdicionarLiteral = true;
        c.Dados.Certificados.ArquivoPFX = pfx;
        c.Dados.Certificados.Senha = kSenha;
        c.WebServices.ArquivoCAs = sefaz.caFile();
        c.WebServices.TimeOut = 3000;
        // MT has a query address of its own but no event address. The QR code address is a
        // placeholder; the QR code test switches to another table before it uses one.
        usaTabela(cte, dir.path(),
                  QStringLiteral("[CTe_SP_H]\nCTeConsultaProtocolo_4.00=%1\nRecepcaoEvento_4.00=%2\n"
                                 "URL-QRCode=https://qr.example.invalid/cte/qrCode\n"
                                 "[CTe_MT_H]\nCTeConsultaProtocolo_4.00=%3\n")
                      .arg(sefaz.url(QStringLiteral("CTeConsultaV4")),
                           sefaz.url(QStringLiteral("CTeRecepcaoEventoV4")),
                           sefaz.url(QStringLiteral("MT/CTeConsultaV4"))));
    }

    TCTeConsulta &consulta() { return cte.WebServices().Consulta; }

    // The road CT-e of the samples, signed with the store's certificate, in the component's list.
    Conhecimento &rodoviarioAssinado()
    {
        // The reference points at the item inside the component's list, so what a query does to
        // the document shows through it.
        Conhecimento &item = cte.Conhecimentos().Add();
        item.LerXML(cte_apoio::comCNPJValidos(cte_docs::RodoviarioEmCteProc()));
        // The sample is read from a cteProc and would bring its protocol along. Emptying it lets a
        // test attribute any protocol found later to the query.
        item.CTe().procCTe = TProcCTe{};
        item.Assinar();
        return item;
    }

    // A registered service-disagreement event of that key, as the stand-in answered it (procEventoCTe).
    QString eventoRegistrado(const QString &chave)
    {
        TFscCTe outro;
        outro.Configuracoes().Assign(cte.Configuracoes());
        outro.Config().Arquivos.IniServicos = cte.Config().Arquivos.IniServicos;
        outro.CarregarParamsServicos(false);
        // This has to follow Assign, since the fixture's configuration has saving on. With it off,
        // an event file found later comes from the query under test and not from this
        // registration.
        outro.Configuracoes().Dados.Arquivos.Salvar = false;
        TInfEvento &ev = outro.EventoCTe().New().InfEvento;
        ev.chCTe = chave;
        ev.CNPJ = kCNPJEmitente;
        ev.dhEvento = platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
        ev.tpEvento = TfscTpEvento::tePrestDesacordo;
        ev.detEvento.xOBS = QStringLiteral("Prestação do Serviço em Desacordo");
        EXPECT_TRUE(outro.EnviarEvento(1));
        return RemoveDeclaracao(outro.EventoCTe().Evento.front().RetInfEvento.XML);
    }

    // The schema name is appended directly to the folder, so pastaSchemasCTe() must end with a
    // separator. The reason for a failed validation comes back through mensagem.
    static bool valido(const QString &xml, const char *schema, QString &mensagem)
    {
        return platform::ValidaSchemaXml(xml, pastaSchemasCTe() + QString::fromLatin1(schema), mensagem);
    }

    // Declaration order matters: certificado and sefaz are initialised from pki, so pki must stand
    // before them.
    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(kCNPJEmitente);
    QString pem;
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
};

} // namespace

TEST_F(CTeConsulta, ChaveGuardadaComoDigitosEInvalidaRecusadaAntesDaChamada)
{
    // Without the spaces, dots, slash and hyphen this leaves 44 digits, the length of an access
    // key.
    const QString pontuada = QStringLiteral("3524 0311.222.333/0001-81 5700 1000 0001 2310 0001 2340");
    consulta().setCTeChave(pontuada);
    EXPECT_EQ(consulta().CTeChave(), cte_docs::kChaveRodo);
    // Setting the same punctuated key over the one already held must give the same result.
    consulta().setCTeChave(pontuada);
    EXPECT_EQ(consulta().CTeChave(), cte_docs::kChaveRodo);

    struct Caso
    {
        const char *chave;
    };
    const Caso casos[] = {{"35240311222333000181570010000001231000012341"}, // check digit
                          {"3524031122233300018157001000000123100001234"},  // 43 digits
                          {"abc"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        // The message quotes the key as it was given, even when it has no digits at all, as with
        // abc.
        EXPECT_EQ(erroDe([&] { cte.Consultar(chave); }),
                  QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
        // A refused key must not replace the valid one set earlier.
        EXPECT_EQ(consulta().CTeChave(), cte_docs::kChaveRodo);
    }
    EXPECT_TRUE(sefaz.requests().empty());
    // The query object still holds a valid key, but the call without arguments works from the
    // loaded documents, and none is loaded.
    EXPECT_EQ(erroDe([&] { cte.Consultar(); }), QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"));
}

TEST_F(CTeConsulta, Autorizado100FazDoDocumentoUmCteProcQueVerifica)
{
    Conhecimento &doc = rodoviarioAssinado();
    const QString chave = doc.NumID();
    CteSituacao s;
    s.nProt = QStringLiteral("135240000012345");
    // The digest compared without case.
    s.digVal = doc.CTe().signature.DigestValue.toLower();
    sefaz.cteSituation(chave, s);
    ASSERT_TRUE(cte.Consultar());

    // This is a copy of the recorded requests, taken after the call.
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CTeConsultaV4"));
    EXPECT_EQ(r.messageRoot, QStringLiteral("consSitCTe"));
    EXPECT_EQ(r.bodyElement, QStringLiteral("cteDadosMsg"));
    EXPECT_FALSE(r.hasHeader);
    // Whether a check ran is asserted apart from its result, so a request that was never compared
    // with a schema cannot pass as valid.
    EXPECT_TRUE(r.schemaChecked);
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    EXPECT_EQ(r.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4/cteConsultaCT\""));
    EXPECT_TRUE(r.message.contains("<xServ>CONSULTAR</xServ><chCTe>" + chave.toLatin1() + "</chCTe>"));

    EXPECT_EQ(consulta().cStat, 100);
    EXPECT_EQ(consulta().Protocolo, s.nProt);
    // The protocol keeps the digest as the authority sent it, in lower case, and is not rewritten
    // to match the document.
    EXPECT_EQ(consulta().protCTe().digVal, s.digVal);
    // The protocol has to reach the loaded document as well as the query object. It is what makes
    // the document count as processed and turns its XML into a cteProc.
    EXPECT_EQ(doc.CTe().procCTe.nProt, s.nProt);
    EXPECT_EQ(doc.CTe().procCTe.cStat, 100);
    EXPECT_TRUE(doc.Processado());
    EXPECT_TRUE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")))
        << doc.XMLOriginal().left(200).toStdString();
    QString mensagem;
    EXPECT_TRUE(valido(doc.XMLOriginal(), "procCTe_v4.00.xsd", mensagem)) << mensagem.toStdString();
    const QString arquivo =
        cte.Configuracoes().GetPathCTe() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml");
    ASSERT_TRUE(QFile::exists(arquivo));
    // The file and the XML held in memory must be identical, so that later work on either one
    // gives the same result.
    EXPECT_EQ(leArquivo(arquivo), doc.XMLOriginal());
    QString saida;
    // The signature refers to infCte, so wrapping the CT-e in a cteProc must leave that element as
    // it was signed. An external tool checks the saved file, independently of the component's own
    // code.
    EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(QFileInfo(arquivo).absoluteFilePath(), pem,
                                                         QStringLiteral("infCte"), &saida))
        << saida.toStdString();
    // The request and answer files are named by the key.
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("LogCTe/CTe/") + chave + QStringLiteral("-ped-sit.xml"))));
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("LogCTe/CTe/") + chave + QStringLiteral("-sit.xml"))));
}

TEST_F(CTeConsulta, ArquivoDeOrigemRegravadoEDocumentoGuardadoNaPastaDoCTe)
{
    Conhecimento &doc = rodoviarioAssinado();
    const QString chave = doc.NumID();
    // The document as it came from a file of its own, outside the CT-e folder.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Recebidos"))));
    const QString recebido = dir.filePath(QStringLiteral("Recebidos/conhecimento.xml"));
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc.XMLOriginal().toUtf8());
    f.close();
    // This names the file the document came from. The query is then expected to rewrite it with
    // the authorised XML, besides storing a copy in the CT-e folder.
    doc.setNomeArq(recebido);
    CteSituacao s;
    s.nProt = QStringLiteral("135240000012345");
    s.digVal = doc.CTe().signature.DigestValue;
    sefaz.cteSituation(chave, s);
    ASSERT_TRUE(cte.Consultar());
    ASSERT_TRUE(doc.XMLOriginal().contains(QStringLiteral("<cteProc")));
    EXPECT_EQ(leArquivo(recebido), doc.XMLOriginal());
    const QString naPasta =
        cte.Configuracoes().GetPathCTe() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml");
    EXPECT_EQ(leArquivo(naPasta), doc.XMLOriginal());

    // A file of origin that no longer exists is not made again.
    const QString apagado = dir.filePath(QStringLiteral("Recebidos/apagado.xml"));
    doc.setNomeArq(apagado);
    // The document already carries its protocol from the first query, and asking again must still
    // succeed and leave the copy in the CT-e folder matching it.
    ASSERT_TRUE(cte.Consultar());
    EXPECT_FALSE(QFile::exists(apagado));
    EXPECT_EQ(leArquivo(naPasta), doc.XMLOriginal());
}

TEST_F(CTeConsulta, DigestDiferenteNaoTocaODocumento)
{
    Conhecimento &doc = rodoviarioAssinado();
    const QString antes = doc.XMLOriginal();
    CteSituacao s;
    // This value differs from the document's real digest, so the answer speaks of the right key
    // but of other content.
    s.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    sefaz.cteSituation(doc.NumID(), s);
    const QString erro = erroDe([&] { cte.Consultar(); });
    // The mismatch is raised as an error that names the document's key, not reported as a false
    // result.
    EXPECT_TRUE(erro.contains(QStringLiteral("DigestValue do documento ") + doc.NumID() +
                              QStringLiteral(" não confere.")))
        << erro.toStdString();
    // The helper had emptied the protocol, so finding it still empty shows that nothing from the
    // answer was applied before the digest check failed.
    EXPECT_TRUE(doc.CTe().procCTe.nProt.isEmpty());
    EXPECT_EQ(doc.XMLOriginal(), antes);
}

TEST_F(CTeConsulta, CanceladoTomaOProtocoloDoCancelamento)
{
    const QString chave = cte_docs::kChaveRodo;
    CteSituacao s;
    // The answer carries two protocol numbers, the authorisation's and the cancellation's.
    // Protocolo takes the cancellation's, while protCTe keeps the authorisation's.
    s.cStat = 101;
    s.nProtCancelamento = QStringLiteral("135240000099999");
    sefaz.cteSituation(chave, s);
    ASSERT_TRUE(cte.Consultar(chave));
    EXPECT_EQ(consulta().cStat, 101);
    EXPECT_EQ(consulta().retCancCTe().cStat, 101);
    EXPECT_EQ(consulta().retCancCTe().chCTe, chave);
    EXPECT_EQ(consulta().Protocolo, s.nProtCancelamento);
    EXPECT_EQ(consulta().protCTe().nProt, s.nProt);
    // A query by key alone reads the situation without adding a document to the list.
    EXPECT_EQ(cte.Conhecimentos().Count(), 0);
}

TEST_F(CTeConsulta, ChaveDesconhecidaDaFalsoComOMotivo)
{
    ASSERT_TRUE(cte.Consultar(cte_docs::kChaveRodo));
    EXPECT_EQ(consulta().cStat, 217);
    EXPECT_EQ(consulta().Msg, QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ"));
    EXPECT_FALSE(consulta().Executar());
    // The state of the key picks the address: MT's own.
    const QString chaveMT = QStringLiteral("51") + cte_docs::kChaveRodo.mid(2, 41);
    int dv = 0;
    CalculaDigitoChave(chaveMT, dv);
    ASSERT_TRUE(cte.Consultar(chaveMT + QString::number(dv)));
    // The configuration still says SP, so the MT path can come only from the first two digits of
    // the key.
    EXPECT_EQ(sefaz.requests().back().path, QStringLiteral("/ws/MT/CTeConsultaV4"));
}

TEST_F(CTeConsulta, EventosSalvosComoProcEventoCTeComSalvarLigado)
{
    const QString chave = cte_docs::kChaveRodo;
    CteSituacao s;
    s.procEventoCTe = {eventoRegistrado(chave)};
    sefaz.cteSituation(chave, s);
    const size_t antes = sefaz.requests().size();
    ASSERT_TRUE(cte.Consultar(chave, true));
    ASSERT_EQ(sefaz.requests().size(), antes + 1);
    ASSERT_EQ(consulta().procEventoCTe().Count(), 1);
    // This refers to an item in the query's event list. After the second query below the list is
    // read afresh through Items instead of through this reference.
    const TRetEventoCTe &ev = consulta().procEventoCTe().Items(0).RetEventoCTe;
    EXPECT_EQ(ev.Evento.InfEvento.tpEvento, TfscTpEvento::tePrestDesacordo);
    ASSERT_FALSE(ev.retEvento.empty());
    EXPECT_EQ(ev.retEvento.front().RetInfEvento.cStat, 135);
    // With one event in the list the valid index is 0, and going past the end throws instead of
    // returning an empty event.
    EXPECT_THROW(consulta().procEventoCTe().Items(1), std::out_of_range);

    // The Id starts with the two letters ID, which the file name leaves out. The other 53
    // characters are the event type (6), the key (44) and the sequence number (3).
    const QString id = ev.Evento.InfEvento.Id.mid(2);
    ASSERT_EQ(id.size(), 53);
    const QString arquivo = dir.filePath(QStringLiteral("LegCTe/Evento/PrestDesacordo/") + id +
                                         QStringLiteral("-procEventoCTe.xml"));
    ASSERT_TRUE(QFile::exists(arquivo));
    QString mensagem;
    // The saved file has to be a complete procEventoCTe, valid against its schema and with the
    // event's signature still verifying.
    EXPECT_TRUE(valido(leArquivo(arquivo), "procEventoCTe_v4.00.xsd", mensagem)) << mensagem.toStdString();
    QString saida;
    EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(QFileInfo(arquivo).absoluteFilePath(), pem,
                                                         QStringLiteral("infEvento"), &saida))
        << saida.toStdString();

    // With the switch off the events are read and wrapped, and nothing is written.
    QDir(dir.filePath(QStringLiteral("LegCTe"))).removeRecursively();
    cte.Configuracoes().Dados.Arquivos.Salvar = false;
    ASSERT_TRUE(cte.Consultar(chave, true));
    ASSERT_EQ(consulta().procEventoCTe().Count(), 1);
    EXPECT_TRUE(
        consulta().procEventoCTe().Items(0).RetEventoCTe.XML.startsWith(QStringLiteral("<procEventoCTe")));
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(CTeConsulta, CancelamentoSemProtocoloConsultaOCTe)
{
    const QString chave = cte_docs::kChaveRodo;
    CteSituacao s;
    s.nProt = QStringLiteral("135240000054321");
    sefaz.cteSituation(chave, s);
    // The event is given no protocol number. EnviarEvento has to query the CT-e first and take
    // nProt from the answer, as the two requests checked below show.
    TInfEvento &ev = cte.EventoCTe().New().InfEvento;
    ev.chCTe = chave;
    ev.CNPJ = kCNPJEmitente;
    ev.dhEvento = platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
    ev.tpEvento = TfscTpEvento::teCancelamento;
    ev.detEvento.xJust = kJustificativa;
    ASSERT_TRUE(cte.EnviarEvento(1)) << cte.WebServices().EnvEvento.Msg.toStdString();

    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 2u);
    // The order is part of the check: the protocol must be known before the event is built and
    // signed.
    EXPECT_EQ(reqs[0].service, QStringLiteral("CTeConsultaV4"));
    EXPECT_EQ(reqs[1].service, QStringLiteral("CTeRecepcaoEventoV4"));
    EXPECT_TRUE(reqs[1].message.contains("<nProt>135240000054321</nProt>")) << reqs[1].message.toStdString();
    EXPECT_EQ(reqs[1].detailSchema, QStringLiteral("evCancCTe_v4.00.xsd"));
    EXPECT_TRUE(reqs[1].detailSchemaValid) << reqs[1].detailSchemaMessage.toStdString();
    // The number found is also written back to the caller's event, not just placed in the message.
    EXPECT_EQ(ev.detEvento.nProt, s.nProt);

    // A key the authority does not know: the query's reason, and no event goes out.
    const QString outra = QStringLiteral("35240311222333000181570010000001201000012208");
    cte.EventoCTe().Evento.front().InfEvento.chCTe = outra;
    // The earlier send had filled in nProt. It is emptied so that the new key needs a lookup
    // again.
    cte.EventoCTe().Evento.front().InfEvento.detEvento.nProt.clear();
    EXPECT_EQ(erroDe([&] { cte.EnviarEvento(2); }),
              QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ"));
    // Two requests came from the first send and one from this query, so a total of three means
    // that no event followed.
    EXPECT_EQ(sefaz.requests().size(), 3u);
}

TEST_F(CTeConsulta, CancelamentoDosDocumentosCarregados)
{
    // Cancelamento works on the loaded documents, so an empty list is refused with an error.
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(kJustificativa, 1); }),
              QStringLiteral("ERRO: Nenhum CT-e Informado!"));
    Conhecimento &doc = rodoviarioAssinado();
    const QString chave = doc.NumID();
    CteSituacao s;
    // The query inside Cancelamento compares digests for a loaded document, so the situation must
    // carry the real one or the cancellation would stop there.
    s.digVal = doc.CTe().signature.DigestValue;
    sefaz.cteSituation(chave, s);
    ASSERT_TRUE(cte.Cancelamento(kJustificativa, 7));
    auto reqs = sefaz.requests();
    // One query and one event are expected, with the query's protocol number placed in the event.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].detailSchema, QStringLiteral("evCancCTe_v4.00.xsd"));
    EXPECT_TRUE(reqs[1].detailSchemaValid) << reqs[1].detailSchemaMessage.toStdString();
    // The value 35 matches the first two digits of the document's key and the configured state,
    // SP.
    EXPECT_TRUE(reqs[1].message.contains("<cOrgao>35</cOrgao>"));
    EXPECT_TRUE(reqs[1].message.contains("<nProt>" + s.nProt.toLatin1() + "</nProt>"));
    EXPECT_TRUE(reqs[1].message.contains("<xJust>"));
    EXPECT_EQ(cte.WebServices().EnvEvento.cStat, 135);

    // The authority's refusal is raised with its reason; a transport failure keeps its own message.
    sefaz.script(
        QStringLiteral("CTeRecepcaoEventoV4"),
        {SefazAnswer{.cStat = 220, .xMotivo = QStringLiteral("Rejeição: Prazo de cancelamento superior")}});
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(kJustificativa, 8); }),
              QStringLiteral("Rejeição: Prazo de cancelamento superior"));
    // An HTTP 500 fault brings no cStat or reason from the authority. The message must not be
    // empty, nor the refusal left over from the previous call.
    sefaz.script(QStringLiteral("CTeRecepcaoEventoV4"),
                 {SefazAnswer{.kind = SefazAnswer::Kind::Http500Fault}});
    const QString erro = erroDe([&] { cte.Cancelamento(kJustificativa, 9); });
    EXPECT_FALSE(erro.trimmed().isEmpty());
    EXPECT_NE(erro, QStringLiteral("Rejeição: Prazo de cancelamento superior"));

    // A query that fails stops before any event.
    sefaz.cteSituation(chave, CteSituacao{.cStat = 217});
    const size_t antes = sefaz.requests().size();
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(kJustificativa, 10); }),
              QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ"));
    // The single added request is the query.
    EXPECT_EQ(sefaz.requests().size(), antes + 1);
}

TEST_F(CTeConsulta, EnderecoDoQRCodeDaTabelaEAssinaturaEmFSDA)
{
    // The fixture's table holds a placeholder QR code address, so the built-in table takes its
    // place here.
    usaTabelaEmbutida(cte, dir.path());
    const QString chave = cte_docs::kChaveRodo;
    // The environment comes from the argument: the fixture is set to homologation, yet asking for
    // production gives tpAmb=1. Normal emission adds no sign parameter.
    EXPECT_EQ(cte.GetURLQRCode(35, TfscTipoAmbiente::taProducao, TfscTipoEmissao::teNormal, chave, 4.0),
              QStringLiteral("https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=") + chave +
                  QStringLiteral("&tpAmb=1"));

    // Under FS-DA the key is signed (RSA-SHA1) with the certificate's key; openssl checks it with the
    // certificate's public key.
    const QString url =
        cte.GetURLQRCode(35, TfscTipoAmbiente::taProducao, TfscTipoEmissao::teFSDA, chave, 4.0);
    // The signature is the last parameter, so everything after the six characters of &sign= is its
    // Base64 text.
    const qsizetype i = url.indexOf(QStringLiteral("&sign="));
    ASSERT_GT(i, 0) << url.toStdString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=") +
                               chave + QStringLiteral("&tpAmb=1&sign=")));
    const QByteArray assinatura = QByteArray::fromBase64(url.mid(i + 6).toLatin1());
    ASSERT_FALSE(assinatura.isEmpty());
    // Each call writes one file into the temporary folder and returns its absolute path for the
    // openssl command line. The local QFile is closed when the lambda returns, so the content is
    // on disk before openssl reads it.
    const auto grava = [&](const char *nome, const QByteArray &bytes) {
        const QString caminho = QFileInfo(dir.filePath(QString::fromLatin1(nome))).absoluteFilePath();
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return caminho;
    };
    const QString certificadoPem = grava("cert.pem", certificado.certificatePEM);
    // The key is written without a line break, because the signature covers its exact bytes and
    // one more byte would make the check fail.
    const QString dados = grava("chave.txt", chave.toLatin1());
    const QString sig = grava("sign.bin", assinatura);
    QProcess chavePublica;
    // With -pubkey and -noout openssl prints just the public key, which is read from standard
    // output and saved for the verification.
    chavePublica.start(QStringLiteral("openssl"),
                       {QStringLiteral("x509"), QStringLiteral("-pubkey"), QStringLiteral("-noout"),
                        QStringLiteral("-in"), certificadoPem});
    // The wait also fails when openssl cannot be started, so a machine without it fails the test
    // here and does not pass unnoticed.
    ASSERT_TRUE(chavePublica.waitForFinished(10000));
    const QString publica = grava("pub.pem", chavePublica.readAllStandardOutput());
    QProcess verifica;
    verifica.start(QStringLiteral("openssl"),
                   {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"), publica,
                    QStringLiteral("-signature"), sig, dados});
    ASSERT_TRUE(verifica.waitForFinished(10000));
    // The exit code and the printed text must both report success; on failure openssl's error
    // output is shown.
    EXPECT_EQ(verifica.exitCode(), 0) << verifica.readAllStandardError().toStdString();
    EXPECT_TRUE(verifica.readAllStandardOutput().contains("Verified OK"));
    // The private key never reaches a file of the component's folders.
    for (const QString &arquivo : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(leBytes(dir.filePath(arquivo)).contains("PRIVATE KEY")) << arquivo.toStdString();
}
