/*
 * Drives fiscal events (cancellations, correction letters, manifestations and others) through the
 * NF-e component and checks both ends: what the local authority received and what the component
 * kept. A test usually authorises a document or makes up a key, fills the component's event list,
 * sends the batch, then compares the request log, the return data of the event and the files on
 * disk. The fixture's event list, document list and saved files last through a whole test, so a
 * test clears the lists between batches. Further tests swap in print, mail and integrator doubles
 * to follow the paths that do not end at the web service.
 */
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "../nfe/nfe_writer_docs.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/integrador.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "fiscal/webservices/nfe_env_evento.h"
#include "fixture_webservices.h"
#include "platform/xml/schema_validator.h"
#include "standins/integrador_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::NotaFiscal;
using fiscal::TfscTpEvento;
using fiscal::TInfEvento;
using test::SefazAnswer;

// Serves both as the last segment of each event address in the table and as the service name that
// pedidosEvento() filters by, so the two must stay equal.
const QString kRecepcao = QStringLiteral("NFeRecepcaoEvento4");
// Its 44 characters lie inside the 15 to 255 that a cancellation accepts; the refusal tests use a
// text of 14 instead.
const QString kJustificativa = QStringLiteral("Cancelamento por erro na digitação do pedido");

// A component whose authorisation, protocol query and event services point to the stand-in; the
// event service has one address per authority (state, AN, SVRS, SVC-AN, the NFC-e EPEC of SP), so the
// path of each request tells where an event went.
class EventosFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        // Must run first: the address table and the folders below are built from sefaz, nfe and
        // dir, which come from the base fixture.
        WebServicesFixture::SetUp();
        QString tabela;
        // The authority becomes a path segment: SP gives an address ending in
        // SP/NFeRecepcaoEvento4, which the tests later see as the request path
        // /ws/SP/NFeRecepcaoEvento4.
        const auto evento = [this](const QString &autoridade) {
            return QStringLiteral("RecepcaoEvento_1.00=") +
                   sefaz.url(autoridade + QLatin1Char('/') + kRecepcao) + QLatin1Char('\n');
        };
        // Both models get the same sections, named for example [NFe_SP_H] and [NFCe_SP_H]. Only
        // the SP section carries authorisation, protocol query and EPEC addresses.
        for (const QString &modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe")}) {
            tabela += QStringLiteral("[%1_SP_H]\n").arg(modelo) + QStringLiteral("NfeAutorizacao_4.00=") +
                      sefaz.url(QStringLiteral("NFeAutorizacao4")) +
                      QStringLiteral("\nNfeRetAutorizacao_4.00=") +
                      sefaz.url(QStringLiteral("NFeRetAutorizacao4")) +
                      QStringLiteral("\nNfeConsultaProtocolo_4.00=") +
                      sefaz.url(QStringLiteral("NFeConsultaProtocolo4")) + QLatin1Char('\n') +
                      evento(QStringLiteral("SP")) + QStringLiteral("EventoEPEC_1.00=") +
                      sefaz.url(QStringLiteral("SP-EPEC/") + kRecepcao) + QLatin1Char('\n');
            // These sections hold nothing but the event address, so an event sent to the wrong
            // authority still gets an answer and shows up as a wrong path, not as a connection
            // error.
            for (const QString &autoridade :
                 {QStringLiteral("AN"), QStringLiteral("SVRS"), QStringLiteral("SVC-AN")})
                tabela += QStringLiteral("[%1_%2_H]\n").arg(modelo, autoridade) + evento(autoridade);
        }
        // The [NFCe_SP_H] header occurs a second time here. The NFC-e EPEC route test needs the
        // event addresses of the first block, so these keys have to add to it, not replace it.
        tabela += QStringLiteral(
            "[NFCe_SP_H]\nURL-QRCode=https://qr.example/q\nURL-ConsultaNFCe=https://qr.example/c\n");
        usaTabela(*nfe, dir.path(), tabela);
        auto &dados = nfe->Config().Dados;
        // Saving is switched on and pointed below the test's own folder, because
        // arquivosDeEvento() counts the files found under eventos.
        dados.Arquivos.Salvar = true;
        nfe->Config().Arquivos.AdicionarLiteral = true;
        dados.Arquivos.PathNFe = dir.filePath(QStringLiteral("nfe"));
        nfe->Config().Arquivos.PathEvento = dir.filePath(QStringLiteral("eventos"));
        dados.Geral.IdCSC = QStringLiteral("1");
        dados.Geral.CSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    }

    // Authorises one NF-e at the stand-in and returns its key.
    QString autoriza(int numero)
    {
        // The document stays in NotasFiscais after the return. Cancelamento() takes no key and
        // works from that list, so a test that wants no document at hand has to clear it.
        NotaFiscal &nota = nfe->NotasFiscais.Add();
        nota.NFe().Assign(*nfe::DocumentoBase(55));
        // the approximate taxes of the total are those of its one item (the authority sums them)
        nota.NFe().Det.Items(0).Imposto.vTotTrib = nota.NFe().Total.ICMSTot.vTotTrib;
        // Number and random code both enter the access key, so they are set before GerarXML(). For
        // numero 3 the code is 20304053, which gives each test number a key of its own.
        nota.NFe().Ide.nNF = numero;
        nota.NFe().Ide.cNF = 20304050 + numero;
        nota.GerarXML();
        // A failed authorisation is recorded but does not stop the test, so the key is returned
        // even then and later expectations may fail as a consequence.
        EXPECT_TRUE(nfe->Enviar(QString::number(numero), false, true, false));
        EXPECT_TRUE(nota.Confirmada());
        return nota.NumID();
    }

    TInfEvento &cce(const QString &chave, int sequencia, const QString &texto)
    {
        // The reference points into the component's event list: callers use it to change the type
        // or details before sending, and must not use it after Evento.clear(). No id is set here;
        // it is filled in during sending.
        TInfEvento &ev = nfe->EventoNFe.New().InfEvento;
        ev.chNFe = chave;
        ev.CNPJ = kCNPJ;
        ev.dhEvento = platform::TDateTime::now();
        ev.tpEvento = TfscTpEvento::teCCe;
        ev.nSeqEvento = sequencia;
        ev.detEvento.xCorrecao = texto;
        ev.detEvento.setxCondUso({});
        return ev;
    }

    std::vector<test::SefazRequest> pedidosEvento() const
    {
        // Filters by service and not by path, so requests to SP, AN, SVRS, SVC-AN and the EPEC
        // address all count. The result is a copy that does not grow with later requests.
        std::vector<test::SefazRequest> r;
        for (const auto &p : sefaz.requests()) {
            if (p.service == kRecepcao)
                r.push_back(p);
        }
        return r;
    }

    std::vector<QString> arquivosDeEvento() const
    {
        std::vector<QString> r;
        // Searches subfolders because events are filed by type below eventos. If nothing was saved
        // and the folder does not exist, the iterator yields nothing and the list is empty, which
        // is what the failure tests expect. The order of the files is not defined.
        QDirIterator it(dir.filePath(QStringLiteral("eventos")), {QStringLiteral("*-procEventoNFe.xml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r.push_back(it.next());
        return r;
    }

    // A valid key of another issuer (a document the store received), model 55 or 65.
    static QString chaveTerceiro(int modelo = 55, int numero = 77)
    {
        // The current date goes into the key, so a test calls this once and keeps the string
        // instead of building the same key twice. Different values of numero give different keys.
        return fiscal::MontaChaveAcesso(35, platform::TDateTime::now(), QStringLiteral("60701190000104"),
                                        modelo, 1, numero, 1, 12345678);
    }
};

TEST_F(EventosFixture, CancellationEndToEndIsSignedValidatedSavedAndShownByTheProtocolQuery)
{
    const QString chave = autoriza(1);

    // The event is built from the authorised document in the list; 31 is the batch number and must
    // come back as idLote in the message.
    EXPECT_TRUE(nfe->Cancelamento(kJustificativa, 31));

    const auto pedidos = pedidosEvento();
    // Has to be an ASSERT, since the next lines index element 0.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, QStringLiteral("/ws/SP/") + kRecepcao);
    EXPECT_TRUE(pedidos[0].schemaValid) << pedidos[0].schemaMessage.toStdString();
    EXPECT_TRUE(pedidos[0].signatureMessage.isEmpty()) << pedidos[0].signatureMessage.toStdString();
    // At most one declaration, and only at the start.
    EXPECT_FALSE(pedidos[0].message.mid(1).contains("<?xml"));
    EXPECT_TRUE(pedidos[0].message.contains("<idLote>31</idLote>"));
    EXPECT_EQ(pedidos[0].soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4/nfeRecepcaoEvento\""));
    const auto log = sefaz.eventLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].batchSchema, QStringLiteral("envEventoCancNFe_v1.00.xsd"));
    EXPECT_TRUE(log[0].batchSchemaValid) << log[0].batchSchemaMessage.toStdString();
    EXPECT_EQ(log[0].detailSchema, QStringLiteral("e110111_v1.00.xsd"));
    EXPECT_TRUE(log[0].detailSchemaValid) << log[0].detailSchemaMessage.toStdString();
    EXPECT_TRUE(log[0].signatureMessage.isEmpty()) << log[0].signatureMessage.toStdString();

    auto &servico = nfe->WebServices().EnvEvento;
    // Two levels of result: 128 says the batch was processed, while 135 on the item says this
    // event was registered. Neither implies the other.
    EXPECT_EQ(servico.cStat, 128);
    const auto &item = nfe->EventoNFe.Evento.at(0);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, log[0].nProt);
    // The id is ID, the six digits of the type, the 44 of the key and the sequence in two digits:
    // 2 + 6 + 44 + 2 = 54 characters.
    EXPECT_EQ(item.InfEvento.id, QStringLiteral("ID110111") + chave + QStringLiteral("01"));
    EXPECT_TRUE(item.InfEvento.detEvento.nProt == nfe->NotasFiscais.Items(0).NFe().procNFe.nProt);

    const QString arquivo = item.RetInfEvento.NomeArquivo;
    // The file name is the id without its ID prefix, so type, key and sequence together keep the
    // files of different events apart.
    EXPECT_EQ(QFileInfo(arquivo).fileName(),
              QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.xml"));
    EXPECT_TRUE(arquivo.contains(QLatin1String("/Evento/"))) << arquivo.toStdString();
    EXPECT_EQ(QFileInfo(arquivo).dir().dirName(), QStringLiteral("110111"));
    ASSERT_EQ(arquivosDeEvento(), std::vector<QString>{arquivo});
    const QString salvo = leArquivo(arquivo);
    QString motivo;
    EXPECT_TRUE(platform::ValidaSchemaXml(salvo, kSchemasNFe + QStringLiteral("/procEventoCancNFe_v1.00.xsd"),
                                          motivo))
        << motivo.toStdString() << salvo.toStdString();
    // The event inside is, byte for byte, what was signed and sent.
    const QString enviado = QString::fromUtf8(pedidos[0].message);
    // Cuts from the start of infEvento to the end of the signature; the 12 is the length of the
    // closing Signature tag, which indexOf() leaves out. Any reformatting while saving would
    // change the signed bytes and break the signature in the stored file.
    const qsizetype ini = enviado.indexOf(QLatin1String("<infEvento"));
    const qsizetype fim = enviado.indexOf(QLatin1String("</Signature>"));
    ASSERT_TRUE(ini > 0 && fim > ini);
    EXPECT_TRUE(salvo.contains(enviado.mid(ini, fim + 12 - ini)));
    EXPECT_EQ(item.RetInfEvento.XML.left(5), QStringLiteral("<?xml"));

    QProcess xmlsec;
    // Verifies the saved file with a separate tool, which must be on the path. The id-attr option
    // declares Id of infEvento as an identifier; without it the reference inside the signature
    // could not be resolved, as no DTD is loaded.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento"),
                  QStringLiteral("--trusted-pem"), sefaz.caFile(), arquivo});
    // Also false when the program could not be started, so a machine without xmlsec1 fails here
    // and not at the exit code.
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().toStdString();

    // The protocol query now shows the cancellation.
    EXPECT_TRUE(nfe->Consultar(chave));
    const auto &consulta = nfe->WebServices().Consulta;
    // The query reports the state of the document, so 101 means cancelled, and the protocol is now
    // that of the cancellation event instead of the authorisation.
    EXPECT_EQ(consulta.cStat, 101);
    ASSERT_EQ(consulta.procEventoNFe().size(), 1u);
    EXPECT_EQ(consulta.procEventoNFe()[0].InfEvento.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(consulta.Protocolo, log[0].nProt);
}

