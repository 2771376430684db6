// The NF-e writer over a table of documents: each one written, signed with a test certificate, written
// again with its signature (the same text must come out), checked against the layout's schemas in
// its plain and processed forms and by xmlsec1; some kept as golden files.
#include "fiscal/nfe/xml/nfe_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/dfe/ssl_xmlsec.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "nfe_writer_docs.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/schema_validator.h"

using namespace tavil::fiscal;
using namespace tavil::testes::nfe;
using tavil::platform::TDateTime;

namespace {

// Set together with IdCSRT equal to 1. The golden documents are written with it, so a change here
// can alter the expected files.
const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else. The
// result has no slash at the end; callers add it with the schema's name.
QString pastaSchemas()
{
    return QStringLiteral(TAVIL_SHARED_DIR) + QStringLiteral("/schemas/nfe/PL_009_V4");
}

// Points into the source tree, so a run that updates the golden files changes the sources
// themselves.
QString pastaGolden()
{
    return QStringLiteral(TAVIL_SOURCE_DIR) + QStringLiteral("/tests/fiscal/nfe/golden");
}

// Text of the first element of that local name, read with libxml2.
QString valorElemento(const QString &xml, const char *nome)
{
    const QByteArray bytes = xml.toUtf8();
    // NONET keeps libxml2 from fetching anything over the network while it parses.
    xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    // Text that does not parse gives the same empty string as a missing or empty element, so an
    // empty result alone proves little.
    if (!doc)
        return {};
    QString valor;
    // Depth-first search in document order that stops at the first match. It is a std::function
    // captured by reference so that it can call itself. The name is compared without its
    // namespace, so elements of the layout and of the signature are found alike.
    std::function<bool(xmlNode *)> procura = [&](xmlNode *n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE &&
                xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(nome))) {
                // The content is a newly allocated string that the caller has to release, so it is
                // copied into the QString first.
                xmlChar *c = xmlNodeGetContent(n);
                valor = QString::fromUtf8(reinterpret_cast<const char *>(c));
                xmlFree(c);
                return true;
            }
            if (n->type == XML_ELEMENT_NODE && procura(n->children))
                return true;
        }
        return false;
    };
    // When nothing matches, the value simply stays empty. The document can be freed afterwards
    // because the result no longer points into it.
    procura(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return valor;
}

// Equal texts, or the first difference with some context around it.
::testing::AssertionResult textosIguais(const QString &obtido, const QString &esperado)
{
    if (obtido == esperado)
        return ::testing::AssertionSuccess();
    // Stops at the first difference, or at the end of the shorter text when one is the beginning
    // of the other.
    qsizetype i = 0;
    while (i < obtido.size() && i < esperado.size() && obtido[i] == esperado[i])
        ++i;
    // Shows 160 characters starting 60 before the difference: at position 1000 the excerpt begins
    // at 940. Near the start, say at position 20, it begins at 0 instead of a negative position.
    return ::testing::AssertionFailure()
           << "diferem na posição " << i << "\n obtido:   ..."
           << qPrintable(obtido.mid(qMax<qsizetype>(0, i - 60), 160)) << "\n esperado: ..."
           << qPrintable(esperado.mid(qMax<qsizetype>(0, i - 60), 160));
}

// Returns void because ASSERT_TRUE needs that. A failed open marks the test as failed and leaves
// this function only; the caller goes on.
void grava(const QString &caminho, const QString &texto)
{
    // WriteOnly empties an existing file, which lets the same path be written twice. The
    // destructor closes the file at the return, so the text is complete when another program reads
    // it.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// Keeps one folder, one test key and one loaded certificate for all tests of the suite, so the key
// is generated once per run. The tests only read the certificate, and they share the folder for
// their files.
class NFeWriterTabela : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the certificate files are made inside the folder, and the PFX is
        // loaded from there with the password that came with it.
        s_pasta = new QTemporaryDir;
        s_teste = new tavil::testes::CertificadoTeste(tavil::testes::GeraCertificadoTeste(s_pasta->path()));
        s_cert = new tavil::platform::CertificadoA1(
            tavil::platform::CertificadoA1::CarregaPFX(s_teste->arquivoPFX, s_teste->senha));
    }
    static void TearDownTestSuite()
    {
        // Reverse order of the set-up. Deleting the folder object last removes the certificate
        // files and every document written next to them.
        delete s_cert;
        delete s_teste;
        delete s_pasta;
    }

    // Also receives the signed documents that are handed to xmlsec1.
    static QTemporaryDir *s_pasta;
    // Paths and password of the generated certificate: the PFX is for signing, the PEM for
    // checking the signature.
    static tavil::testes::CertificadoTeste *s_teste;
    static tavil::platform::CertificadoA1 *s_cert;
};

