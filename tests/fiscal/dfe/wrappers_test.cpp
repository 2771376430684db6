/*
 * Exercises building and reading back fiscal XML: signature blocks, fields written through a DOM,
 * typed node reading, and the wrappers that join a signed NF-e to its authorization protocol.
 * Sample texts come from a few helpers that share one access key, so document, signature reference
 * and protocol can be matched with one another. The wrapper tests set fields or write files to a
 * temporary folder, call GerarXML, then inspect the output text, the generated protocol and the
 * alert list. Where two spellings of the same XML are acceptable the comparison is made on
 * canonical forms; elsewhere the exact text matters, down to spaces and attribute order.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <libxml/c14n.h>

#include "fiscal/dfe/dom_writer.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/signature_helpers.h"
#include "schema_check.h"

using namespace tavil::fiscal;
using tavil::platform::TDateTime;
using T = TfscTipoCampo;

namespace {

// The 44-digit key starts with the state code 35, which the UTC offset test relies on. The same
// value goes into the infNFe Id, the signature URI and chNFe, so changing it in only one of these
// breaks the matching.
const QString kChave = QStringLiteral("35240311222333000181550010000001231123456786");

// The digest, signature value and certificate are fixed texts; nothing is computed from the
// content, so this suits layout and matching tests, not cryptographic checks. The XML declaration
// and line break at the start are deliberate: the wrappers have to drop them before embedding the
// document.
QString nfeAssinada()
{
    TSignature s;
    s.URI = QStringLiteral("#NFe") + kChave;
    s.DigestValue = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");
    s.SignatureValue = QStringLiteral("U2lnbmF0dXJl");
    s.X509Certificate = QStringLiteral("Q2VydGlmaWNhZG8=");
    s.GerarXML();
    // Both values go into one arg call, which substitutes them in a single pass, so a percent sign
    // inside the signature text could not be taken for a placeholder.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
               "<infNFe versao=\"4.00\" Id=\"NFe%1\"><ide><cUF>35</cUF><xNatOp>Venda &amp; troca</xNatOp>"
               "</ide></infNFe>%2</NFe>")
        .arg(kChave, s.Gerador.ArquivoFormatoXML);
}

// The fragment declares no namespace, so it takes the one of whatever element it is placed in.
// chNFe is what ties it to a document, and a distinct nProt lets a test tell which protocol was
// picked.
QString protocolo(const QString &chave, const QString &nProt)
{
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
               "<chNFe>%1</chNFe><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto><nProt>%2</nProt>"
               "<digVal>qdHfrKxK2nDf6Gdn6yp4+gBGPwE=</digVal><cStat>100</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
        .arg(chave, nProt);
}

// ASSERT_TRUE requires a void function and returns from this helper only, not from the calling
// test. The file is flushed and closed when f goes out of scope, so the caller can read it right
// away.
void grava(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// Inclusive C14N 1.0 of the whole document, without comments. It drops the declaration, orders
// attributes and expands empty elements, so two texts compare equal when only such spelling
// differs. The input must be well-formed.
QByteArray canonico(const QString &xml)
{
    const QByteArray u = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(u.constData(), int(u.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlChar *saida = nullptr;
    const int n = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &saida);
    // The bytes are copied here because libxml2 owns the output buffer, which is released on the
    // next line.
    QByteArray r(reinterpret_cast<const char *>(saida), n);
    xmlFree(saida);
    xmlFreeDoc(doc);
    return r;
}

// Smallest concrete writer: one root element with a signature inside it. The using declaration
// makes GravaCNPJCPF callable from the tests.
class EscritorTeste : public TFscXmlWriter
{
public:
    bool GerarXml() override
    {
        xmlNode *raiz = CriaElemento(QStringLiteral("evento"), kNamespaceNFe);
        // From here the document owns the root, and nodes added below it are freed together with
        // the document.
        xmlDocSetRootElement(Document(), raiz);
        TSignature s;
        s.URI = QStringLiteral("#ID1");
        s.DigestValue = QStringLiteral("ZGln");
        s.SignatureValue = QStringLiteral("c2ln");
        s.X509Certificate = QStringLiteral("Y2VydA==");
        xmlAddChild(raiz, GeraSignature(s));
        return true;
    }
    using TFscXmlWriter::GravaCNPJCPF;

protected:
    std::unique_ptr<TFscXmlWriterOptions> CriaOpcoes() override
    {
        return std::make_unique<TFscXmlWriterOptions>();
    }
};

} // namespace

// Compares byte for byte: elements without content but with attributes close with a space before
// the slash, while empty values are written as an opening and closing pair. Absent values are no
// error, so GerarXML still returns true.
TEST(TSignature, EmptyValuesGiveTheWholeElement)
{
    TSignature s;
    EXPECT_TRUE(s.GerarXML());
    const QString esperado = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" /><Reference "
        "URI=\"\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" /><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" "
        "/><DigestValue></DigestValue></Reference></SignedInfo>"
        "<SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></"
        "KeyInfo>"
        "</Signature>");
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, esperado);

    // The signing template for the same reference is the same element.
    s.URI = QStringLiteral("#NFe1");
    // Generating again on the same object has to replace the earlier output; if it were appended,
    // the comparison below would fail.
    s.GerarXML();
    // The template receives the bare id and adds the # itself: NFe1 here corresponds to the URI
    // #NFe1 above.
    EXPECT_EQ(MontaModeloAssinatura(QStringLiteral("NFe1"), true, {}, {}, TSSLDgst::dgstSHA1),
              s.Gerador.ArquivoFormatoXML);
    EXPECT_TRUE(MontaModeloAssinatura(QStringLiteral("x"), false, {}, {}, TSSLDgst::dgstSHA256)
                    .contains(QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256")));
    // The digest and signature values are still empty at this point, so the check looks for the
    // signature's presence and not for its content.
    EXPECT_TRUE(XmlAssinado(s.Gerador.ArquivoFormatoXML));
}

TEST(TSignature, FilledValuesPassTheSchemaAndReadBack)
{
    TSignature s;
    s.URI = QStringLiteral("#NFe") + kChave;
    s.DigestValue = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");
    // Both lengths are multiples of four and use only base64 letters, so the schema accepts them
    // as base64 even though they exceed the writer's limit of 999.
    s.SignatureValue = QString(1400, QLatin1Char('A'));
    s.X509Certificate = QString(1200, QLatin1Char('B'));
    EXPECT_FALSE(s.GerarXML()); // longer than 999: written whole, alert raised
    EXPECT_TRUE(s.Gerador.ArquivoFormatoXML.contains(s.X509Certificate));
    // One alert for each value that is too long, 1400 and 1200 characters; the short digest adds
    // none.
    EXPECT_EQ(s.Gerador.ListaDeAlertas.size(), 2);
    EXPECT_EQ(erroSchema(s.Gerador.ArquivoFormatoXML, "xmldsig-core-schema_v1.01.xsd"), QString());

    XmlDocPtr doc = LeXmlSeguro(s.Gerador.ArquivoFormatoXML);
    TSignature lida;
    LeSignatureNo(xmlDocGetRootElement(doc.get()), lida);
    EXPECT_EQ(lida.URI, s.URI);
    EXPECT_EQ(lida.DigestValue, s.DigestValue);
    EXPECT_EQ(lida.SignatureValue, s.SignatureValue);
    EXPECT_EQ(lida.X509Certificate, s.X509Certificate);

    TSignature indentada;
    // Indentation is three spaces per level with CRLF line ends: Reference is at level two and
    // gets 6 spaces, Transforms 9 and Transform 12.
    indentada.Gerador.Opcoes.IdentarXML = true;
    indentada.GerarXML();
    EXPECT_TRUE(indentada.Gerador.ArquivoFormatoXML.contains(
        QStringLiteral("\r\n      <Reference URI=\"\">\r\n         <Transforms>\r\n            <Transform")));
    EXPECT_TRUE(
        indentada.Gerador.ArquivoFormatoXML.endsWith(QStringLiteral("   </KeyInfo>\r\n</Signature>\r\n")));
}

// The signature is produced by two separate routes, DOM nodes and plain text, which must agree.
// Canonical comparison tolerates different spelling but still exposes a wrong namespace, since the
// signature has its own inside the NF-e one.
TEST(TFscXmlWriter, SignatureElementEqualsTheTextBlockCanonically)
{
    EscritorTeste w;
    ASSERT_TRUE(w.GerarXml());
    const QString xml = w.Xml();
    EXPECT_FALSE(xml.startsWith(QStringLiteral("<?xml")));
    TSignature s;
    s.URI = QStringLiteral("#ID1");
    s.DigestValue = QStringLiteral("ZGln");
    s.SignatureValue = QStringLiteral("c2ln");
    s.X509Certificate = QStringLiteral("Y2VydA==");
    s.GerarXML();
    const QString texto = QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                          s.Gerador.ArquivoFormatoXML + QStringLiteral("</evento>");
    EXPECT_EQ(canonico(xml), canonico(texto));
}

TEST(TFscXmlWriter, FieldWriter)
{
    EscritorTeste w;
    w.GerarXml();
    // A required field (last number 1) without a value still yields a node, along with an alert.
    // With 0 in that position the next call returns null, so callers must be ready for no node at
    // all.
    xmlNode *vazio =
        w.GravaCampo(TTipoCampoXml::tcStr, QStringLiteral("A1"), QStringLiteral("x"), 1, 10, 1, QString());
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(w.ListaDeAlertas.first().endsWith(QStringLiteral("Nenhum valor informado.")));
    EXPECT_EQ(
        w.GravaCampo(TTipoCampoXml::tcStr, QStringLiteral("A2"), QStringLiteral("y"), 1, 10, 0, QString()),
        nullptr);

    // Accents are removed, the ampersand is escaped on output, and the attribute text is
    // normalized from tipo = 1 to tipo="1". The returned node is detached until the caller adds it
    // to the tree.
    xmlNode *e = w.GravaCampo(TTipoCampoXml::tcStr, QStringLiteral("A3"), QStringLiteral("xJust"), 1, 60, 1,
                              QStringLiteral("Pão & cia"), {}, true, QStringLiteral("tipo = 1"));
    xmlAddChild(xmlDocGetRootElement(w.Document()), e);
    EXPECT_TRUE(w.Xml().contains(QStringLiteral("<xJust tipo=\"1\">Pao &amp; cia</xJust>")));
    // A value already wrapped in CDATA passes through whole, with neither the question mark nor
    // the ampersand altered.
    xmlNode *cdata = w.GravaCampo(TTipoCampoXml::tcStr, {}, QStringLiteral("q"), 0, 600, 1,
                                  QStringLiteral("<![CDATA[a?b&c]]>"), {}, false);
    xmlAddChild(xmlDocGetRootElement(w.Document()), cdata);
    EXPECT_TRUE(w.Xml().contains(QStringLiteral("<q><![CDATA[a?b&c]]></q>")));
    xmlAddChild(xmlDocGetRootElement(w.Document()), vazio);
    EXPECT_TRUE(w.Xml().contains(QStringLiteral("<x></x>")));

    // Alerts accumulate over calls, so the one left by the first field has to go before counting
    // again.
    w.ListaDeAlertas.clear();
    // One character against a minimum of 2 raises no alert; only exceeding the maximum does, as
    // the next call shows with three characters against 2.
    w.GravaCampo(TTipoCampoXml::tcStr, QStringLiteral("A4"), QStringLiteral("z"), 2, 5, 1,
                 QStringLiteral("a"));
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
    w.GravaCampo(TTipoCampoXml::tcStr, QStringLiteral("A5"), QStringLiteral("z"), 1, 2, 1,
                 QStringLiteral("abc"));
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(
        w.ListaDeAlertas.first().endsWith(QStringLiteral("Tamanho maior que o máximo permitido [abc].")));
    // Rounded, not cut, to seven decimals: 0.123456789 becomes 0.1234568, with a point as
    // separator.
    xmlNode *de7 = w.GravaCampo(TTipoCampoXml::tcDe7, {}, QStringLiteral("p"), 1, 15, 1, 0.123456789);
    EXPECT_EQ(textoNo(de7), QStringLiteral("0.1234568"));
    // Punctuation is stripped first; the 11 digits that remain select the CPF tag.
    xmlNode *cpf =
        w.GravaCNPJCPF(QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(nomeLocal(cpf), QStringLiteral("CPF"));
    EXPECT_EQ(textoNo(cpf), QStringLiteral("12345678909"));
}

TEST(XmlNodeReader, ValuesAndCodes)
{
    XmlDocPtr doc =
        LeXmlSeguro(QStringLiteral("<r><a>-12</a><b>1.234,56</b><c>1,5</c><d>TRUE</d><e>05/03/2024</e>"
                                   "<f><CNPJ></CNPJ><CPF>12345678909</CPF></f></r>"));
    xmlNode *r = xmlDocGetRootElement(doc.get());
    // The integer reader drops the minus sign, so -12 comes back as 12.
    EXPECT_EQ(LeConteudoNo(filhoPorNome(r, "a"), TTipoCampoXml::tcInt).toInt(), 12);
    // Brazilian notation: the point groups thousands and the comma marks decimals, giving 1234.56.
    EXPECT_DOUBLE_EQ(LeConteudoNo(filhoPorNome(r, "b"), TTipoCampoXml::tcDe2).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(LeConteudoNo(filhoPorNome(r, "c"), TTipoCampoXml::tcDe2).toDouble(), 1.5);
    EXPECT_TRUE(LeConteudoNo(filhoPorNome(r, "d"), TTipoCampoXml::tcBoolStr).toBool());
    // The same text gives two dates depending on the field type: day first yields 5 March, month
    // first yields 3 May.
    EXPECT_EQ(TDateTime(LeConteudoNo(filhoPorNome(r, "e"), TTipoCampoXml::tcDatVcto).toDouble()).date(),
              QDate(2024, 3, 5));
    EXPECT_EQ(TDateTime(LeConteudoNo(filhoPorNome(r, "e"), TTipoCampoXml::tcDatMDA).toDouble()).date(),
              QDate(2024, 5, 3));
    // A null node reads as zero, so an optional element can be passed straight from the lookup.
    EXPECT_DOUBLE_EQ(LeConteudoNo(nullptr, TTipoCampoXml::tcDat).toDouble(), 0.0);
    // CNPJ is present but empty, so the reader must go on to CPF instead of stopping at the first
    // tag found.
    EXPECT_EQ(LeCNPJCPFNo(filhoPorNome(r, "f")), QStringLiteral("12345678909"));
    bool ok = false;
    EXPECT_EQ(StrToAmbiente(ok, QStringLiteral("2")), TFscTipoAmbiente::taHomologacao);
    EXPECT_TRUE(ok);
    // An unknown code still returns a usable value, production, so callers must look at ok to tell
    // it from a real answer.
    EXPECT_EQ(StrToAmbiente(ok, QStringLiteral("3")), TFscTipoAmbiente::taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AmbienteToStr(TFscTipoAmbiente::taHomologacao), QStringLiteral("2"));
    EXPECT_EQ(NormalizaBoolTexto(QStringLiteral("tRuE")), QStringLiteral("True"));
    EXPECT_EQ(NormalizaBoolTexto(QStringLiteral("1")), QStringLiteral("False"));
}

TEST(TProcNFe, WrapperRoundTripFromFields)
{
    TProcNFe p;
    p.XML_NFe = nfeAssinada();
    p.Versao = QStringLiteral("4.00");
    p.nProt = QStringLiteral("135240000012345");
    p.chNFe = kChave;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.dhRecbto = TDateTime::fromDateTime(QDate(2018, 12, 15), QTime(10, 21, 0));
    p.digVal = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");

    // The protocol from the fields, as the web services do when only the values are known.
    QTemporaryDir dir;
    const QString caminhoNFe = dir.filePath(QStringLiteral("nfe.xml"));
    grava(caminhoNFe, p.XML_NFe);
    // With the text cleared, the file at PathNFe is the only source of the document.
    p.XML_NFe.clear();
    p.PathNFe = caminhoNFe;
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_TRUE(
        p.XML_prot.startsWith(QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135240000012345\">")));
    // Brazilian daylight saving time was in force on 15 December 2018, hence -02:00 for São Paulo
    // instead of the usual -03:00.
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<dhRecbto>2018-12-15T10:21:00-02:00</dhRecbto>")));
    EXPECT_FALSE(p.XML_prot.contains(QStringLiteral("cMsg")));

    const QString proc = p.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(
        proc.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe")));
    // The document carried its own declaration; only the wrapper's may remain, as a second one
    // inside the root would not be well-formed.
    EXPECT_EQ(proc.count(QStringLiteral("<?xml")), 1);
    EXPECT_TRUE(proc.endsWith(p.XML_prot + QStringLiteral("</nfeProc>")));

    // Read back: the protocol, the document and its signature.
    TLeitor l;
    l.setArquivo(proc);
    // The reader is stateful: rExtrai selects a group and the following rCampo and rAtributo calls
    // read from it, so the order of these lines matters. Each extraction searches the whole text
    // again, since infNFe lies outside protNFe.
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("protNFe")).isEmpty());
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("nProt")).toString(), QStringLiteral("135240000012345"));
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("chNFe")).toString(), kChave);
    EXPECT_EQ(l.rCampo(T::tcInt, QStringLiteral("cStat")).toInt(), 100);
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("tpAmb")).toString(), QStringLiteral("2"));
    // The text ends in -02:00 yet the value equals the original 10:21, so the offset is not
    // applied when reading.
    EXPECT_EQ(TDateTime(l.rCampo(T::tcDatHor, QStringLiteral("dhRecbto")).toDouble()), p.dhRecbto);
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("infNFe")).isEmpty());
    EXPECT_EQ(l.rAtributo(QStringLiteral("Id=")).toString(), QStringLiteral("NFe") + kChave);
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("xNatOp")).toString(), QStringLiteral("Venda & troca"));
    // The signed document inside the wrapper is canonically the same (its signature stays valid).
    const QString nfeNoProc = l.rExtrai(1, QStringLiteral("NFe")).texto();
    EXPECT_EQ(canonico(nfeNoProc), canonico(nfeAssinada()));
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("Signature")).isEmpty());
    EXPECT_EQ(l.rAtributo(QStringLiteral("Reference URI=")).toString(), QStringLiteral("#NFe") + kChave);
    EXPECT_EQ(l.rCampo(T::tcStr, QStringLiteral("DigestValue")).toString(),
              QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE="));

    // The protocol satisfies the layout inside a receipt answer.
    const QString resposta =
        QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000000000001</nRec>"
                       "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>2018-12-15T10:21:00-02:00</dhRecbto>%1</retConsReciNFe>")
            .arg(p.XML_prot);
    // The generated protocol has no namespace of its own and takes the answer's default one, which
    // the schema requires.
    EXPECT_EQ(erroSchema(resposta, "retConsReciNFe_v4.00.xsd"), QString());
}

// Version 2.00 writes the date without an offset, and a protocol number that already starts with
// ID does not get the prefix twice. chNFe stays unset, so the key has to come from the document
// file.
TEST(TProcNFe, OffsetByVersionAndProtocolId)
{
    TProcNFe p;
    QTemporaryDir dir;
    p.PathNFe = dir.filePath(QStringLiteral("nfe.xml"));
    grava(p.PathNFe, nfeAssinada());
    p.Versao = QStringLiteral("2.00");
    p.nProt = QStringLiteral("ID135240000012345");
    p.verAplic = QStringLiteral("SVRS202401");
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 0));
    ASSERT_TRUE(p.GerarXML());
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<infProt Id=\"ID135240000012345\">")));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<dhRecbto>2024-03-15T10:21:00</dhRecbto>")));

    TProcNFe virtual_;
    virtual_.PathNFe = p.PathNFe;
    virtual_.Versao = QStringLiteral("4.00");
    virtual_.nProt = QStringLiteral("1");
    virtual_.verAplic = QStringLiteral("SVRS202401");
    virtual_.dhRecbto = TDateTime::fromDateTime(QDate(2018, 12, 15), QTime(10, 21, 0));
    ASSERT_TRUE(virtual_.GerarXML());
    // The key's state (35, São Paulo) decides for a virtual authority.
    EXPECT_TRUE(virtual_.XML_prot.contains(QStringLiteral("<dhRecbto>2018-12-15T10:21:00-02:00</dhRecbto>")));
}

// The matching protocol sits between two that belong to another key, so taking simply the first or
// the last would fail. The chosen number is also copied back into nProt.
TEST(TProcNFe, ReceiptAnswerPicksTheDocumentsProtocol)
{
    QTemporaryDir dir;
    const QString outra = QStringLiteral("35240311222333000181550010000001241123456781");
    TProcNFe p;
    p.PathNFe = dir.filePath(QStringLiteral("nfe.xml"));
    p.PathRetConsReciNFe = dir.filePath(QStringLiteral("recibo.xml"));
    p.Versao = QStringLiteral("4.00");
    grava(p.PathNFe, nfeAssinada());
    grava(p.PathRetConsReciNFe, QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                               "versao=\"4.00\"><cStat>104</cStat>%1%2%3"
                                               "</retConsReciNFe>")
                                    .arg(protocolo(outra, QStringLiteral("135240000000001")),
                                         protocolo(kChave, QStringLiteral("135240000000002")),
                                         protocolo(outra, QStringLiteral("135240000000003"))));
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_TRUE(p.Gerador.ListaDeAlertas.isEmpty());
    EXPECT_EQ(p.nProt, QStringLiteral("135240000000002"));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<nProt>135240000000002</nProt>")));
    // A protocol taken from an answer gets the namespace written on it, unlike one built from
    // fields, which starts directly with versao.
    EXPECT_TRUE(
        p.XML_prot.startsWith(QStringLiteral("<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"")));

    TProcNFe semProtocolo;
    semProtocolo.PathNFe = p.PathNFe;
    semProtocolo.PathRetConsReciNFe = dir.filePath(QStringLiteral("recibo2.xml"));
    grava(semProtocolo.PathRetConsReciNFe, QStringLiteral("<retConsReciNFe>%1</retConsReciNFe>")
                                               .arg(protocolo(outra, QStringLiteral("135240000000001"))));
    // With no protocol for this key, nothing is produced: the result is false, the output stays
    // empty and a single alert gives the reason.
    EXPECT_FALSE(semProtocolo.GerarXML());
    EXPECT_TRUE(semProtocolo.Gerador.ArquivoFormatoXML.isEmpty());
    ASSERT_EQ(semProtocolo.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(semProtocolo.Gerador.ListaDeAlertas.first().contains(QStringLiteral("PROTOCOLO/NFe")));

    // A path that does not exist is reported through the return value and an alert, whereas
    // TProcDFe throws.
    TProcNFe semArquivo;
    semArquivo.PathNFe = dir.filePath(QStringLiteral("nada.xml"));
    EXPECT_FALSE(semArquivo.GerarXML());
    EXPECT_TRUE(semArquivo.Gerador.ListaDeAlertas.first().contains(QStringLiteral("Arquivo não encontrado")));
}

// The answer holds both an authorization (111) and a cancellation (222). With status 101 the
// number, the Id and the date must come from infCanc, so the protocol is dated the 16th and not
// the 15th.
TEST(TProcNFe, SituationAnswerOfACancelledDocument)
{
    QTemporaryDir dir;
    TProcNFe p;
    p.PathNFe = dir.filePath(QStringLiteral("nfe.xml"));
    p.PathRetConsSitNFe = dir.filePath(QStringLiteral("sit.xml"));
    p.Versao = QStringLiteral("4.00");
    grava(p.PathNFe, nfeAssinada());
    grava(p.PathRetConsSitNFe,
          QStringLiteral(
              "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><cStat>101</cStat>"
              "<xMotivo>Cancelamento homologado</xMotivo><chNFe>%1</chNFe>"
              "<infProt><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto><nProt>111</nProt></infProt>"
              "<infCanc><dhRecbto>2024-03-16T08:00:00-03:00</dhRecbto><nProt>222</nProt></infCanc>"
              "</retConsSitNFe>")
              .arg(kChave));
    ASSERT_TRUE(p.GerarXML());
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<infProt Id=\"ID222\">")));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<nProt>222</nProt>")));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<dhRecbto>2024-03-16T08:00:00-03:00</dhRecbto>")));
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<cStat>101</cStat>")));
}

// The root name derives from the document type, NFe giving nfeProc. Unlike TProcNFe, this wrapper
// returns the text directly, writes no declaration and puts the namespace before versao.
TEST(TProcDFe, GenericWrapper)
{
    TProcDFe p(QStringLiteral("4.00"), QStringLiteral("NFe"),
               QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    p.XML_DFe = nfeAssinada();
    p.XML_prot = protocolo(kChave, QStringLiteral("135240000000002"));
    const QString proc = p.GerarXML();
    EXPECT_TRUE(proc.startsWith(
        QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe")));
    EXPECT_TRUE(proc.endsWith(p.XML_prot + QStringLiteral("</nfeProc>")));

    // With neither text nor a readable file for the document, GerarXML throws instead of returning
    // an empty string.
    TProcDFe vazio(QStringLiteral("4.00"), QStringLiteral("NFe"), {});
    vazio.PathDFe = QStringLiteral("/nao/existe.xml");
    EXPECT_THROW(vazio.GerarXML(), EFscException);
}