TEST_F(EventosFixture, CancellationWithoutProtocolAndNoDocumentAsksTheSituationFirst)
{
    const QString chave = autoriza(2);
    // Read before the list is cleared, because the document that holds it is gone afterwards.
    const QString protocolo = nfe->NotasFiscais.Items(0).NFe().procNFe.nProt;
    nfe->NotasFiscais.Clear();
    TInfEvento &ev = nfe->EventoNFe.New().InfEvento;
    ev.chNFe = chave;
    ev.CNPJ = kCNPJ;
    ev.dhEvento = platform::TDateTime::now();
    ev.tpEvento = TfscTpEvento::teCancelamento;
    // Protocol and sequence are left unset on purpose of the check below: with no document in the
    // list, EnviarEvento() has to get the protocol by querying the key, and it numbers the event
    // 1.
    ev.detEvento.xJust = kJustificativa;

    EXPECT_TRUE(nfe->EnviarEvento(4));

    EXPECT_EQ(nfe->EventoNFe.Evento[0].InfEvento.detEvento.nProt, protocolo);
    EXPECT_EQ(nfe->EventoNFe.Evento[0].InfEvento.nSeqEvento, 1);
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
}

TEST_F(EventosFixture, TwoCorrectionLettersOfOneKeyEachGetTheirOwnProtocolAndFileAndARepeatGets573)
{
    const QString chave = autoriza(3);
    // Same key and type, so only the sequence tells the two events apart, in the id as well as in
    // the file name.
    cce(chave, 1, QStringLiteral("Corrigir o endereço de entrega para a rua B"));
    cce(chave, 2, QStringLiteral("Corrigir a observação do pedido de compra"));

    EXPECT_TRUE(nfe->EnviarEvento(10));

    const auto &eventos = nfe->EventoNFe.Evento;
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[0].RetInfEvento.cStat, 135);
    EXPECT_EQ(eventos[1].RetInfEvento.cStat, 135);
    EXPECT_NE(eventos[0].RetInfEvento.nProt, eventos[1].RetInfEvento.nProt);
    EXPECT_TRUE(eventos[0].RetInfEvento.XML.contains(QLatin1String("<nSeqEvento>1</nSeqEvento>")));
    EXPECT_TRUE(eventos[1].RetInfEvento.XML.contains(QLatin1String("<nSeqEvento>2</nSeqEvento>")));
    EXPECT_TRUE(eventos[1].RetInfEvento.XML.contains(eventos[1].RetInfEvento.nProt));
    EXPECT_NE(eventos[0].RetInfEvento.NomeArquivo, eventos[1].RetInfEvento.NomeArquivo);
    EXPECT_EQ(arquivosDeEvento().size(), 2u);
    const auto log = sefaz.eventLog();
    // The log has one entry per event, not per batch: a single send of two letters gives two
    // entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].batchSchema, QStringLiteral("envCCe_v1.00.xsd"));
    for (const auto &r : log) {
        EXPECT_TRUE(r.batchSchemaValid) << r.batchSchemaMessage.toStdString();
        EXPECT_TRUE(r.detailSchemaValid) << r.detailSchemaMessage.toStdString();
        EXPECT_TRUE(r.signatureMessage.isEmpty()) << r.signatureMessage.toStdString();
    }
    for (const QString &arquivo : arquivosDeEvento()) {
        QString motivo;
        EXPECT_TRUE(platform::ValidaSchemaXml(leArquivo(arquivo),
                                              kSchemasNFe + QStringLiteral("/procCCeNFe_v1.00.xsd"), motivo))
            << motivo.toStdString();
    }

    // The same event again: refused as a duplicate, no file, the batch itself processed.
    nfe->EventoNFe.Evento.clear();
    cce(chave, 1, QStringLiteral("Corrigir o endereço de entrega para a rua B"));
    // The return value speaks for the batch, not for its events. It is true although the one event
    // was refused with 573, so a caller has to read cStat of each event.
    EXPECT_TRUE(nfe->EnviarEvento(11));
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 573);
    EXPECT_TRUE(nfe->EventoNFe.Evento[0].RetInfEvento.XML.isEmpty());
    EXPECT_TRUE(nfe->EventoNFe.Evento[0].RetInfEvento.NomeArquivo.isEmpty());
    EXPECT_EQ(arquivosDeEvento().size(), 2u);
}