QTemporaryDir *NFeWriterTabela::s_pasta = nullptr;
tavil::testes::CertificadoTeste *NFeWriterTabela::s_teste = nullptr;
tavil::platform::CertificadoA1 *NFeWriterTabela::s_cert = nullptr;

} // namespace

// Each document is written three times by the same writer: unsigned, with the signature values in
// the tree, and with the protocol. Signing happens on the first text, so the later ones must
// repeat the signed part exactly or the signature no longer matches.
TEST_F(NFeWriterTabela, CadaDocumentoEscritoAssinadoValidoNoSchemaENoXmlsec1)
{
    const QString schemaNFe = pastaSchemas() + QStringLiteral("/nfe_v4.00.xsd");
    const QString schemaProc = pastaSchemas() + QStringLiteral("/procNFe_v4.00.xsd");
    for (const CasoDocumento &caso : DocumentosValidos()) {
        SCOPED_TRACE(qPrintable(caso.nome));
        // A new tree for each case. The writer works on it by reference, so values set in it
        // between two calls of GerarXml appear in the next text.
        auto nfe = caso.monta();
        TNFeW w(*nfe);
        w.IdCSRT = 1;
        w.CSRT = kCSRT;
        // GerarXml gives false when there are alerts, as the tests further down show, so a valid
        // document must pass without any. The list is printed to tell which field failed.
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        const QString semAssinatura = w.Gerador.ArquivoFormatoXML;
        // The digest covers the text inside infNFe, where a line break would become part of the
        // signed data.
        EXPECT_FALSE(semAssinatura.contains(QLatin1Char('\n')));
        EXPECT_FALSE(semAssinatura.contains(QLatin1String("<Signature")));

        const QString assinado = tavil::platform::AssinaXml(semAssinatura, QStringLiteral("infNFe"), *s_cert);
        // The three values go from the signed text into the tree, so that the second writing
        // builds the signature block from them by itself.
        nfe->Signature.DigestValue = valorElemento(assinado, "DigestValue");
        nfe->Signature.SignatureValue = valorElemento(assinado, "SignatureValue");
        nfe->Signature.X509Certificate = valorElemento(assinado, "X509Certificate");
        QString esperado = assinado;
        // The supplement of an NFC-e stands outside infNFe, the signed element, so it can be added
        // after signing without changing the digest. It also could not come earlier, because the
        // QR code carries the key, which is known only after the first writing.
        if (nfe->Ide.modelo == 65) {
            const QString chave = nfe->infNFe.ID.mid(3);
            // This address contains the ?p= mark, so the writer puts it out as plain escaped text
            // and not in a CDATA section as for the code without the mark.
            nfe->infNFeSupl.qrCode =
                QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + chave +
                QStringLiteral("|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567");
            nfe->infNFeSupl.urlChave =
                QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
            // The layout wants the supplement between infNFe and the signature, so it goes in
            // front of the first Signature in the expected text.
            esperado.insert(esperado.indexOf(QLatin1String("<Signature")),
                            QStringLiteral("<infNFeSupl><qrCode>") + nfe->infNFeSupl.qrCode.toHtmlEscaped() +
                                QStringLiteral("</qrCode><urlChave>") + nfe->infNFeSupl.urlChave +
                                QStringLiteral("</urlChave></infNFeSupl>"));
        }
        // Second writing, from the same tree plus the signature values and, for model 65, the
        // supplement.
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        const QString comAssinatura = w.Gerador.ArquivoFormatoXML;
        // The second writing repeats the signed text byte for byte and adds the signature block (whose empty
        // elements the signature writer closes with " />", the same canonical form).
        EXPECT_TRUE(textosIguais(
            QString(comAssinatura).replace(QLatin1String("\" />"), QLatin1String("\"/>")), esperado));

        QString erros;
        EXPECT_TRUE(tavil::platform::ValidaSchemaXml(comAssinatura, schemaNFe, erros)) << qPrintable(erros);
        // The name is built from the key, which GerarXml has stored by now.
        const QString arquivo = s_pasta->path() + QLatin1Char('/') + w.ObterNomeArquivo();
        grava(arquivo, comAssinatura);
        QString saida;
        // The reference in the signature points to an Id attribute, so the check has to be told
        // which element carries it, here infNFe.
        EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_teste->arquivoPEM,
                                                             QStringLiteral("infNFe"), &saida))
            << qPrintable(saida);

        // The processed form.
        TProcNFe &p = nfe->procNFe;
        p.tpAmb = TfscTipoAmbiente::taHomologacao;
        p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
        // The protocol repeats the key without the NFe prefix, and below it the digest of the
        // signature.
        p.chNFe = nfe->infNFe.ID.mid(3);
        p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 5, 10), QTime(10, 31, 5));
        p.nProt = QStringLiteral("135240000012345");
        p.digVal = nfe->Signature.DigestValue;
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        // The filled protocol makes the third text a nfeProc around the NFe. The signature values
        // are still in the tree, so the inner document comes out signed.
        ASSERT_TRUE(w.GerarXml());
        const QString processado = w.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(processado.startsWith(
            QLatin1String("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe")));
        // The time is set without an offset, and the writer adds the one of the issuer's state,
        // three hours behind UTC.
        EXPECT_TRUE(processado.contains(QLatin1String("<dhRecbto>2024-05-10T10:31:05-03:00</dhRecbto>")));
        EXPECT_TRUE(tavil::platform::ValidaSchemaXml(processado, schemaProc, erros)) << qPrintable(erros);
        // Replaces the plain document in the same file.
        grava(arquivo, processado);
        // The signature has to hold inside the wrapper as well. Inclusive canonicalisation takes
        // namespace declarations of outer elements into account, so a wrapper that declared
        // another one could break a signature that was valid in the plain form.
        EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_teste->arquivoPEM,
                                                             QStringLiteral("infNFe"), &saida))
            << qPrintable(saida);
    }
}

