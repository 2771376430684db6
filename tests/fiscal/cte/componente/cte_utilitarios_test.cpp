// The component's helpers: the schema of a text, the contingency key and the event stream.

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/model/cte_tree.h"
#include "fiscal/webservices/dfe_mail_smtp.h"
#include "standins/smtp_sink.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;

// Pairs a document model with a text and expects the schema chosen from the two. Events are told
// apart by the code in tpEvento, and a code or root that is not recognised gives schErro instead
// of an exception.
TEST(CTeUtilitarios, IdentificaSchema)
{
    struct Caso
    {
        TModeloCTe modelo;
        const char *texto;
        TSchemaCTe esperado;
    };
    const Caso casos[] = {
        {TModeloCTe::moCTe, "<CTe><infCte Id=\"CTe1\"/></CTe>", TSchemaCTe::schCTe},
        {TModeloCTe::moCTeOS, "<CTeOS><infCte/></CTeOS>", TSchemaCTe::schCTeOS},
        {TModeloCTe::moGTVe, "<GTVe><infCte/></GTVe>", TSchemaCTe::schGTVe},
        {TModeloCTe::moCTe, "<inutCTe><infInut/></inutCTe>", TSchemaCTe::schInutCTe},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento> 610110 </tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schEventoCTe},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>110111</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schEventoCTe},
        // The delivery-failure events are not among the nine.
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>110190</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schErro},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>999999</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schErro},
        {TModeloCTe::moCTe, "<outro/>", TSchemaCTe::schErro},
    };
    TFscCTe cte;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // One component serves all the cases, so the model is set again before each lookup and
        // nothing carries over from the case before.
        cte.Configuracoes().GeralCTe.SetModeloDF(c.modelo);
        EXPECT_EQ(cte.IdentificaSchema(QString::fromUtf8(c.texto)), c.esperado);
        // The event variant answers schErro for all these texts, including the two events that
        // IdentificaSchema accepts.
        EXPECT_EQ(cte.IdentificaSchemaEvento(QString::fromUtf8(c.texto)), TSchemaCTe::schErro);
    }
}

// Builds four documents that take different routes to the taker's state and document number, then
// compares the whole key. Full keys have 36 digits: state (2), emission type (1), taker's document
// (14), total in cents (14), two ICMS flags, day of issue (2) and a check digit.
TEST(CTeUtilitarios, ChaveDeContingencia)
{
    // Only the day reaches the key, as two digits: dia(5) ends up as "05". Month, year and hour
    // are fixed because they leave no trace in it.
    const auto dia = [](int d) {
        return platform::TDateTime::fromDateTime(QDateTime(QDate(2026, 12, d), QTime(10, 0)));
    };
    // The sender in São Paulo, contingency form, ICMS of its own.
    TCTe a;
    a.ide.modelo = 57;
    a.ide.toma03.Toma = TpcteTomador::tmRemetente;
    a.rem.CNPJCPF = QStringLiteral("11222333000181");
    a.rem.enderReme.cMun = 3550308;
    a.rem.enderReme.UF = QStringLiteral("SP");
    a.ide.tpEmis = TfscTipoEmissao::teContingencia;
    a.vPrest.vTPrest = platform::Currency::fromDouble(1234.56);
    // A value in ICMS00 turns the first flag to 1; the second stays 2. The key for this document
    // therefore splits as 35, 2, 11222333000181, 00000000123456, 1, 2, 05 and check digit 9. The
    // modulo 11 sum with weights 2 to 9 from the right is 321, remainder 2, and 11 - 2 = 9.
    a.imp.ICMS.ICMS00.vICMS = platform::Currency(100);
    a.ide.dhEmi = dia(5);
    // The sender abroad under FS-DA.
    TCTe b;
    b.ide.modelo = 57;
    b.rem.CNPJCPF = QStringLiteral("11222333000181");
    // "EX" gives state 99 and a document of fourteen zeros, even though a CNPJ is filled in above.
    // Emission type 5 follows the 99, and with no ICMS both flags are 2.
    b.rem.enderReme.UF = QStringLiteral("EX");
    b.ide.tpEmis = TfscTipoEmissao::teFSDA;
    b.vPrest.vTPrest = platform::Currency(5);
    b.ide.dhEmi = dia(22);
    // "Another" taker without toma4: no state and no document.
    TCTe c;
    c.ide.modelo = 57;
    // The missing state and document add nothing to the key, not even zeros, so it has 20 digits
    // instead of 36: emission type 0, total 00000000000999, flags 2 and 2, day 01, check digit 0.
    // The weighted sum is 209, a multiple of 11, and that remainder of 0 gives the digit 0.
    c.ide.toma03.Toma = TpcteTomador::tmOutros;
    c.vPrest.vTPrest = platform::Currency::fromDouble(9.99);
    c.ide.dhEmi = dia(1);
    // A CT-e OS takes its own taker.
    TCTe d;
    // With model 67 the taker comes from the `toma` group instead of the parties of the document,
    // giving 41 and 04252011000110 in the key.
    d.ide.modelo = 67;
    d.toma.CNPJCPF = QStringLiteral("04252011000110");
    d.toma.enderToma.cMun = 4106902;
    d.toma.enderToma.UF = QStringLiteral("PR");
    d.vPrest.vTPrest = platform::Currency::fromDouble(99.99);
    // ICMS due to another state sets the second flag, not the first, so this key carries 2 and 1
    // where the first document has 1 and 2.
    d.imp.ICMS.ICMSOutraUF.vICMSOutraUF = platform::Currency(7);
    d.ide.dhEmi = dia(31);

    struct Caso
    {
        // Points at the local documents above, which therefore have to outlive the table.
        const TCTe *cte;
        const char *chave;
    };
    const Caso casos[] = {{&a, "352112223330001810000000012345612059"},
                          {&b, "995000000000000000000000000050022222"},
                          {&c, "00000000000099922010"},
                          {&d, "410042520110001100000000000999921312"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.chave);
        EXPECT_EQ(TFscCTe::GerarChaveContingencia(*k.cte), QString::fromLatin1(k.chave));
    }
}