// A print component that writes the event's PDF and a mail component that keeps what it was given.
struct DanfeDeEventos : fiscal::TNFeDANFE
{
    // Each entry ends in 1 when the print method got a null document and in 0 otherwise, for
    // example evento:1.
    QStringList chamadas;
    QString pdf;
    fiscal::TfscTipoImpressao TipoDANFE() const override { return fiscal::TfscTipoImpressao::tiRetrato; }
    // The document printing methods do nothing and leave no entry in chamadas, so a call to one of
    // them would go unnoticed by the tests.
    void ImprimirDANFE(const fiscal::TNFe *) override {}
    void ImprimirDANFECancelado(const fiscal::TNFe *) override {}
    void ImprimirDANFEResumido(const fiscal::TNFe *) override {}
    void ImprimirDANFEPDF(const fiscal::TNFe *) override {}
    void ImprimirDANFEPDF(QIODevice &, const fiscal::TNFe *) override {}
    void ImprimirDANFEResumidoPDF(const fiscal::TNFe *) override {}
    void ImprimirDANFEResumidoPDF(QIODevice &, const fiscal::TNFe *) override {}
    void ImprimirEVENTO(const fiscal::TNFe *n) override { chamadas << QStringLiteral("evento:%1").arg(!n); }
    void ImprimirEVENTOPDF(const fiscal::TNFe *n) override
    {
        chamadas << QStringLiteral("eventoPDF:%1").arg(!n);
        // Only the name is set and no file is written. ArquivoPDF() returns an empty string until
        // this method has run, so the attachment check also proves that the PDF was printed before
        // the mail went out.
        pdf = QStringLiteral("/tmp/evento.pdf");
    }
    void ImprimirINUTILIZACAO(const fiscal::TNFe *n) override
    {
        chamadas << QStringLiteral("inut:%1").arg(!n);
    }
    void ImprimirINUTILIZACAOPDF(const fiscal::TNFe *n) override
    {
        chamadas << QStringLiteral("inutPDF:%1").arg(!n);
    }
    QString ArquivoPDF() const override { return pdf; }
};