// An authorised document from outside read and written back: an invoice group without its number, the
// protocol's Id and date-times with offsets other than the issuing state's stay as they were, and the
// text stays valid in the layout.
TEST_F(NFeWriterTabela, LidoEEscritoDeNovoFicaValidoComSeusDados)
{
    auto nfe = DocumentoBase(55);
    // Amounts without an invoice number: the writer reports the missing nFat and still writes the
    // group, beginning at vOrig.
    nfe->Cobr.Fat.vOrig = 30;
    nfe->Cobr.Fat.vLiq = 30;
    TNFeW w(*nfe);
    // False here does not mean that there is no text. The document is complete and is the one that
    // gets signed below.
    EXPECT_FALSE(w.GerarXml()); // the missing invoice number is told
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QLatin1String("nFat")))
        << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(
        QLatin1String("<fat><vOrig>30.00</vOrig><vDesc>0.00</vDesc><vLiq>30.00</vLiq></fat>")));
    const QString assinado =
        tavil::platform::AssinaXml(w.Gerador.ArquivoFormatoXML, QStringLiteral("infNFe"), *s_cert);
    nfe->Signature.DigestValue = valorElemento(assinado, "DigestValue");
    nfe->Signature.SignatureValue = valorElemento(assinado, "SignatureValue");
    nfe->Signature.X509Certificate = valorElemento(assinado, "X509Certificate");
    TProcNFe &p = nfe->procNFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SVRS202405101031");
    p.chNFe = nfe->infNFe.ID.mid(3);
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 5, 10), QTime(10, 31, 5));
    p.nProt = QStringLiteral("135240000012345");
    p.digVal = nfe->Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    // The result is left unchecked because the alert about the invoice number comes again.
    w.GerarXml();
    QString deFora = w.Gerador.ArquivoFormatoXML;
    // As the authority and another issuer's system wrote it: an Id on infProt, the receipt in UTC and
    // the issue an hour west of São Paulo's legal time.
    deFora.replace(QLatin1String("<infProt>"), QLatin1String("<infProt Id=\"ID135240000012345\">"));
    // The same instant in both forms: 10:31:05 at three hours behind UTC is 13:31:05 in UTC.
    deFora.replace(QLatin1String("<dhRecbto>2024-05-10T10:31:05-03:00</dhRecbto>"),
                   QLatin1String("<dhRecbto>2024-05-10T13:31:05+00:00</dhRecbto>"));
    const QString dhEmi = valorElemento(deFora, "dhEmi");
    ASSERT_TRUE(dhEmi.endsWith(QLatin1String("-03:00"))) << qPrintable(dhEmi);
    // The first 19 characters are the date and time up to the seconds, and only the offset after
    // them changes. This touches infNFe after it was signed, so the digest no longer fits; the
    // test compares text and layout and does not verify the signature.
    deFora.replace(dhEmi, dhEmi.left(19) + QStringLiteral("-04:00"));
    QString erros;
    const QString schemaProc = pastaSchemas() + QStringLiteral("/procNFe_v4.00.xsd");
    // Makes sure that the edited text is valid before it is read, so a later failure belongs to
    // the reading or the writing.
    ASSERT_TRUE(tavil::platform::ValidaSchemaXml(deFora, schemaProc, erros)) << qPrintable(erros);

    TNFe lido;
    TNFeR leitor(lido);
    leitor.Leitor().setArquivo(deFora);
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lido.procNFe.Id, QStringLiteral("ID135240000012345"));
    // The clock time is expected as it stands in the text, 13:31:05, not converted to the issuer's
    // 10:31:05.
    EXPECT_EQ(lido.procNFe.dhRecbto, TDateTime::fromDateTime(QDate(2024, 5, 10), QTime(13, 31, 5)));
    // Copied from the first tree, so the comparison below does not tell whether the reader fills
    // the protocol's version.
    lido.procNFe.Versao = p.Versao;
    // A second writer over a tree that holds nothing but what was read. Anything the reader loses
    // shows up as a difference from the text it was given.
    TNFeW outra(lido);
    outra.GerarXml();
    const QString escritoDeNovo = outra.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(tavil::platform::ValidaSchemaXml(escritoDeNovo, schemaProc, erros)) << qPrintable(erros);
    EXPECT_TRUE(textosIguais(escritoDeNovo, deFora));
}