// Writes the component's event list into a buffer that already holds text, to show that the old
// content is replaced and not appended to.
TEST(CTeUtilitarios, GravarStreamEscreveOEvento)
{
    TFscCTe cte;
    // New() adds the event to the component's own list; the reference lets the test fill it in
    // place, and GravarStream then reads it from there.
    TInfEvento &ev = cte.EventoCTe().New().InfEvento;
    ev.chCTe = QStringLiteral("35240311222333000181570010000001231000012340");
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.tpEvento = TfscTpEvento::teCancelamento;
    ev.nSeqEvento = 1;
    ev.detEvento.nProt = QStringLiteral("135240000000001");
    ev.detEvento.xJust = QStringLiteral("Emitido por engano ção");
    QBuffer buffer;
    buffer.setData("conteúdo anterior");
    ASSERT_TRUE(cte.GravarStream(buffer));
    const QString texto = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(texto.contains(QStringLiteral("<eventoCTe"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<tpEvento>110111</tpEvento>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("anterior")));
}

namespace {

// A printer of the test: writes a PDF name for the events and records the calls.
class DACTEEventos : public TFscCTeDACTEClass
{
public:
    void ImprimirEVENTOPDF(const TCTe *cte) override
    {
        chamadas << cte;
        setArquivoPDF(PathPDF() + QStringLiteral("evento.pdf"));
    }
    // Keeps the pointers as received, null included, so a test can check both how often the
    // printer was called and with which document.
    QList<const TCTe *> chamadas;
};

// Keeps the finished message instead of sending it, so its parts can be compared without a server.
class Correio : public TNFeMail
{
public:
    void Enviar(const TNFeEmail &m) override { enviadas.push_back(m); }
    std::vector<TNFeEmail> enviadas;
};

// A service-disagreement event of layout 4.00 in the component's event list.
TInfEvento &eventoDesacordo(TFscCTe &cte)
{
    cte.EventoCTe().VersaoDF = TVersaoCTe::ve400;
    cte.EventoCTe().Versao = QStringLiteral("4.00");
    TInfEvento &ev = cte.EventoCTe().New().InfEvento;
    ev.chCTe = QStringLiteral("35240311222333000181570010000001231000012340");
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.tpEvento = TfscTpEvento::tePrestDesacordo;
    ev.nSeqEvento = 1;
    ev.detEvento.xOBS = QStringLiteral("Prestação do Serviço em Desacordo");
    return ev;
}

// Returns the message of an EFscException, or an empty string when nothing is thrown. Any other
// exception type passes through and fails the test.
template <typename F> QString erro(F &&f)
{
    try {
        f();
    } catch (const EFscException &e) {
        return e.mensagem();
    }
    return {};
}

} // namespace

// The base printer implements no output: its operations throw an error whose text is the
// operation's name, with DACTE in capitals. The overloads taking a device give the same name as
// the PDF ones without it. Null arguments are fine here, since the error comes regardless of the
// document.
TEST(CTeUtilitarios, DACTEPadraoLevantaONomeDaOperacao)
{
    TFscCTeDACTEClass dacte;
    const TCTe cte;
    QBuffer b;
    EXPECT_EQ(erro([&] { dacte.ImprimirDACTe(&cte); }), QStringLiteral("ImprimirDACTE"));
    EXPECT_EQ(erro([&] { dacte.ImprimirDACTePDF(&cte); }), QStringLiteral("ImprimirDACTEPDF"));
    EXPECT_EQ(erro([&] { dacte.ImprimirDACTePDF(b, &cte); }), QStringLiteral("ImprimirDACTEPDF"));
    EXPECT_EQ(erro([&] { dacte.ImprimirEVENTO(nullptr); }), QStringLiteral("ImprimirEVENTO"));
    EXPECT_EQ(erro([&] { dacte.ImprimirEVENTOPDF(nullptr); }), QStringLiteral("ImprimirEVENTOPDF"));
    EXPECT_EQ(erro([&] { dacte.ImprimirEVENTOPDF(b, nullptr); }), QStringLiteral("ImprimirEVENTOPDF"));
    EXPECT_EQ(erro([&] { dacte.ImprimirINUTILIZACAO(nullptr); }), QStringLiteral("ImprimirINUTILIZACAO"));
    EXPECT_EQ(erro([&] { dacte.ImprimirINUTILIZACAOPDF(nullptr); }),
              QStringLiteral("ImprimirINUTILIZACAOPDF"));
    EXPECT_EQ(dacte.TipoDACTE(), TfscTipoImpressao::tiRetrato);
    EXPECT_EQ(dacte.TamanhoPapel, TfscTamanhoPapel::tpA4);
    EXPECT_EQ(dacte.PosCanhoto, TPosRecibo::prCabecalho);
}

TEST(CTeUtilitarios, DACTELigadoAUmSoComponenteEPastaDoPDF)
{
    TFscCTe primeiro;
    TFscCTe segundo;
    TFscCTeDACTEClass dacte;
    primeiro.SetDACTE(&dacte);
    segundo.SetDACTE(&dacte);
    // A printer belongs to one component at a time: linking it to the second also clears the first
    // one's pointer, so neither side keeps a stale link.
    EXPECT_EQ(primeiro.DACTE(), nullptr);
    EXPECT_EQ(segundo.DACTE(), &dacte);
    EXPECT_EQ(dacte.FscCTE(), &segundo);

    // With the separator on and no document the folder is the base one.
    dacte.setPathPDF(QStringLiteral("/tmp/pdf-cte"));
    dacte.UsaSeparadorPathPDF = true;
    // PathPDF() adds the closing slash that setPathPDF was not given; the printers of these tests
    // rely on it when they append a file name.
    EXPECT_EQ(dacte.PathPDF(), QStringLiteral("/tmp/pdf-cte/"));
    // A loaded document: the model literal of the file settings.
    segundo.Configuracoes().Arquivos.AdicionarLiteral = true;
    // Model 57 becomes the folder "CTe". The printer learns it through the component it is linked
    // to, so the document has to be loaded in `segundo`.
    segundo.Conhecimentos().Add().CTe().ide.modelo = 57;
    EXPECT_EQ(dacte.PathPDF(), QStringLiteral("/tmp/pdf-cte/CTe/"));
}

TEST(CTeUtilitarios, ImpressaoEEmailDeEvento)
{
    TFscCTe cte;
    Correio correio;
    cte.MAIL = &correio;
    TInfEvento &ev = eventoDesacordo(cte);
    const QString semImpressora = QStringLiteral("Componente DACTE não associado.");
    // With no printer linked, these operations stop with the same message. For the e-mail this
    // happens before the mailer is called, as the empty list below shows.
    EXPECT_EQ(erro([&] { cte.ImprimirEvento(); }), semImpressora);
    EXPECT_EQ(erro([&] { cte.ImprimirEventoPDF(); }), semImpressora);
    EXPECT_EQ(erro([&] { cte.ImprimirInutilizacao(); }), semImpressora);
    EXPECT_EQ(erro([&] { cte.ImprimirInutilizacaoPDF(); }), semImpressora);
    EXPECT_EQ(erro([&] { cte.EnviarEmailEvento(QStringLiteral("a@b.com"), QStringLiteral("Evento"), {}); }),
              semImpressora);
    EXPECT_TRUE(correio.enviadas.empty());

    DACTEEventos dacte;
    dacte.setPathPDF(QStringLiteral("/tmp/pdf"));
    cte.SetDACTE(&dacte);
    cte.EnviarEmailEvento(QStringLiteral("a@b.com"), QStringLiteral("Evento"), {QStringLiteral("Segue")},
                          {QStringLiteral("c@d.com")}, {QStringLiteral("/tmp/outro.txt")});
    ASSERT_EQ(correio.enviadas.size(), 1u);
    const TNFeEmail &m = correio.enviadas.front();
    // The name joins the event code, the 44-digit access key and the sequence number padded to
    // three digits, so nSeqEvento 1 gives "001".
    EXPECT_EQ(m.NomeAnexoXML.toStdString(),
              (QStringLiteral("610110") + ev.chCTe + QStringLiteral("001-procEventoCTe.xml")).toStdString());
    EXPECT_TRUE(m.XML.contains("<tpEvento>610110</tpEvento>"));
    // The caller's attachments keep their place and the PDF of the event is added last. The XML is
    // not in this list; it travels in its own field.
    EXPECT_EQ(m.Anexos,
              (QStringList{QStringLiteral("/tmp/outro.txt"), QStringLiteral("/tmp/pdf/evento.pdf")}));
    EXPECT_EQ(m.CC, QStringList{QStringLiteral("c@d.com")});
    EXPECT_TRUE(m.CCO.isEmpty());
    // One call with a null pointer: no CT-e is loaded, so the event is printed without its
    // document.
    EXPECT_EQ(dacte.chamadas, QList<const TCTe *>{nullptr});
}

// Runs the real SMTP mailer against a local server that requires no network, checking the
// envelope, the encryption and both attachments as received.
TEST(CTeUtilitarios, EventoPorEmailChegaAoServidorSMTPComXMLEPDF)
{
    tavil::test::SmtpSink servidor(tavil::test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(servidor.isRunning());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile pdf(pasta.filePath(QStringLiteral("evento.pdf")));
    // The printer class only supplies the name, so the file must exist in the same folder before
    // the mail is sent. It is closed first so that the content is flushed to disk.
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4 evento");
    pdf.close();

    TDFeMailSMTP correio;
    correio.Opcoes.host = QStringLiteral("127.0.0.1");
    correio.Opcoes.port = servidor.port();
    correio.Opcoes.timeoutSeconds = 10;
    correio.Opcoes.user = QStringLiteral("usuario");
    correio.Opcoes.password = QStringLiteral("segredo");
    correio.Opcoes.seguranca = platform::net::SmtpSeguranca::StartTls;
    // The client has to trust the test server's own certificate authority for the StartTls
    // handshake to succeed.
    correio.Opcoes.caBundle = servidor.caBundle();
    correio.Remetente = QStringLiteral("transportes@modelo.com.br");
    correio.NomeRemetente = QStringLiteral("Transportes Modelo");
    TFscCTe cte;
    cte.MAIL = &correio;
    TInfEvento &ev = eventoDesacordo(cte);
    DACTEEventos dacte;
    dacte.setPathPDF(pasta.path());
    cte.SetDACTE(&dacte);
    cte.EnviarEmailEvento(QStringLiteral("cliente@x.com.br; outro@x.com.br"),
                          QStringLiteral("Evento do CT-e"), {QStringLiteral("Segue o evento.")},
                          {QStringLiteral("copia@x.com.br")});

    const auto mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto &m = mensagens.front();
    EXPECT_EQ(m.de, QByteArray("transportes@modelo.com.br"));
    EXPECT_TRUE(m.tls);
    // The recipient text is split at the semicolon and the blank after it is dropped. The copy
    // address follows as a third envelope recipient.
    EXPECT_EQ(m.para, (std::vector<QByteArray>{"cliente@x.com.br", "outro@x.com.br", "copia@x.com.br"}));
    const QByteArray nomeXML = "610110" + ev.chCTe.toLatin1() + "001-procEventoCTe.xml";
    EXPECT_TRUE(m.dados.contains(nomeXML)) << m.dados.left(2000).toStdString();
    EXPECT_TRUE(m.dados.contains("evento.pdf"));
    // Fifteen bytes encode to twenty Base64 characters, without padding and short enough to stay
    // on one line, so a plain search finds them.
    EXPECT_TRUE(m.dados.contains(QByteArray("%PDF-1.4 evento").toBase64()));

    // A server that cannot be reached fails clearly.
    correio.Opcoes.port = 1;
    correio.Opcoes.connectTimeoutSeconds = 2;
    EXPECT_TRUE(erro([&] {
                    cte.EnviarEmailEvento(QStringLiteral("cliente@x.com.br"), QStringLiteral("Evento"), {});
                }).startsWith(QStringLiteral("Falha ao enviar o e-mail: ")));
}