// Stores a copy of each message together with the component's status at that moment, so both can
// be checked after the call has returned.
struct CaixaDeCorreio : fiscal::TNFeMail
{
    explicit CaixaDeCorreio(fiscal::TFscNFe &nfe) : nfe(nfe) {}
    void Enviar(const fiscal::TNFeEmail &m) override
    {
        mensagens.push_back(m);
        // Sampled inside the call because the component is back to idle once EnviarEmailEvento()
        // returns.
        status = nfe.Status();
    }
    fiscal::TFscNFe &nfe;
    std::vector<fiscal::TNFeEmail> mensagens;
    // Starts as idle, so finding stNFeEmail later shows that Enviar() really ran.
    fiscal::TStatusFscNFe status = fiscal::TStatusFscNFe::stIdle;
};

TEST_F(EventosFixture, EventsArePrintedAndMailedThroughTheComponent)
{
    // Without a print component every print (and the mail, which needs the PDF) is refused.
    try {
        nfe->ImprimirEvento();
        // ADD_FAILURE records the failure without throwing, so the catch below does not swallow
        // it.
        ADD_FAILURE() << "printed without a print component";
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente DANFE não associado."));
    }
    EXPECT_THROW(nfe->EnviarEmailEvento(QStringLiteral("a@b.com"), {}, {}, {}, {}, {}), EFscException);

    DanfeDeEventos danfe;
    CaixaDeCorreio correio(*nfe);
    nfe->DANFE = &danfe;
    nfe->MAIL = &correio;
    // No document has been loaded, so the print component receives a null pointer; that is why the
    // expected entries all end in 1.
    nfe->ImprimirEvento();
    nfe->ImprimirInutilizacao();
    nfe->ImprimirInutilizacaoPDF();
    EXPECT_EQ(danfe.chamadas, QStringList({QStringLiteral("evento:1"), QStringLiteral("inut:1"),
                                           QStringLiteral("inutPDF:1")}));

    const QString chave = chaveTerceiro();
    cce(chave, 1, QStringLiteral("Corrigir o nome do transportador"));
    // The letter has not been sent to the authority: the mail is built from the event as it stands
    // in the list, and the XML attachment is already named after its type, key and sequence.
    nfe->EnviarEmailEvento(QStringLiteral("cliente@loja.com.br"), QStringLiteral("Carta de correção"),
                           {QStringLiteral("Segue a carta.")}, {QStringLiteral("copia@loja.com.br")},
                           {QStringLiteral("/tmp/anexo.txt")}, {QStringLiteral("resposta@loja.com.br")});
    ASSERT_EQ(correio.mensagens.size(), 1u);
    const fiscal::TNFeEmail &m = correio.mensagens[0];
    EXPECT_EQ(m.Para, QStringLiteral("cliente@loja.com.br"));
    EXPECT_EQ(m.CC, QStringList{QStringLiteral("copia@loja.com.br")});
    EXPECT_EQ(m.ReplyTo, QStringList{QStringLiteral("resposta@loja.com.br")});
    EXPECT_TRUE(m.CCO.isEmpty());
    // The caller's attachments come first and the generated PDF is appended, so the order matters
    // here.
    EXPECT_EQ(m.Anexos, QStringList({QStringLiteral("/tmp/anexo.txt"), QStringLiteral("/tmp/evento.pdf")}));
    EXPECT_EQ(m.NomeAnexoXML, QStringLiteral("110110") + chave + QStringLiteral("01-procEventoNFe.xml"));
    EXPECT_TRUE(m.XML.contains(chave.toLatin1()));
    EXPECT_TRUE(danfe.chamadas.contains(QStringLiteral("eventoPDF:1")));
    // The status tells the e-mail while it is sent, and idle afterwards.
    EXPECT_EQ(correio.status, fiscal::TStatusFscNFe::stNFeEmail);
    EXPECT_EQ(nfe->Status(), fiscal::TStatusFscNFe::stIdle);
}