// An authorised NFC-e read and written back keeps what it carries: the key of its protocol (also when its
// ide does not give the same key), an empty cEAN, its own first xProd in homologation, and infNFeSupl before
// the signature as the layout orders them. The store's own issuing still fills those in.
TEST_F(NFeWriterTabela, NFCeAutorizadaLidaEEscritaDeNovoGuardaSeusValores)
{
    auto nfe = DocumentoBase(65);
    // The fixed description belongs to homologation, so the environment has to be this one for the
    // substitution to be seen at all.
    nfe->Ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    // A reference into the tree, used again below to clear the codes a second time.
    TProd &prod = nfe->Det.Items(0).Prod;
    prod.xProd = QStringLiteral("GASOLINA COMUM");
    prod.cEAN.clear();
    prod.cEANTrib.clear();
    TNFeW w(*nfe);
    // First writing as the issuer: no signature and no protocol yet, so the fixed description and
    // SEM GTIN replace the item's own values.
    ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    const QString emitido = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(valorElemento(emitido, "xProd"),
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(valorElemento(emitido, "cEAN"), QStringLiteral("SEM GTIN"));
    // Kept before the ide is altered, as the value that every later check of the key is held
    // against.
    const QString chave = nfe->infNFe.ID.mid(3);

    const QString assinado = tavil::platform::AssinaXml(emitido, QStringLiteral("infNFe"), *s_cert);
    nfe->Signature.DigestValue = valorElemento(assinado, "DigestValue");
    nfe->Signature.SignatureValue = valorElemento(assinado, "SignatureValue");
    nfe->Signature.X509Certificate = valorElemento(assinado, "X509Certificate");
    nfe->infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                             chave + QStringLiteral("|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567");
    nfe->infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    TProcNFe &p = nfe->procNFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFCE_PL009_V400");
    p.chNFe = chave;
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 5, 10), QTime(10, 31, 5));
    p.nProt = QStringLiteral("135240000012399");
    p.digVal = nfe->Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    // Empties the codes once more, so the next writing starts without them whatever the first one
    // left in the tree.
    prod.cEAN.clear();
    prod.cEANTrib.clear();
    // Now the tree carries a signature and a protocol, and the writer leaves the item as it is:
    // GASOLINA COMUM and empty codes.
    TNFeW deOutroSistema(*nfe); // as another issuer's system wrote it
    ASSERT_TRUE(deOutroSistema.GerarXml())
        << qPrintable(deOutroSistema.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    QString deFora = deOutroSistema.Gerador.ArquivoFormatoXML;
    // another system's ide code that does not give the protocol's key back
    const QString cNF = valorElemento(deFora, "cNF");
    // A missing element would give an empty string, and the replacement below would then find
    // nothing to change.
    ASSERT_EQ(cNF.size(), 8);
    // The replacement must differ from the code in the document: 00000001 gives way to 00000002,
    // and any other value to 00000001.
    const QString outroCNF =
        cNF == QLatin1String("00000001") ? QStringLiteral("00000002") : QStringLiteral("00000001");
    deFora.replace(QStringLiteral("<cNF>") + cNF + QStringLiteral("</cNF>"),
                   QStringLiteral("<cNF>") + outroCNF + QStringLiteral("</cNF>"));
    QString erros;
    const QString schemaProc = pastaSchemas() + QStringLiteral("/procNFe_v4.00.xsd");
    ASSERT_TRUE(tavil::platform::ValidaSchemaXml(deFora, schemaProc, erros)) << qPrintable(erros);

    TNFe lido;
    TNFeR leitor(lido);
    leitor.Leitor().setArquivo(deFora);
    ASSERT_TRUE(leitor.LerXml());
    lido.procNFe.Versao = p.Versao;
    TNFeW outra(lido);
    outra.GerarXml();
    const QString escritoDeNovo = outra.Gerador.ArquivoFormatoXML;
    // The Id still holds the protocol's key. A key rebuilt from the ide would carry the new code
    // in its digits 35 to 42 and could not match.
    EXPECT_TRUE(escritoDeNovo.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"')));
    EXPECT_EQ(valorElemento(escritoDeNovo, "cDV"), chave.right(1));
    // Only the key comes from the protocol. The code in the ide is written as it was read, even
    // though the two disagree.
    EXPECT_EQ(valorElemento(escritoDeNovo, "cNF"), outroCNF);
    EXPECT_EQ(valorElemento(escritoDeNovo, "chNFe"), chave);
    EXPECT_TRUE(valorElemento(escritoDeNovo, "cEAN").isEmpty());
    EXPECT_EQ(valorElemento(escritoDeNovo, "xProd"), QStringLiteral("GASOLINA COMUM"));
    const qsizetype supl = escritoDeNovo.indexOf(QLatin1String("</infNFeSupl>"));
    // Needed for the next line, since a supplement that is not found gives -1, which is less than
    // any position and would pass.
    ASSERT_GT(supl, 0);
    EXPECT_LT(supl, escritoDeNovo.indexOf(QLatin1String("<Signature")));
    EXPECT_TRUE(tavil::platform::ValidaSchemaXml(escritoDeNovo, schemaProc, erros)) << qPrintable(erros);
    // Covers what the single checks above do not name: each character must return as it was read.
    EXPECT_TRUE(textosIguais(escritoDeNovo, deFora));
}

// A few documents kept as the exact text the writer gives (unsigned: the test key changes every run).
TEST_F(NFeWriterTabela, DocumentosGoldenByteAByte)
{
    // It is enough that the variable exists, even without a value. In that mode the files are
    // rewritten first and then compared with the text just written, so such a run does not reveal
    // a change; the differences have to be read in the files.
    const bool atualiza = qEnvironmentVariableIsSet("TAVIL_ATUALIZA_GOLDEN");
    // These names must match those of DocumentosValidos exactly, and they are also the folder
    // names under golden.
    const QStringList casos = {QStringLiteral("nfe_crt3"), QStringLiteral("nfce"),
                               QStringLiteral("icms_cada_csosn"),
                               QStringLiteral("transporte_cobranca_pagamentos")};
    for (const CasoDocumento &caso : DocumentosValidos()) {
        if (!casos.contains(caso.nome))
            continue;
        SCOPED_TRACE(qPrintable(caso.nome));
        auto nfe = caso.monta();
        TNFeW w(*nfe);
        w.IdCSRT = 1;
        w.CSRT = kCSRT;
        // The text must be the same in every run, so a document kept here needs a fixed cNF. With
        // zero the key builder would draw a new one each time, and the key with it.
        w.GerarXml();
        const QString arquivo =
            pastaGolden() + QLatin1Char('/') + caso.nome + QStringLiteral("/expected.xml");
        if (atualiza) {
            // Creates the missing folders on the way and does nothing when they already exist.
            QDir().mkpath(pastaGolden() + QLatin1Char('/') + caso.nome);
            grava(arquivo, w.Gerador.ArquivoFormatoXML);
        }
        QFile f(arquivo);
        // Outside the update mode a missing file ends the whole test here, not just this document.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
        const QByteArray esperado = f.readAll();
        // Looks at the raw bytes, since the decoding below may drop a byte order mark without
        // leaving a trace in the comparison.
        EXPECT_FALSE(esperado.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(textosIguais(w.Gerador.ArquivoFormatoXML, QString::fromUtf8(esperado)));
    }
}

namespace {

// The canonical form of the first Signature element of the text, with its three values emptied.
QString assinaturaSemValores(const QString &xml)
{
    const QByteArray bytes = xml.toUtf8();
    xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("(não é XML)");
    // Same search as in valorElemento, but it returns the node itself, because the caller has to
    // change it. Null means that nothing was found.
    std::function<xmlNode *(xmlNode *, const char *)> procura = [&](xmlNode *n,
                                                                    const char *nome) -> xmlNode * {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(nome)))
                return n;
            if (xmlNode *achado = procura(n->children, nome))
                return achado;
        }
        return nullptr;
    };
    xmlNode *assinatura = procura(xmlDocGetRootElement(doc), "Signature");
    QString resultado = QStringLiteral("(sem Signature)");
    if (assinatura) {
        // These three depend on the document and on the key. Emptied, they leave the structure to
        // compare: the algorithms, the transforms and the reference with its URI.
        for (const char *valor : {"DigestValue", "SignatureValue", "X509Certificate"}) {
            if (xmlNode *n = procura(assinatura->children, valor))
                xmlNodeSetContent(n, nullptr);
        }
        // The element is copied with its children into a document of its own, so that the
        // canonical form covers the signature alone and not the whole NF-e.
        xmlDoc *so = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
        xmlDocSetRootElement(so, xmlDocCopyNode(assinatura, so, 1));
        xmlChar *c14n = nullptr;
        // Without a node set the whole small document is taken, without comments. Canonical form
        // writes every empty element as a start and an end, so the different closings of the two
        // signature writers do not count as a difference. A negative result means failure;
        // otherwise it is the length in bytes.
        const int n = xmlC14NDocDumpMemory(so, nullptr, XML_C14N_1_0, nullptr, 0, &c14n);
        resultado =
            n < 0 ? QStringLiteral("(c14n falhou)") : QString::fromUtf8(reinterpret_cast<char *>(c14n), n);
        // Both the buffer and the copy are released here, after the text was taken over into the
        // QString.
        xmlFree(c14n);
        xmlFreeDoc(so);
    }
    xmlFreeDoc(doc);
    return resultado;
}

} // namespace

