/*
 * Drives an NF-e component through batch sending, receipt polling and protocol query against a
 * scripted authority, then checks both sides: what the authority received, and what the component
 * kept in its documents and on disk. The fixture first points the service table at the authority;
 * a test then sets a script, adds generated documents and sends, so the script has to be in place
 * before the send. Requests recorded by the authority pile up within a test, which is why some
 * cases compare counts before and after. Waits between receipt queries land in a vector, so
 * polling can be checked without slowing the run.
 */
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "../nfe/nfe_writer_docs.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "fixture_webservices.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/schema_validator.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::NotaFiscal;
using fiscal::TfscModeloDF;
using test::SefazAnswer;
using test::SefazAuthorisationScript;

const QString kQRCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
const QString kConsultaNFCe = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");

// A component whose batch, receipt and protocol-query services point to the stand-in, saving every
// file; the receipt query's waits are counted instead of slept.
class AutorizacaoFixture : public WebServicesFixture
{
public:
    // The base set-up has to run first, because configura dereferences nfe and reads dir and
    // sefaz, which come from the base fixture.
    void SetUp() override
    {
        WebServicesFixture::SetUp();
        configura(*nfe);
    }

    // Builds one table text with a [NFe_SP_H] and a [NFCe_SP_H] section, each naming the same
    // three version 4.00 services at the authority's addresses.
    void configura(fiscal::TFscNFe &c)
    {
        QString tabela;
        for (const QString &modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe")}) {
            tabela += QStringLiteral("[%1_SP_H]\n").arg(modelo) + QStringLiteral("NfeAutorizacao_4.00=") +
                      sefaz.url(QStringLiteral("NFeAutorizacao4")) +
                      QStringLiteral("\nNfeRetAutorizacao_4.00=") +
                      sefaz.url(QStringLiteral("NFeRetAutorizacao4")) +
                      QStringLiteral("\nNfeConsultaProtocolo_4.00=") +
                      sefaz.url(QStringLiteral("NFeConsultaProtocolo4")) + QLatin1Char('\n');
        }
        // These two addresses follow the loop directly, so they fall in the section opened last,
        // the NFC-e one. The 3.10 query is listed in this text only under PR, state code 41, which
        // is what the layout 3.10 test relies on when it queries a key that begins with 41.
        tabela += QStringLiteral("URL-QRCode=") + kQRCode + QStringLiteral("\nURL-ConsultaNFCe=") +
                  kConsultaNFCe + QStringLiteral("\n[NFe_PR_H]\nNfeConsultaProtocolo_3.10=") +
                  sefaz.url(QStringLiteral("NfeConsulta2")) + QLatin1Char('\n');
        usaTabela(c, dir.path(), tabela);
        auto &dados = c.Config().Dados;
        // Several tests look for the saved request, answer and document files, so saving must be
        // on.
        dados.Arquivos.Salvar = true;
        dados.Arquivos.PathNFe = dir.filePath(QStringLiteral("nfe"));
        dados.Geral.IdCSC = QStringLiteral("1");
        dados.Geral.CSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
        // This is the wait before the first receipt query, in milliseconds; it is the 700 that
        // heads the list of waits in the polling test.
        c.Config().WebServices.AguardarConsultaRet = 700;
        // The callback captures the fixture, so the fixture must outlive any receipt query made by
        // the component given here.
        c.WebServices().Retorno.Dormir = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // Adds a document based on the shared sample and returns a reference into the component's own
    // list. Tests that clear the list take a new reference afterwards and copy out beforehand
    // whatever they still need, such as the key.
    NotaFiscal &adiciona(int numero, int modelo = 55)
    {
        NotaFiscal &nota = nfe->NotasFiscais.Add();
        nota.NFe().Assign(*nfe::DocumentoBase(modelo));
        // the approximate taxes of the total are those of its one item (the authority sums them)
        nota.NFe().Det.Items(0).Imposto.vTotTrib = nota.NFe().Total.ICMSTot.vTotTrib;
        // The numeric code follows the number, so number 32 gives 10203072 each time. Adding the
        // same number again therefore rebuilds the same key, which the duplicate tests depend on.
        nota.NFe().Ide.nNF = numero;
        nota.NFe().Ide.cNF = 10203040 + numero;
        // The XML is generated last because it has to reflect the fields changed above; a test
        // that alters a field later must call this again.
        nota.GerarXML();
        return nota;
    }

    // Returns copies in order of arrival, counted from the start of the test and not from the
    // latest send.
    std::vector<test::SefazRequest> pedidos(const QString &servico) const
    {
        std::vector<test::SefazRequest> r;
        for (const auto &p : sefaz.requests()) {
            if (p.service == servico)
                r.push_back(p);
        }
        return r;
    }

    // A file that cannot be opened reads as empty text, so the content checks that follow fail
    // instead of the read itself.
    static QString leArquivo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The message of the exception the call raises (empty when it raises none).
    template <typename F> static QString erroDe(F &&f)
    {
        // Only EFscException is turned into text. Another type of exception leaves the test body,
        // and GoogleTest reports it as a failure.
        try {
            f();
        } catch (const EFscException &e) {
            return e.mensagem();
        }
        return {};
    }

    // Waits asked for by the receipt query, in milliseconds and in call order. Tests that send
    // more than once and check the waits clear it between sends.
    std::vector<unsigned> esperas;
};

TEST_F(AutorizacaoFixture, AsynchronousBatchPollsTheReceiptAndStoresAValidNfeProcWithTheBytesSent)
{
    SefazAuthorisationScript roteiro;
    // Two receipt queries are answered as still processing and the third brings the result, which
    // gives the three waits and three queries checked below.
    roteiro.processingRounds = 2;
    sefaz.authorisation(roteiro);
    NotaFiscal &nota = adiciona(1);

    // The third argument asks for a synchronous batch and the fourth for compression; with both
    // false the batch goes out with indSinc 0 and the component has to poll.
    EXPECT_TRUE(nfe->Enviar(QStringLiteral("42"), false, false, false));

    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(nota.cStat(), 100);
    const QString chave = nota.NumID();
    const auto envios = pedidos(QStringLiteral("NFeAutorizacao4"));
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_TRUE(envios[0].schemaValid) << envios[0].schemaMessage.toStdString();
    EXPECT_TRUE(envios[0].signatureMessage.isEmpty()) << envios[0].signatureMessage.toStdString();
    EXPECT_TRUE(envios[0].message.contains("<idLote>42</idLote><indSinc>0</indSinc><NFe "));
    EXPECT_EQ(envios[0].soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\""));
    // Waited first, then twice the interval: three receipt queries, within Tentativas + 1.
    EXPECT_EQ(esperas, (std::vector<unsigned>{700, 1000, 1000}));
    const auto recibos = pedidos(QStringLiteral("NFeRetAutorizacao4"));
    EXPECT_EQ(recibos.size(), 3u);
    EXPECT_LE(int(recibos.size()), nfe->Config().WebServices.Tentativas + 1);
    for (const auto &r : recibos)
        EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();