TEST_F(EventosFixture, CorrectionLetterHolderIsSentAsCorrectionLetters)
{
    const QString chave = autoriza(4);
    // Filled in the separate CCe holder while EventoNFe is still empty; EnviarCartaCorrecao() has
    // to bring it over to EventoNFe, where the result is read below.
    TInfEvento &ev = nfe->CartaCorrecao.CCe.New().InfEvento;
    ev.chNFe = chave;
    ev.CNPJ = kCNPJ;
    ev.dhEvento = platform::TDateTime::now();
    ev.tpEvento = TfscTpEvento::teCancelamento; // forced to a correction letter
    ev.detEvento.xCorrecao = QStringLiteral("Corrigir o nome do transportador");
    ev.detEvento.setxCondUso({});

    EXPECT_TRUE(nfe->EnviarCartaCorrecao(12));

    ASSERT_EQ(nfe->EventoNFe.Evento.size(), 1u);
    EXPECT_EQ(nfe->EventoNFe.Evento[0].InfEvento.tpEvento, TfscTpEvento::teCCe);
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
}

// One case of the routing table. modelo configures the component and modeloChave goes into the
// key, so the two must agree: moNFe with 55, moNFCe with 65. caminho ends in a slash because the
// service name is appended to it.
struct Rota
{
    const char *caso;
    TfscTpEvento tipo;
    fiscal::TfscTipoEmissao forma;
    fiscal::TfscModeloDF modelo;
    int modeloChave;
    const char *caminho;
};