// The signing back end fills the same empty signature element that MontaModeloAssinatura describes, with
// the reference to the Id that ExtraiURI finds in the text.
TEST_F(NFeWriterTabela, AssinaturaDoDocumentoSegueOModeloVazio)
{
    // Taken as a copy, because the list returned by DocumentosValidos is a temporary that ends
    // with this line.
    const CasoDocumento caso = DocumentosValidos().first();
    auto nfe = caso.monta();
    TNFeW w(*nfe);
    ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    const QString texto = w.Gerador.ArquivoFormatoXML;

    TCertificadosConf conf;
    const tavil::platform::CertificadoA1 certificado = *s_cert;
    // The signer gets its certificate through the callback, which holds a copy of its own, so it
    // does not reach back into the suite's pointer.
    TDFeSSLXmlSec ssl(conf, [certificado] { return certificado; });
    TSignature valores;
    // Signs the infNFe inside NFe and returns the signed text. The reference and the signature
    // values also come back through the last argument.
    const QString assinado = ssl.Assinar(texto, QStringLiteral("NFe"), QStringLiteral("infNFe"), valores);

    // The Id found in the text, the one stored in the tree by the writer and the one in the
    // signer's reference must be the same. The hash sign belongs only to the reference.
    const QString id = ExtraiURI(texto, QStringLiteral("infNFe"));
    EXPECT_EQ(id, nfe->infNFe.ID);
    EXPECT_EQ(valores.URI, QLatin1Char('#') + id);
    EXPECT_FALSE(valores.DigestValue.isEmpty());
    // The model is built with empty values, so both sides enter the comparison with the three
    // elements empty.
    const QString modelo = MontaModeloAssinatura(id, true, {}, {}, TSSLDgst::dgstSHA1);
    EXPECT_TRUE(textosIguais(assinaturaSemValores(assinado), assinaturaSemValores(modelo)));
}