    const QString arquivo = dir.filePath(QStringLiteral("nfe/")) + chave + QStringLiteral("-nfe.xml");
    // An assertion, because the checks below read this file and hand it to xmlsec1.
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    const QString salvo = leArquivo(arquivo);
    EXPECT_TRUE(salvo.contains(
        QLatin1String("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">")));
    QString motivo;
    EXPECT_TRUE(platform::ValidaSchemaXml(salvo, kSchemasNFe + QStringLiteral("/procNFe_v4.00.xsd"), motivo))
        << motivo.toStdString();
    // The NFe element stored is byte for byte the one the authority received.
    const QByteArray recebido = sefaz.receivedNFe(chave);
    // A byte array always contains the empty array, so without this check the next one would pass
    // even if the authority had recorded nothing.
    ASSERT_FALSE(recebido.isEmpty());
    EXPECT_TRUE(salvo.toUtf8().contains(recebido));
    // The document in memory and the file on disk must hold the same text, or a later save or
    // print would work from something other than what was stored.
    EXPECT_EQ(nota.XMLOriginal(), salvo);
    EXPECT_EQ(nfe->Status(), fiscal::TStatusFscNFe::stIdle);

    // An independent tool checks the signature in the saved file, so xmlsec1 must be installed and
    // on the path. The Id attribute is named explicitly because, without a DTD, the parser does
    // not know that it identifies infNFe, and the signature's reference could not be resolved.
    QProcess xmlsec;
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infNFe"),
                  QStringLiteral("--trusted-pem"), sefaz.caFile(), arquivo});
    // Also stops the test when the program could not be started, since waitForFinished then
    // returns false and the exit code would mean nothing.
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().toStdString();

    // Request and answer files carry the batch number or the receipt.
    const QStringList salvos = arquivosSalvos();
    // The batch files are named by the batch number, the polling files by the receipt number the
    // authority gave, so the receipt is read back from the component.
    const QString recibo = nfe->WebServices().Retorno.Recibo();
    EXPECT_EQ(recibo.size(), 15);
    EXPECT_TRUE(salvos.contains(QStringLiteral("42-env-lot.xml"))) << salvos.join(' ').toStdString();
    EXPECT_TRUE(salvos.contains(QStringLiteral("42-rec.xml")));
    EXPECT_TRUE(salvos.contains(recibo + QStringLiteral("-ped-rec.xml")));
    EXPECT_TRUE(salvos.contains(recibo + QStringLiteral("-pro-rec.xml")));
}

TEST_F(AutorizacaoFixture, SynchronousBatchAuthorisedAtOnceMakesNoReceiptQuery)
{
    // No script is set, so the authority's default behaviour applies: the batch is authorised in
    // the first answer.
    NotaFiscal &nota = adiciona(2);

    EXPECT_TRUE(nfe->Enviar(QStringLiteral("7"), false, true, false));

    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(nota.XMLOriginal().contains(QLatin1String("<nfeProc ")));
    // The protocol shown by the sending service and the one written into the document must agree,
    // as both come from the single answer.
    EXPECT_EQ(nfe->WebServices().Enviar.Protocolo, nota.NFe().procNFe.nProt);
    EXPECT_TRUE(pedidos(QStringLiteral("NFeRetAutorizacao4")).empty());
    EXPECT_TRUE(esperas.empty());
    const auto envios = pedidos(QStringLiteral("NFeAutorizacao4"));
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_TRUE(envios[0].message.contains("<indSinc>1</indSinc>"));
    // The answer file is named pro-lot when the result comes at once, in contrast with the rec
    // file of the asynchronous batch.
    EXPECT_TRUE(arquivosSalvos().contains(QStringLiteral("7-pro-lot.xml")));
}

TEST_F(AutorizacaoFixture, SynchronousBatchAnswered103GoesOnToTheReceipt)
{
    SefazAuthorisationScript roteiro;
    // The batch asks for a synchronous answer but gets a receipt instead, so the component has to
    // go by the status it received and not by the mode it requested.
    roteiro.syncWithReceipt = true;
    sefaz.authorisation(roteiro);
    NotaFiscal &nota = adiciona(3);

    EXPECT_TRUE(nfe->Enviar(QStringLiteral("8"), false, true, false));

    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(pedidos(QStringLiteral("NFeRetAutorizacao4")).size(), 1u);
}

TEST_F(AutorizacaoFixture, NfceBatchIsForcedSynchronousAndASecondNfceIsRefusedBeforeSending)
{
    // The component's model is set to NFC-e as well as the document's, since the batch rules
    // tested here differ from those for NF-e.
    nfe->Config().Dados.Geral.ModeloDF = TfscModeloDF::moNFCe;
    NotaFiscal &nota = adiciona(4, 65);

    // The synchronous argument is false, yet the message sent must carry indSinc 1.
    EXPECT_TRUE(nfe->Enviar(QStringLiteral("9"), false, false, false));

    EXPECT_TRUE(nota.Confirmada());
    ASSERT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")).size(), 1u);
    EXPECT_TRUE(pedidos(QStringLiteral("NFeAutorizacao4"))[0].message.contains("<indSinc>1</indSinc>"));
    EXPECT_TRUE(pedidos(QStringLiteral("NFeRetAutorizacao4")).empty());

    // The first NFC-e is still in the list, so this one brings the batch to two.
    adiciona(5, 65);
    // The first send has already been recorded, so the refusal is proved by an unchanged count and
    // not by an empty list.
    const size_t antes = sefaz.requests().size();
    EXPECT_EQ(erroDe([&] { nfe->WebServices().Envia(QStringLiteral("10")); }),
              QStringLiteral(
                  "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2"));
    EXPECT_EQ(sefaz.requests().size(), antes);
}

TEST_F(AutorizacaoFixture, ZippedBatchIsDecodedAndFoundValidByTheAuthority)
{
    NotaFiscal &nota = adiciona(6);

    EXPECT_TRUE(nfe->Enviar(QStringLiteral("11"), false, true, true));

    EXPECT_TRUE(nota.Confirmada());
    const auto envios = pedidos(QStringLiteral("NFeAutorizacao4"));
    ASSERT_EQ(envios.size(), 1u);
    // A compressed batch travels in a different body element and under a different SOAP action;
    // the message, schema and signature checks then look at the decoded content.
    EXPECT_EQ(envios[0].bodyElement, QStringLiteral("nfeDadosMsgZip"));
    EXPECT_TRUE(envios[0].soapAction.endsWith("/nfeAutorizacaoLoteZIP\""));
    EXPECT_TRUE(envios[0].message.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe "));
    EXPECT_TRUE(envios[0].schemaValid) << envios[0].schemaMessage.toStdString();
    EXPECT_TRUE(envios[0].signatureMessage.isEmpty()) << envios[0].signatureMessage.toStdString();
    EXPECT_TRUE(nota.XMLOriginal().toUtf8().contains(sefaz.receivedNFe(nota.NumID())));
}

// One row of ReceiptOutcomes: the authority's script and the attempt limit go in, and the
// remaining fields are what the send must leave behind.
struct Desfecho
{
    const char *nome;
    // A status stored under the key "*" is meant for the document of the case, whose real key is
    // not known until it is generated.
    SefazAuthorisationScript roteiro;
    // Limits the repeats after the first receipt query, so a limit of 2 allows three queries.
    int tentativas;
    bool sucesso;
    int cStat;        // the document's procNFe.cStat afterwards
    bool nfeProc;     // the document became an nfeProc
    QString mensagem; // part of the error raised ("%1": the key, "%2": the number)
    size_t recibos;   // receipt queries made
};

// Starts from a default script and lets the callback change it, so each row states only how its
// authority departs from normal behaviour.
Desfecho desfecho(const char *nome, int tentativas, bool sucesso, int cStat, bool nfeProc,
                  const QString &mensagem, size_t recibos,
                  const std::function<void(SefazAuthorisationScript &)> &ajuste)
{
    Desfecho d{nome, {}, tentativas, sucesso, cStat, nfeProc, mensagem, recibos};
    ajuste(d.roteiro);
    return d;
}

TEST_F(AutorizacaoFixture, ReceiptOutcomes)
{
    // Denial 110 counts as a completed send: no error is raised and the document becomes an
    // nfeProc. Status 204 raises an error and stays on the document, whose XML remains a plain
    // NFe. A batch rejected with 225 gets no receipt, hence zero queries.
    const std::vector<Desfecho> casos = {
        desfecho("digVal errado", 5, false, 0, false,
                 QStringLiteral("DigestValue do documento %1 não confere."), 1,
                 [](auto &r) { r.wrongDigest = true; }),
        desfecho("duplicidade 204", 5, false, 204, false,
                 QStringLiteral("Nota(s) não confirmadas:\r\n%2->204-Rejeição: Duplicidade de NF-e"), 1,
                 [](auto &r) { r.keyStatus[QStringLiteral("*")] = 204; }),
        desfecho("denegada 110", 5, true, 110, true, {}, 1,
                 [](auto &r) { r.keyStatus[QStringLiteral("*")] = 110; }),
        desfecho("em processamento após a última tentativa", 2, false, 0, false,
                 QStringLiteral("Lote em processamento"), 3, [](auto &r) { r.processingRounds = 10; }),
        desfecho("lote rejeitado 225", 5, false, 0, false,
                 QStringLiteral("Rejeição: Falha no Schema XML do lote"), 0,
                 [](auto &r) { r.batchCStat = 225; }),
    };
    // Each case takes a new number, starting at 101, because the authority remembers authorised
    // documents and a repeated number could be answered as a duplicate.
    int numero = 100;
    for (const Desfecho &caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfe->NotasFiscais.Clear();
        esperas.clear();
        NotaFiscal &nota = adiciona(++numero);
        SefazAuthorisationScript roteiro = caso.roteiro;
        // Now that the document has a key, the "*" entry is moved to it. The work is done on a
        // copy because the row is const.
        if (roteiro.keyStatus.count(QStringLiteral("*"))) {
            roteiro.keyStatus[nota.NumID()] = roteiro.keyStatus[QStringLiteral("*")];
            roteiro.keyStatus.erase(QStringLiteral("*"));
        }
        sefaz.authorisation(roteiro);
        nfe->Config().SetTentativas(caso.tentativas);
        // Receipt queries of earlier cases are still recorded, so only the difference counts for
        // this one.
        const size_t antes = pedidos(QStringLiteral("NFeRetAutorizacao4")).size();

        const QString erro = erroDe([&] { EXPECT_TRUE(nfe->Enviar(QString::number(numero))); });

        EXPECT_EQ(erro.isEmpty(), caso.sucesso) << erro.toStdString();
        if (!caso.mensagem.isEmpty()) {
            // The markers are filled in on a copy of the expected text. For the second row the
            // number is 102, so the error must contain "102->204-Rejeição: Duplicidade de NF-e".
            EXPECT_TRUE(erro.contains(QString(caso.mensagem)
                                          .replace(QLatin1String("%1"), nota.NumID())
                                          .replace(QLatin1String("%2"), QString::number(numero))))
                << erro.toStdString();
        }
        EXPECT_EQ(nota.cStat(), caso.cStat);
        EXPECT_EQ(nota.XMLOriginal().contains(QLatin1String("<nfeProc")), caso.nfeProc);
        if (!caso.nfeProc) {
            // The NFe element must follow the XML declaration directly, which shows that no
            // nfeProc wrapper was put around a document that got no protocol.
            EXPECT_TRUE(nota.XMLOriginal().contains(QLatin1String("?><NFe xmlns=")));
            EXPECT_EQ(nota.NFe().procNFe.nProt, QString());
        }
        // For the row with limit 2 and ten processing rounds, the count is the first query plus
        // two repeats, 3, and the component gives up while the batch is still being processed.
        EXPECT_EQ(pedidos(QStringLiteral("NFeRetAutorizacao4")).size() - antes, caso.recibos);
    }
}

TEST_F(AutorizacaoFixture, RefusalsComeBeforeAnythingIsSent)
{
    // An empty list is refused before a batch is built.
    EXPECT_EQ(erroDe([&] { nfe->Enviar(QStringLiteral("1")); }),
              QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    // These documents have no content at all, yet the error is about their number: the limit of 50
    // is checked before the content matters.
    for (int i = 0; i < 51; ++i)
        nfe->NotasFiscais.Add();
    EXPECT_EQ(erroDe([&] { nfe->Enviar(QStringLiteral("1")); }),
              QStringLiteral(
                  "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
    nfe->NotasFiscais.Clear();
    NotaFiscal &nota = adiciona(20);
    // The environment is changed after adiciona has generated the XML, so the XML must be
    // generated again for the difference to show.
    nota.NFe().Ide.tpAmb = fiscal::TfscTipoAmbiente::taProducao;
    nota.GerarXML();
    EXPECT_EQ(erroDe([&] { nfe->WebServices().Envia(QStringLiteral("1")); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));
    // The setter itself rejects a malformed key, so the query object is not left to fail later at
    // the authority.
    EXPECT_EQ(erroDe([&] { nfe->WebServices().Consulta.setNFeChave(QStringLiteral("3524")); }),
              QStringLiteral("Chave \"3524\" inválida."));
    // Covers the whole test: none of the four refusals may have produced a request.
    EXPECT_TRUE(sefaz.requests().empty());
}

TEST_F(AutorizacaoFixture, TransportFailuresAreReportedAsFailures)
{
    NotaFiscal &nota = adiciona(21);
    // The batch is accepted but the connection drops on the receipt query, so the component holds
    // a receipt without a result and must not mark the document as confirmed.
    SefazAnswer queda;
    queda.kind = SefazAnswer::Kind::Dropped;
    sefaz.script(QStringLiteral("NFeRetAutorizacao4"), {queda});

    EXPECT_FALSE(erroDe([&] { nfe->Enviar(QStringLiteral("21")); }).isEmpty());
    EXPECT_FALSE(nota.Confirmada());

    SefazAnswer lenta;
    lenta.delayMs = 5000; // beyond the 3 s time-out
    sefaz.script(QStringLiteral("NFeAutorizacao4"), {lenta});
    // Document 21 is still unconfirmed in the list and would otherwise go out again with the
    // second batch.
    nfe->NotasFiscais.Clear();
    NotaFiscal &outra = adiciona(22);
    const QString erro = erroDe([&] { nfe->Enviar(QStringLiteral("22"), false, true); });
    EXPECT_TRUE(erro.contains(QStringLiteral("O tempo limite da operação foi atingido")))
        << erro.toStdString();
    EXPECT_FALSE(outra.Confirmada());
}

TEST_F(AutorizacaoFixture, LostAnswerIsRecoveredByTheProtocolQuery)
{
    SefazAnswer queda;
    queda.kind = SefazAnswer::Kind::Dropped;
    // Scripted answers are used up in order: the first send loses its answer, the second gets a
    // normal one. The authority records the document before the connection drops, as the duplicate
    // refusal below shows.
    sefaz.script(QStringLiteral("NFeAutorizacao4"), {queda, SefazAnswer{}});
    NotaFiscal &nota = adiciona(30);

    EXPECT_FALSE(erroDe([&] { nfe->Enviar(QStringLiteral("30"), false, true); }).isEmpty());
    EXPECT_FALSE(nota.Confirmada());

    // The same document again: refused as a duplicate naming the authorisation it holds.
    const QString erro = erroDe([&] { nfe->Enviar(QStringLiteral("31"), false, true); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:"))) << erro.toStdString();
    EXPECT_EQ(nfe->WebServices().Enviar.cStat, 204);
    // Being refused as a duplicate does not confirm the document, even though the message names
    // its protocol; the query that follows has to do that.
    EXPECT_FALSE(nota.Confirmada());

    // Called without a key, it queries the documents in the list and completes them from the
    // answer.
    EXPECT_TRUE(nfe->Consultar());
    EXPECT_EQ(nfe->WebServices().Consulta.cStat, 100);
    // The protocol named in the earlier refusal must be the one the query now returns, which ties
    // both answers to the same authorisation.
    EXPECT_TRUE(erro.contains(QStringLiteral("[nProt:") + nfe->WebServices().Consulta.Protocolo +
                              QStringLiteral("]")))
        << erro.toStdString();
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(nota.XMLOriginal().contains(QLatin1String("<nfeProc ")));
    // The document completed by the query must still wrap the bytes of the first, unanswered send.
    EXPECT_TRUE(nota.XMLOriginal().toUtf8().contains(sefaz.receivedNFe(nota.NumID())));
    QString motivo;
    EXPECT_TRUE(platform::ValidaSchemaXml(nota.XMLOriginal(),
                                          kSchemasNFe + QStringLiteral("/procNFe_v4.00.xsd"), motivo))
        << motivo.toStdString();
}

// The number of an authorised document under another key (another numeric code) is refused 539 naming
// the key the authority holds; that key sent again is 204.
TEST_F(AutorizacaoFixture, SameNumberUnderAnotherKeyIsRefusedNamingTheAuthorisedKey)
{
    NotaFiscal &primeira = adiciona(32);
    ASSERT_TRUE(nfe->Enviar(QStringLiteral("32"), false, true));
    // The key is copied out because the list is cleared next.
    const QString chave = primeira.NumID();

    nfe->NotasFiscais.Clear();
    NotaFiscal &outra = adiciona(32);
    // adiciona would give the same code as before, 10203072; a different one changes the key once
    // the XML is generated again, while number and issuer stay the same.
    outra.NFe().Ide.cNF = 55667788;
    outra.GerarXML();
    ASSERT_NE(outra.NumID(), chave);
    QString erro = erroDe([&] { nfe->Enviar(QStringLiteral("33"), false, true); });
    EXPECT_EQ(nfe->WebServices().Enviar.cStat, 539);
    // The message puts the key in brackets as its bare 44 digits, so only the last 44 characters
    // of the identifier are compared.
    EXPECT_TRUE(erro.contains(
        QStringLiteral("Rejeição: Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:") +
        chave.right(44) + QStringLiteral("]")))
        << erro.toStdString();
    EXPECT_FALSE(outra.Confirmada());

    nfe->NotasFiscais.Clear();
    // The same number gives the same code and so the key already authorised, which must be refused
    // as a plain duplicate and not as a key difference.
    adiciona(32);
    erro = erroDe([&] { nfe->Enviar(QStringLiteral("34"), false, true); });
    EXPECT_EQ(nfe->WebServices().Enviar.cStat, 204);
    EXPECT_FALSE(erro.contains(QStringLiteral("diferenca"))) << erro.toStdString();
}

// A registered event of the key, signed by the issuer as the authority keeps it.
QString eventoRegistrado(const QString &pfx, const QString &chave, const QString &tipo, const QString &cnpj,
                         int cOrgao, const QString &detalhe, const QString &nProt, const QString &dhRegEvento)
{
    // The Id joins the event type, the key and the sequence 01, the same digits that the extracted
    // file name starts with. The values go into a single arg call, so a percent marker inside
    // detalhe would not be replaced in turn.
    const QString evento =
        QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                       "<infEvento Id=\"ID%1%2%6\"><cOrgao>%3</cOrgao><tpAmb>2</tpAmb><CNPJ>%4</CNPJ>"
                       "<chNFe>%2</chNFe><dhEvento>2024-05-10T12:00:00-03:00</dhEvento>"
                       "<tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
                       "<detEvento versao=\"1.00\">%5</detEvento></infEvento></evento>")
            .arg(tipo, chave, QString::number(cOrgao), cnpj, detalhe, QStringLiteral("01"));
    // Only infEvento is signed. The evento element declares its own namespace, so it can be moved
    // into the wrapper below without changing what was signed.
    const QString assinado = platform::AssinaXml(evento, QStringLiteral("infEvento"),
                                                 platform::CertificadoA1::CarregaPFX(pfx, kSenhaPFX));
    const QString retorno =
        QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID%1\"><tpAmb>2</tpAmb>"
                       "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>%2</cOrgao><cStat>135</cStat>"
                       "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%3</chNFe>"
                       "<tpEvento>%4</tpEvento><xEvento>Registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                       "<dhRegEvento>%5</dhRegEvento><nProt>%1</nProt></infEvento></retEvento>")
            .arg(nProt, QString::number(cOrgao), chave, tipo, dhRegEvento);
    // Cutting at the evento tag drops anything in front of it, such as an XML declaration, which
    // may not appear inside another element. The wrapper has no namespace of its own, so the
    // component has to add one when it saves the event as a separate document.
    return QStringLiteral("<procEventoNFe versao=\"1.00\">") +
           assinado.mid(assinado.indexOf(QLatin1String("<evento"))) + retorno +
           QStringLiteral("</procEventoNFe>");
}

TEST_F(AutorizacaoFixture, ProtocolQueryGivesTheCancellationAndExtractsEachEventAsItsOwnFile)
{
    NotaFiscal &nota = adiciona(40);
    ASSERT_TRUE(nfe->Enviar(QStringLiteral("40"), false, true));
    const QString chave = nota.NumID();
    // The cancellation must name the protocol it cancels, and the final checks need it too, so it
    // is read before the query changes the state.
    const QString nProtNFe = nota.NFe().procNFe.nProt;
    sefaz.addEvent(
        chave,
        eventoRegistrado(pfxValido, chave, QStringLiteral("110111"), kCNPJ, 35,
                         QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>") + nProtNFe +
                             QStringLiteral("</nProt><xJust>Erro na digitacao dos itens</xJust>"),
                         QStringLiteral("135240000000099"), QStringLiteral("2024-05-10T12:00:05-03:00")));
    sefaz.addEvent(chave, eventoRegistrado(pfxValido, chave, QStringLiteral("210210"),
                                           QStringLiteral("01425787000104"), 91,
                                           QStringLiteral("<descEvento>Ciencia da Operacao</descEvento>"),
                                           QStringLiteral("891240000000077"),
                                           QStringLiteral("2024-05-10T13:00:00-03:00")));

    EXPECT_TRUE(nfe->Consultar(chave, true));

    const auto &consulta = nfe->WebServices().Consulta;
    // After a cancellation the query's status, protocol and date are those of the cancellation,
    // while protNFe still carries the original authorisation.
    EXPECT_EQ(consulta.cStat, 101);
    EXPECT_EQ(consulta.Protocolo, QStringLiteral("135240000000099"));
    EXPECT_EQ(consulta.DhRecbto.toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(12, 0, 5)));
    EXPECT_EQ(consulta.protNFe().nProt, nProtNFe);
    EXPECT_EQ(consulta.procEventoNFe().size(), 2u);
    // Each event type has its own schema, so the two extracted files are validated separately.
    const struct
    {
        QString tipo;
        QString schema;
    } esperados[] = {{QStringLiteral("110111"), QStringLiteral("procEventoCancNFe_v1.00.xsd")},
                     {QStringLiteral("210210"), QStringLiteral("procConfRecebtoNFe_v1.00.xsd")}};
    for (const auto &e : esperados) {
        const QString nome = e.tipo + chave + QStringLiteral("01-procEventoNFe.xml");
        // The search covers subfolders, so the test fixes the file's name but not the folder the
        // component chooses.
        QDirIterator it(dir.path(), {nome}, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(it.hasNext()) << nome.toStdString();
        const QString conteudo = leArquivo(it.next());
        const qsizetype raiz = conteudo.indexOf(QLatin1String("<procEventoNFe"));
        ASSERT_GE(raiz, 0);
        // Only the opening tag of the root is examined, because the inner evento declares the same
        // namespace and would satisfy a search of the whole text.
        const QString abertura = conteudo.mid(raiz, conteudo.indexOf(QLatin1Char('>'), raiz) - raiz);
        EXPECT_TRUE(abertura.contains(QLatin1String("xmlns=\"http://www.portalfiscal.inf.br/nfe\"")));
        EXPECT_TRUE(abertura.contains(QLatin1String("versao=\"1.00\"")));
        QString motivo;
        EXPECT_TRUE(platform::ValidaSchemaXml(conteudo, kSchemasNFe + QLatin1Char('/') + e.schema, motivo))
            << motivo.toStdString();
    }
}

TEST_F(AutorizacaoFixture, UnknownKeyGives217AndFalse)
{
    // The key is built and not typed in, since the setter refuses malformed keys; it is well
    // formed but belongs to a document that was not sent.
    const QString chave = fiscal::MontaChaveAcesso(
        35, platform::TDateTime::fromDateTime(QDate(2024, 5, 10), QTime()), kCNPJ, 55, 1, 999, 1, 12345678);
    auto &consulta = nfe->WebServices().Consulta;
    consulta.setNFeChave(chave);

    // An unknown key is an ordinary answer, reported through the return value and the status and
    // not through an exception.
    EXPECT_FALSE(consulta.Executar());
    EXPECT_EQ(consulta.cStat, 217);
    EXPECT_TRUE(consulta.Protocolo.isEmpty());
}

TEST_F(AutorizacaoFixture, Layout310QueryCarriesTheKeysStateInTheSoapHeader)
{
    nfe->Config().Dados.Geral.VersaoDF = fiscal::TfscVersaoDF::ve310;
    const QString chave = fiscal::MontaChaveAcesso(
        41, platform::TDateTime::fromDateTime(QDate(2024, 5, 10), QTime()), kCNPJ, 55, 1, 999, 1, 12345678);
    auto &consulta = nfe->WebServices().Consulta;
    consulta.setNFeChave(chave);

    // The result is ignored because the test concerns only the request that went out.
    consulta.Executar();

    const auto p = pedidos(QStringLiteral("NfeConsulta2"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].hasHeader);
    EXPECT_EQ(p[0].headerCUF, QStringLiteral("41"));
    // The configured state must differ from 41, or the header check could not tell whether the
    // code came from the key or from the configuration.
    EXPECT_NE(nfe->Config().UFCodigo(), 41);
}

TEST_F(AutorizacaoFixture, MessageOver512000CharactersIsRefusedUnlessCompressionBringsItUnder)
{
    NotaFiscal &nota = adiciona(50);
    auto &det = nota.NFe().Det;
    // Held by value so that filling new items does not depend on the list keeping its first item
    // in place while it grows.
    const fiscal::TDetCollectionItem modelo = det.Items(0);
    // The sample already has one item, so counting from 2 gives 800 in all.
    for (int i = 2; i <= 800; ++i) {
        fiscal::TDetCollectionItem &item = det.New();
        item = modelo;
        // The assignment above also copies item number 1, so the number has to be set after it.
        item.Prod.nItem = i;
    }
    // the totals and the payment are those of the 800 equal items
    const platform::Currency vezes(800);
    fiscal::TICMSTot &t = nota.NFe().Total.ICMSTot;
    for (platform::Currency *v : {&t.vBC, &t.vICMS, &t.vProd, &t.vPIS, &t.vCOFINS, &t.vNF, &t.vTotTrib})
        *v *= vezes;
    nota.NFe().pag.Items(0).vPag *= vezes;
    nota.GerarXML();
    nfe->NotasFiscais.Assinar();
    // Guards the premise: if the signed XML were not over the limit, the refusal below would prove
    // nothing.
    ASSERT_GT(nota.XMLAssinado().size(), 512000);

    // Envia takes the synchronous flag second and compression third, one place earlier than
    // Enviar.
    const QString erro = erroDe([&] { nfe->WebServices().Envia(QStringLiteral("50"), true); });
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ")))
        << erro.toStdString();
    EXPECT_TRUE(sefaz.requests().empty());

    // The same document now goes through, so the limit applies to the message as sent, after
    // compression.
    EXPECT_TRUE(nfe->WebServices().Envia(QStringLiteral("51"), true, true));
    EXPECT_TRUE(nota.Confirmada());
}

TEST_F(AutorizacaoFixture, SingleReceiptQueryGivesTheProtocolsWithoutTouchingTheDocuments)
{
    NotaFiscal &nota = adiciona(60);
    auto &enviar = nfe->WebServices().Enviar;
    // The sending service is run on its own here, so the steps Enviar would take, signing and
    // setting the batch number, are done by hand first.
    nfe->NotasFiscais.Assinar();
    enviar.setLote(QStringLiteral("60"));
    ASSERT_TRUE(enviar.Executar());
    // Without status 103 there is no receipt to hand to the query below.
    ASSERT_EQ(enviar.cStat, 103);
    auto &recibo = nfe->WebServices().Recibo;
    recibo.Recibo = enviar.Recibo();

    EXPECT_TRUE(recibo.Executar());

    ASSERT_EQ(recibo.NFeRetorno().ProtDFe.size(), 1u);
    EXPECT_EQ(recibo.NFeRetorno().ProtDFe[0].chDFe, nota.NumID());
    EXPECT_EQ(recibo.NFeRetorno().ProtDFe[0].cStat, 100);
    // Unlike the polling done by Enviar, this query only reports protocols: the document stays
    // unconfirmed and no wait is asked for.
    EXPECT_FALSE(nota.Confirmada());
    EXPECT_TRUE(esperas.empty());
}

TEST_F(AutorizacaoFixture, SynchronousDigestMismatchStopsWithTheDigestMessageAndLeavesTheDocument)
{
    SefazAuthorisationScript roteiro;
    roteiro.wrongDigest = true;
    sefaz.authorisation(roteiro);
    NotaFiscal &nota = adiciona(70);

    EXPECT_EQ(erroDe([&] { nfe->Enviar(QStringLiteral("70"), false, true); }),
              QStringLiteral("DigestValue do documento ") + nota.NumID() + QStringLiteral(" não confere."));

    EXPECT_EQ(nota.cStat(), 0);
    EXPECT_FALSE(nota.XMLOriginal().contains(QLatin1String("<nfeProc")));
    // The component must return to idle even though the send ended in an exception, so that it can
    // be used again.
    EXPECT_EQ(nfe->Status(), fiscal::TStatusFscNFe::stIdle);
}

// The authority checks the signature of every document of a batch, NF-e as NFC-e: the second NF-e of the
// batch, changed after it was signed, is refused with 297 while the first is authorised.
TEST_F(AutorizacaoFixture, NfeChangedAfterSigningIsRefused297AndTheRestOfItsBatchAuthorised)
{
    // This reference is still used after the next document is added, so the list must keep
    // references to its documents valid as it grows.
    NotaFiscal &primeira = adiciona(90);
    NotaFiscal &segunda = adiciona(91);
    primeira.Assinar();
    segunda.Assinar();
    QString alterado = segunda.XMLAssinado();
    const qsizetype i = alterado.indexOf(QLatin1String("<xProd>"));
    ASSERT_GT(i, 0);
    // The tag is 7 characters long, so the X becomes the first letter of the product description.
    // The XML stays well formed and only the signed content changes.
    alterado.insert(i + 7, QLatin1Char('X'));
    // Put back without signing again, so the old digest and signature travel with the altered
    // text.
    segunda.setXMLAssinado(alterado);

    // The error text is dropped on purpose: one refused document is enough to raise it, and the
    // outcome is read from each document instead.
    erroDe([&] { nfe->WebServices().Envia(QStringLiteral("90")); });

    EXPECT_EQ(primeira.cStat(), 100);
    EXPECT_TRUE(primeira.Confirmada());
    EXPECT_EQ(segunda.cStat(), 297);
    EXPECT_EQ(segunda.Msg(), QStringLiteral("Rejeição: Assinatura difere do calculado"));
    EXPECT_FALSE(segunda.XMLOriginal().contains(QLatin1String("<nfeProc")));
}

TEST_F(AutorizacaoFixture, EventWhoseIdIsNotItsDigitsIsSavedUnderTheDateAndTime)
{
    NotaFiscal &nota = adiciona(71);
    ASSERT_TRUE(nfe->Enviar(QStringLiteral("71"), false, true));
    const QString chave = nota.NumID();
    // The Id holds a relative path where digits are expected. If it were used as a file name, the
    // event could be written outside the test folder.
    sefaz.addEvent(chave, QStringLiteral("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento "
                                         "Id=\"ID../../fora\"><tpEvento>110110</tpEvento><CNPJ>") +
                              kCNPJ + QStringLiteral("</CNPJ></infEvento></evento></procEventoNFe>"));

    EXPECT_TRUE(nfe->Consultar(chave, true));

    QStringList eventos;
    QDirIterator it(dir.path(), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        eventos << it.next();
    // Exactly one file must be found under the test folder, so the event is neither lost nor saved
    // twice.
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos[0].startsWith(dir.path()));
    EXPECT_FALSE(eventos[0].contains(QLatin1String("fora")));
    // The name must begin with 14 digits, the length of a date and time written as year to second,
    // for instance 20240510120000.
    EXPECT_TRUE(QFileInfo(eventos[0])
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral("^\\d{14}-procEventoNFe"))));
}

TEST_F(AutorizacaoFixture, IntervalBetweenReceiptQueriesIsNeverUnderOneSecond)
{
    // A configured 500 ms is raised to 1000, while 4000 is already above the minimum and is used
    // unchanged.
    const struct
    {
        unsigned configurado;
        unsigned esperado;
    } casos[] = {{500, 1000}, {4000, 4000}};
    int lote = 80;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.configurado);
        SefazAuthorisationScript roteiro;
        // One processing round means two receipt queries, and so two recorded waits: the initial
        // one and one interval.
        roteiro.processingRounds = 1;
        sefaz.authorisation(roteiro);
        nfe->NotasFiscais.Clear();
        esperas.clear();
        adiciona(++lote);
        nfe->Config().WebServices.IntervaloTentativas = c.configurado;
        // The initial wait stays at 0 in the result, which shows that the one-second minimum
        // applies only between queries and not before the first.
        nfe->Config().WebServices.AguardarConsultaRet = 0;

        EXPECT_TRUE(nfe->Enviar(QString::number(lote)));

        EXPECT_EQ(esperas, (std::vector<unsigned>{0, c.esperado}));
    }
}

} // namespace
} // namespace tavil::testes