TEST_F(EventosFixture, EachEventReachesTheAuthorityOfItsType)
{
    // The first three rows differ only in type, so the type alone picks the authority. The fourth
    // repeats the type of the first under another form of emission, and the fifth changes the
    // model as well.
    const Rota rotas[] = {
        {"correction letter", TfscTpEvento::teCCe, fiscal::TfscTipoEmissao::teNormal,
         fiscal::TfscModeloDF::moNFe, 55, "/ws/SP/"},
        {"manifestation", TfscTpEvento::teManifDestCiencia, fiscal::TfscTipoEmissao::teNormal,
         fiscal::TfscModeloDF::moNFe, 55, "/ws/AN/"},
        {"failed delivery", TfscTpEvento::teInsucessoEntregaNFe, fiscal::TfscTipoEmissao::teNormal,
         fiscal::TfscModeloDF::moNFe, 55, "/ws/SVRS/"},
        {"SVC-AN", TfscTpEvento::teCCe, fiscal::TfscTipoEmissao::teSVCAN, fiscal::TfscModeloDF::moNFe, 55,
         "/ws/SVC-AN/"},
        {"NFC-e EPEC in SP", TfscTpEvento::teEPECNFe, fiscal::TfscTipoEmissao::teNormal,
         fiscal::TfscModeloDF::moNFCe, 65, "/ws/SP-EPEC/"},
    };
    int numero = 100;
    for (const Rota &r : rotas) {
        SCOPED_TRACE(r.caso);
        nfe->Config().Dados.Geral.FormaEmissao = r.forma;
        nfe->Config().Dados.Geral.ModeloDF = r.modelo;
        nfe->EventoNFe.Evento.clear();
        // numero is incremented first, so the five cases use 101 to 105, both as document number
        // in the key and as batch number.
        TInfEvento &ev =
            cce(chaveTerceiro(r.modeloChave, ++numero), 1, QStringLiteral("Texto de correção válido"));
        ev.tpEvento = r.tipo;
        auto &d = ev.detEvento;
        // Fills the details of all the tested types at once, so one block serves every row; the
        // schema checks at the end of the loop show that each type still produces a valid message.
        d.cOrgaoAutor = 35;
        d.verAplic = QStringLiteral("Fiscor 1.0");
        d.dhTentativaEntrega = platform::TDateTime::now();
        d.UF = QStringLiteral("SP");
        d.hashTentativaEntrega = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        d.dhEmi = platform::TDateTime::now();
        d.IE = QStringLiteral("111222333444");
        d.vNF = platform::Currency::fromDouble(10);
        d.dest.UF = QStringLiteral("SP");
        d.dest.CNPJCPF = QStringLiteral("12345678909");
        // Requests pile up over the loop, so each case is measured against the count before it;
        // exactly one more makes back() the request of this case.
        const size_t antes = pedidosEvento().size();

        EXPECT_TRUE(nfe->EnviarEvento(numero)) << r.caso;

        const auto pedidos = pedidosEvento();
        ASSERT_EQ(pedidos.size(), antes + 1);
        EXPECT_EQ(pedidos.back().path, QString::fromLatin1(r.caminho) + kRecepcao);
        const auto log = sefaz.eventLog();
        EXPECT_TRUE(log.back().detailSchemaValid) << log.back().detailSchemaMessage.toStdString();
        EXPECT_TRUE(log.back().batchSchemaValid) << log.back().batchSchemaMessage.toStdString();
    }
}