// A document with layout faults is still written, and the alert list names each fault.
TEST_F(NFeWriterTabela, DocumentoComFalhasDaExatamenteOsAlertas)
{
    auto nfe = DocumentoBase();
    nfe->Ide.cMunFG = 1234567;
    nfe->Emit.EnderEmit.UF = QStringLiteral("XX");
    nfe->Dest.xNome.clear();
    // In homologation a fixed text can stand in for the recipient's name. With production set, the
    // empty name has to be reported.
    nfe->Ide.tpAmb = TfscTipoAmbiente::taProducao;
    nfe->Det.Items(0).Prod.NCM = QStringLiteral("1234");
    // The check digit does not fit. For 789123456789 the digits in odd places add up to 36 and
    // those in even places to 33; 36 plus three times 33 is 135, which asks for a 5, and the code
    // ends in 0.
    nfe->Det.Items(0).Prod.cEAN = QStringLiteral("7891234567890");
    nfe->Transp.Transporta.UF = QStringLiteral("XX");
    // Eleven notes, one above the limit. Their names and texts are in order, so the list gives one
    // alert and not one for each entry.
    for (int i = 0; i < 11; ++i)
        nfe->InfAdic.obsCont.New() = {QStringLiteral("C%1").arg(i), QStringLiteral("T")};
    TNFeW w(*nfe);
    EXPECT_FALSE(w.GerarXml());
    // The alerts come in the order of the groups in the document, not in the order in which the
    // faults were set above: cEAN is I03 and stands before NCM, I05. The part after TAG is the
    // path of open groups, including the item number.
    const QStringList esperados = {
        QStringLiteral("TAG:<ide> ID:B12/cMunFG(Código do Município FG) - Conteúdo inválido."),
        QStringLiteral("TAG:<emit><enderEmit> ID:C12/UF(Sigla da UF) - Conteúdo inválido."),
        QStringLiteral("TAG:<dest> ID:E04/xNome(Razão social ou Nome) - Nenhum valor informado."),
        QStringLiteral(
            "TAG:<det nItem=\"1\"><prod> ID:I03/cEAN(Código de Barra do Item) - Código GTIN inválido."),
        QStringLiteral("TAG:<det nItem=\"1\"><prod> ID:I05/NCM(Código NCM) - Conteúdo inválido."),
        QStringLiteral("TAG:<transp><transporta> ID:X10/UF(Sigla da UF) - Conteúdo inválido."),
        QStringLiteral(
            "TAG:<infAdic> ID:Z04/obsCont(Observações de interesse do Contribuite) - Número de ocorrências "
            "maior que o máximo permitido - Máximo 10."),
    };
    // Compares the whole list, so a missing, additional, reordered or reworded alert fails the
    // test.
    EXPECT_EQ(w.Gerador.ListaDeAlertas, esperados);
    // Written all the same.
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QLatin1String("<cMunFG>1234567</cMunFG>")));
    // The blank after the name limits the count to opening elements with an attribute, one for
    // each note.
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QLatin1String("<obsCont ")), 11);
}