TEST_F(EventosFixture, BatchChecksRefuseBeforeAnythingIsSigned)
{
    const QString chave = chaveTerceiro();
    // One event more than the maximum of 20, so the batch fails on the limit itself.
    for (int i = 1; i <= 21; ++i)
        cce(chave, i, QStringLiteral("Corrigir a observação número %1").arg(i));
    EXPECT_EQ(erroDe([&] { nfe->EnviarEvento(1); }),
              QStringLiteral(
                  "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));
    // The id is still empty, which shows that the count is checked before the events are prepared
    // for signing.
    EXPECT_TRUE(nfe->EventoNFe.Evento[0].InfEvento.id.isEmpty());

    nfe->EventoNFe.Evento.clear();
    EXPECT_EQ(erroDe([&] { nfe->EnviarEvento(1); }),
              QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));

    cce(chave, 1, QStringLiteral("Texto qualquer de correção")).tpEvento = TfscTpEvento::teEncerramento;
    EXPECT_EQ(erroDe([&] { nfe->EnviarEvento(1); }),
              QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"));

    nfe->EventoNFe.Evento.clear();
    // Too short for a correction text. Only the start of the message is compared, since the rest
    // carries the validator's own wording.
    cce(chave, 1, QStringLiteral("curto"));
    EXPECT_TRUE(erroDe([&] {
                    nfe->EnviarEvento(1);
                }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")));

    nfe->EventoNFe.Evento.clear();
    TInfEvento &canc = cce(chave, 1, {});
    canc.tpEvento = TfscTpEvento::teCancelamento;
    // With the protocol given, no query of the situation is needed, and the final expectation of
    // no request at all can hold.
    canc.detEvento.nProt = QStringLiteral("135240000000001");
    canc.detEvento.xJust = QStringLiteral("quatorze letra");
    // Guards the literal: 14 is one below the minimum, and a longer text would no longer test the
    // limit.
    ASSERT_EQ(canc.detEvento.xJust.size(), 14);
    EXPECT_TRUE(erroDe([&] { nfe->EnviarEvento(1); }).contains(QStringLiteral("mínimo 15 e no máximo 255")));

    // The event list still holds the cancellation from above, yet Cancelamento() fails because it
    // starts from the documents.
    nfe->NotasFiscais.Clear();
    EXPECT_EQ(erroDe([&] { nfe->Cancelamento(kJustificativa); }),
              QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
    EXPECT_TRUE(pedidosEvento().empty());
    EXPECT_TRUE(sefaz.requests().empty());
}

TEST_F(EventosFixture, ShortJustificationOfACancellationIsRefusedBeforeAnyCall)
{
    autoriza(5);
    // Authorising has already made requests, so the check compares with this count and not with
    // zero.
    const size_t antes = sefaz.requests().size();
    EXPECT_TRUE(erroDe([&] {
                    nfe->Cancelamento(QStringLiteral("quatorze letra"));
                }).contains(QStringLiteral("mínimo 15 e no máximo 255")));
    EXPECT_EQ(sefaz.requests().size(), antes);
}

TEST_F(EventosFixture, RefusedBatchRefusedEventAndNetworkFailureAreFailuresWithoutFiles)
{
    const QString chave = autoriza(6);

    test::SefazEventScript recusa;
    // A refusal of the whole batch: it surfaces as an error whose text is the authority's reason,
    // and the code stays readable on the service object.
    recusa.batchCStat = 491;
    recusa.batchMotivo = QStringLiteral("Rejeição: O tpEvento informado inválido");
    sefaz.events(recusa);
    cce(chave, 1, QStringLiteral("Corrigir o endereço de entrega"));
    EXPECT_EQ(erroDe([&] { nfe->EnviarEvento(20); }),
              QStringLiteral("Rejeição: O tpEvento informado inválido"));
    EXPECT_EQ(nfe->WebServices().EnvEvento.cStat, 491);

    test::SefazEventScript porChave;
    // Here the batch is accepted and only the event of this key is refused. No error is raised, so
    // the refusal is found in cStat of the event and in the missing file name.
    porChave.keyStatus[chave] = 501;
    sefaz.events(porChave);
    nfe->EventoNFe.Evento.clear();
    EXPECT_EQ(erroDe([&] { nfe->Cancelamento(kJustificativa, 21); }), QString());
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 501);
    EXPECT_TRUE(nfe->EventoNFe.Evento[0].RetInfEvento.NomeArquivo.isEmpty());

    // Drops the scripted refusals, so the next two errors can only come from the transport: first
    // a dropped connection, then an HTTP 500 fault.
    sefaz.events({});
    sefaz.script(kRecepcao, {SefazAnswer{SefazAnswer::Kind::Dropped}});
    nfe->EventoNFe.Evento.clear();
    cce(chave, 3, QStringLiteral("Corrigir o endereço de entrega"));
    EXPECT_FALSE(erroDe([&] { nfe->EnviarEvento(22); }).isEmpty());
    sefaz.script(kRecepcao, {SefazAnswer{SefazAnswer::Kind::Http500Fault}});
    EXPECT_FALSE(erroDe([&] { nfe->Cancelamento(kJustificativa, 23); }).isEmpty());
    EXPECT_TRUE(arquivosDeEvento().empty());
}

TEST_F(EventosFixture, CancellationOutOfTimeIsSavedAs155)
{
    const QString chave = autoriza(7);
    test::SefazEventScript script;
    // 155 is treated as a success like 135: the call returns true and the event file is saved.
    script.keyStatus[chave] = 155;
    sefaz.events(script);

    EXPECT_TRUE(nfe->Cancelamento(kJustificativa, 40));

    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 155);
    EXPECT_EQ(arquivosDeEvento().size(), 1u);
}

TEST_F(EventosFixture, NfceCancellationThroughTheIntegratorNamesTheEventMethodAndTheDocumentsFigures)
{
    auto &conf = nfe->Config();
    conf.Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
    NotaFiscal &nota = nfe->NotasFiscais.Add();
    nota.NFe().Assign(*nfe::DocumentoBase(65));
    nota.NFe().Ide.nNF = 55;
    nota.GerarXML();
    // The document is never sent, so the protocol is put in by hand; the cancellation takes it
    // from here without asking the service.
    nota.NFe().procNFe.nProt = QStringLiteral("135260000000055");
    const QString chave = nota.NumID();
    ASSERT_EQ(chave.size(), 44);

    fiscal::TFscIntegrador integrador;
    integrador.UsarPastasPadrao(dir.path());
    const QString input = dir.filePath(QStringLiteral("integrador/input"));
    const QString output = dir.filePath(QStringLiteral("integrador/output"));
    ASSERT_TRUE(QDir().mkpath(input) && QDir().mkpath(output));
    // Fixes the session number, so the run does not depend on a generated one.
    integrador.OnGetNumeroSessao = [](int &n) { n = 4243; };
    nfe->Integrador = &integrador;
    test::IntegradorStandin fake(input, output);
    // The SOAP answer as the web service would give it. Batch 34, the key, the type and the
    // sequence repeat those of the event sent below.
    const QString retorno =
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">"
                       "<retEnvEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>34"
                       "</idLote><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                       "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento>"
                       "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
                       "<xMotivo>Evento registrado e vinculado a NFC-e</xMotivo><chNFe>") +
        chave +
        QStringLiteral("</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
                       "<dhRegEvento>2026-12-18T10:00:00-03:00</dhRegEvento><nProt>135260000000099</nProt>"
                       "</infEvento></retEvento></retEnvEvento></nfeResultMsg></soap:Body></soap:Envelope>");
    // The identifier is copied from the command, which ties the answer to its request. The SOAP
    // text travels as Base64 in the seventh field of retorno, after six filler fields separated by
    // bars.
    fake.responde([&](const QString &c) {
        return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(c) +
               QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>ok"
                              "</Valor></IntegradorResposta><Resposta><retorno>1|2|3|4|5|6|") +
               QString::fromLatin1(retorno.toUtf8().toBase64()) +
               QStringLiteral("</retorno></Resposta></Integrador>");
    });
    TInfEvento &ev = nfe->EventoNFe.New().InfEvento;
    ev.chNFe = chave;
    ev.CNPJ = kCNPJ;
    ev.dhEvento = platform::TDateTime::now();
    ev.tpEvento = TfscTpEvento::teCancelamento;
    ev.detEvento.xJust = kJustificativa;

    EXPECT_TRUE(nfe->EnviarEvento(34));

    EXPECT_TRUE(pedidosEvento().empty()) << "the event went through the integrator only";
    ASSERT_EQ(fake.comandos().size(), 1);
    const QString comando = fake.comandos().back();
    EXPECT_TRUE(
        comando.contains(QStringLiteral("<Componente Nome=\"NFCE\"><Metodo Nome=\"HRecepcaoEvento\">")))
        << comando.toStdString();
    const auto &doc = nota.NFe();
    // These figures come from the document and not from the event, so the document must still be
    // in the list when the event is sent. The value is written with a point and two decimals, for
    // example 10.00.
    const std::pair<const char *, QString> parametros[] = {
        {"versaoDados", QStringLiteral("4.00")},
        {"NumeroNFCe", chave},
        {"DataHoraNFCeGerado", doc.Ide.dEmi.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))},
        {"ValorNFCe", QString::number(doc.Total.ICMSTot.vNF.toDouble(), 'f', 2)},
    };
    for (const auto &[nome, valor] : parametros) {
        EXPECT_TRUE(comando.contains(
            QStringLiteral("<Nome>%1</Nome><Valor>%2</Valor>").arg(QLatin1String(nome), valor)))
            << nome << " " << comando.toStdString();
    }
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
    EXPECT_EQ(nfe->EventoNFe.Evento[0].RetInfEvento.nProt, QStringLiteral("135260000000099"));
    // The integrator is local to this test while the component belongs to the fixture, so the
    // pointer is cleared before the object goes away.
    nfe->Integrador = nullptr;
}

} // namespace
} // namespace tavil::testes
