/*
 * Exercises AssinaXml and CertificadoA1 against certificates that each test generates into its own
 * temporary folder. Signatures are checked in three ways: by running the xmlsec1 program over the
 * signed file, by comparing digest and signature values with ones the xmlsec library computes in
 * process, and by comparing the signed text with its tree written out. The remaining checks cover
 * refusals, which must arrive as ErroAssinaturaXml. The in-process reference has to use the same
 * algorithms and transforms as the signer, so a change to the signer's template must be mirrored
 * in assinaPelaBiblioteca.
 */
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/xml_fragmento.h"

#include <functional>
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include "certificado_teste.h"

using namespace tavil::platform;
using tavil::testes::GeraCertificadoTeste;
using tavil::testes::VerificaAssinaturaXmlsec1;

namespace {

// Other tests rely on details of this text: the Id gives the reference "#NFe123", the word TROCA
// is altered to break a signature, and the missing XML declaration means none may appear in the
// output. versao stands before Id, the reverse of canonical order, and the text holds an escaped
// ampersand, so both sorting and escaping affect the digest.
const QString kDoc =
    QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                   "Id=\"NFe123\"><ide><natOp>VENDA &amp; TROCA</natOp></ide></infNFe></NFe>");

// Replaces whatever the file held, since WriteOnly truncates. The QFile destructor flushes and
// closes it on return, which matters because another process reads it next. A failed ASSERT_TRUE
// leaves this function but not the calling test.
void grava(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

} // namespace

TEST(AssinaturaXml, AssinaComCertificadosAtualELegadoEXmlsec1Confirma)
{
    QTemporaryDir pasta;
    // Both rounds share the folder: the PFX and PEM names differ by kind, while assinado.xml is
    // simply overwritten.
    for (bool legado : {false, true}) {
        SCOPED_TRACE(legado ? "legado" : "atual");
        const auto teste = GeraCertificadoTeste(pasta.path(), legado);
        const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
        // This is the CN that GeraCertificadoTeste writes into the subject, so the two strings
        // must change together.
        EXPECT_EQ(cert.titular(), QStringLiteral("EMPRESA DE TESTE LTDA:11222333000181"));

        const QString assinado = AssinaXml(kDoc, QStringLiteral("infNFe"), cert);
        // One line, the signature last inside NFe, the reference to the signed element, the certificate.
        EXPECT_FALSE(assinado.contains(QLatin1Char('\n'))) << qPrintable(assinado);
        EXPECT_FALSE(assinado.startsWith(QLatin1String("<?xml")));
        EXPECT_TRUE(assinado.endsWith(QLatin1String("</Signature></NFe>")));
        EXPECT_TRUE(assinado.contains(QLatin1String("<Reference URI=\"#NFe123\">")));
        EXPECT_TRUE(assinado.contains(QLatin1String("rsa-sha1")));
        EXPECT_TRUE(assinado.contains(QStringLiteral("<X509Certificate>") + cert.certificadoBase64()));

        const QString arquivo = pasta.path() + QStringLiteral("/assinado.xml");
        // The verifier is a separate program that reads from disk, so the signed text has to be in
        // a file first.
        grava(arquivo, assinado);
        QString saida;
        // The self-signed certificate serves as its own trust anchor through the PEM file. saida
        // is streamed after the call has returned, so a failure shows what xmlsec1 printed.
        EXPECT_TRUE(VerificaAssinaturaXmlsec1(arquivo, teste.arquivoPEM, QStringLiteral("infNFe"), &saida))
            << qPrintable(saida);

        // A changed byte inside the signed element breaks the signature.
        grava(arquivo, QString(assinado).replace(QLatin1String("TROCA"), QLatin1String("TROCO")));
        // TROCO is as long as TROCA and leaves the XML well formed, so what changes is the digest
        // of infNFe. The successful check just above shows that the same command works, which
        // gives this false its meaning.
        EXPECT_FALSE(VerificaAssinaturaXmlsec1(arquivo, teste.arquivoPEM, QStringLiteral("infNFe")));
    }
}

TEST(AssinaturaXml, SenhaErradaElementoAusenteEDtdSaoRecusados)
{
    QTemporaryDir pasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    // Written as try and catch instead of EXPECT_THROW because the message text is inspected too.
    // FAIL also leaves the test if the load unexpectedly succeeds.
    try {
        CertificadoA1::CarregaPFX(teste.arquivoPFX, QStringLiteral("errada"));
        FAIL() << "senha errada aceita";
    } catch (const ErroAssinaturaXml &e) {
        EXPECT_FALSE(e.mensagem().contains(QLatin1String("errada"))); // the password is never echoed
    }
    EXPECT_THROW(CertificadoA1::CarregaPFX(pasta.path() + QStringLiteral("/nao-existe.pfx"), teste.senha),
                 ErroAssinaturaXml);

    // Loading with the right password after the refused attempt also shows that a failed try does
    // not spoil later ones.
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    // The document is well formed but has no infCTe, whereas the next case names an element that
    // is there in a text whose tags are never closed.
    EXPECT_THROW(AssinaXml(kDoc, QStringLiteral("infCTe"), cert), ErroAssinaturaXml);
    EXPECT_THROW(AssinaXml(QStringLiteral("<NFe><infNFe>"), QStringLiteral("infNFe"), cert),
                 ErroAssinaturaXml);
    // An external entity is never loaded: such a document is refused instead of signed.
    const QString comEntidade = QStringLiteral("<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                               "<NFe><infNFe Id=\"NFe1\"><a>&x;</a></infNFe></NFe>");
    EXPECT_THROW(AssinaXml(comEntidade, QStringLiteral("infNFe"), cert), ErroAssinaturaXml);
    // With an XML declaration in, the declaration comes out in UTF-8.
    EXPECT_TRUE(AssinaXml(QStringLiteral("<?xml version=\"1.0\"?>") + kDoc, QStringLiteral("infNFe"), cert)
                    .startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
}

TEST(AssinaturaXml, AFileOpenedAgainWithItsPasswordIsNotDecodedAgain)
{
    QTemporaryDir pasta;
    // A second folder is needed because the generated file names are fixed: a second call with the
    // same folder would overwrite the first certificate.
    QTemporaryDir outraPasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    const auto outro = GeraCertificadoTeste(outraPasta.path());
    QFile arquivo(teste.arquivoPFX);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray pfx = arquivo.readAll();

    const CertificadoA1 primeiro = CertificadoA1::CarregaPFXMemoria(pfx, teste.senha);
    // The first load came from memory and this one comes from a path, so sharing the key has to
    // depend on the bytes and the password, not on how the file was reached.
    const CertificadoA1 segundo = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    // the same key object: the file was decoded once
    EXPECT_EQ(primeiro.chavePrivada().get(), segundo.chavePrivada().get());
    // Compares addresses, not key contents: both certificates must hand out the same xmlsec key.
    EXPECT_EQ(primeiro.chaveAssinatura(), segundo.chaveAssinatura());
    EXPECT_EQ(segundo.certificadoPEM(), primeiro.certificadoPEM());
    // A certificate obtained through the shared key must still be able to sign.
    EXPECT_FALSE(AssinaXml(kDoc, QStringLiteral("infNFe"), segundo).isEmpty());

    // a decoded file never opens with another password, and other bytes are another certificate
    EXPECT_THROW(CertificadoA1::CarregaPFXMemoria(pfx, QStringLiteral("errada")), ErroAssinaturaXml);
    // One trailing blank makes it another password, so passwords have to be compared exactly,
    // without trimming.
    EXPECT_THROW(CertificadoA1::CarregaPFXMemoria(pfx, teste.senha + QLatin1Char(' ')), ErroAssinaturaXml);
    // This file has the same password and the same subject as the first but a newly generated key.
    // Matching on either of those alone would wrongly return the first certificate.
    const CertificadoA1 outroCert = CertificadoA1::CarregaPFX(outro.arquivoPFX, outro.senha);
    EXPECT_NE(outroCert.chavePrivada().get(), primeiro.chavePrivada().get());
    EXPECT_NE(outroCert.certificadoPEM(), primeiro.certificadoPEM());
    QByteArray truncado = pfx;
    // Dropping the last byte leaves the outer DER length one larger than the data present. The
    // near-identical content must not be taken for the file already decoded.
    truncado.chop(1);
    EXPECT_THROW(CertificadoA1::CarregaPFXMemoria(truncado, teste.senha), ErroAssinaturaXml);
}

namespace {

// The signature the xmlsec1 library makes of the same document with the same template: the reference
// the signer's own canonical form and digest must match byte for byte.
QString assinaPelaBiblioteca(const QString &xml, const char *elemento, const CertificadoA1 &cert)
{
    // The result is "DigestValue|SignatureValue", or an empty string when parsing, finding the
    // element or its Id, or signing fails. The caller asserts that it is not empty before
    // comparing.
    const QByteArray texto = xml.toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc)
        return {};
    xmlNode *assinado = nullptr;
    // A depth-first search in document order. It is a std::function so that it can call itself,
    // and the test on assinado in the loop ends all outer levels once a match is found.
    std::function<void(xmlNode *)> procura = [&](xmlNode *n) {
        for (; n && !assinado; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST elemento))
                assinado = n;
            else
                procura(n->children);
        }
    };
    procura(xmlDocGetRootElement(doc.get()));
    xmlAttr *id = assinado ? xmlHasProp(assinado, BAD_CAST "Id") : nullptr;
    if (!id)
        return {};
    // Returns a newly allocated string with character references resolved. It is used for both the
    // URI and the ID registration and must be freed afterwards.
    xmlChar *valor = xmlNodeListGetString(doc.get(), id->children, 1);
    const QByteArray uri = QByteArray("#") + reinterpret_cast<const char *>(valor);
    // Without a DTD the parser treats Id as an ordinary attribute. Registering it is what lets the
    // reference resolve, for example "#NFe123" to the element whose Id is NFe123.
    xmlAddID(nullptr, doc.get(), valor, id);
    xmlFree(valor);
    xmlNode *assinatura =
        xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    // The signature becomes the last child of the signed element's parent, hence a sibling of what
    // it signs. From here on it belongs to the document and is freed with it.
    xmlAddChild(assinado->parent, assinatura);
    xmlNode *referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                          BAD_CAST uri.constData(), nullptr);
    // Both transforms are listed inside SignedInfo, so their presence and order change
    // SignatureValue, even though the enveloped transform has nothing to remove from an element
    // that does not contain the signature.
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
    // Asks for the certificate to be written into KeyInfo. That part lies outside SignedInfo, so
    // it does not influence the two values compared.
    xmlSecTmplX509DataAddCertificate(
        xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr)));
    // the signature is written as one line: no blank text between its elements when signing
    std::function<void(xmlNode *)> tiraBrancos = [&](xmlNode *pai) {
        for (xmlNode *n = pai->children; n;) {
            // The next sibling is read before the node may be freed, since n->next would no longer
            // be valid afterwards.
            xmlNode *proximo = n->next;
            // Canonicalisation keeps white space, so line breaks between the elements of
            // SignedInfo would be signed and give another SignatureValue. Blank text in the
            // document itself is left alone because it is part of the digest.
            if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            } else if (n->type == XML_ELEMENT_NODE) {
                tiraBrancos(n);
            }
            n = proximo;
        }
    };
    tiraBrancos(assinatura);
    xmlSecDSigCtx *ctx = xmlSecDSigCtxCreate(nullptr);
    // The context destroys its signKey along with itself, so it gets a duplicate and the
    // certificate keeps its own key.
    ctx->signKey = xmlSecKeyDuplicate(const_cast<xmlSecKey *>(cert.chaveAssinatura()));
    const int r = xmlSecDSigCtxSign(ctx, assinatura);
    // Destroyed before the result is examined, so both outcomes release it. The computed values
    // are already stored in the document's tree and outlive the context.
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0)
        return {};
    auto texto_de = [&](const char *nome) {
        std::function<QString(xmlNode *)> acha = [&](xmlNode *n) -> QString {
            for (; n; n = n->next) {
                if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) {
                    xmlChar *t = xmlNodeGetContent(n);
                    // The library wraps long base64 over several lines while the signer writes one
                    // line, so line breaks are dropped before comparing.
                    QString s =
                        QString::fromUtf8(reinterpret_cast<const char *>(t)).remove(QLatin1Char('\n'));
                    xmlFree(t);
                    return s;
                }
                const QString s = acha(n->children);
                if (!s.isEmpty())
                    return s;
            }
            return {};
        };
        return acha(assinatura);
    };
    // The digest depends on the canonical form of the signed element; the signature value depends
    // on SignedInfo, which contains that digest. RSA-SHA1 signatures with this padding are
    // deterministic, so equal input and key give equal text.
    return texto_de("DigestValue") + QLatin1Char('|') + texto_de("SignatureValue");
}

} // namespace

// Prefixed and default namespaces declared above the signed element, a comment and a processing
// instruction inside it, escaped attribute values, line breaks and character references, namespaces
// declared again below it: the digest and the signature are the ones the xmlsec1 library makes of the
// same document.
TEST(AssinaturaXml, DigestEAssinaturaIguaisAosDaBiblioteca)
{
    QTemporaryDir pasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    // In the third text, inclusive canonicalisation copies xml:lang from the root onto dados,
    // along with the namespaces in scope. In the fourth, the attributes z, Id, c must come out as
    // Id, c, z, the repeated declaration of prefix a is dropped, and the unused prefix b is still
    // written. The parser turns the CR LF pairs into LF before anything is digested.
    const QString documentos[] = {
        kDoc,
        QStringLiteral(
            "<enviEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
            "<evento versao=\"1.00\"><infEvento Id=\"ID1101111\"><cOrgao>35</cOrgao>"
            "<detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento></detEvento>"
            "</infEvento></evento></enviEvento>"),
        QStringLiteral("<r:raiz xmlns:r=\"urn:r\" xmlns:x=\"urn:x\" xmlns=\"urn:padrao\" xml:lang=\"pt\">"
                       "<r:outro/><r:pai a=\"1\"><dados Id=\"D1\" x:b=\"&lt;&amp;&quot;\"   c='2'>\r\n"
                       "<!-- comentário --><?pi teste?><item>ação &#233; &gt; 1</item>\n<vazio></vazio>"
                       "<x:y xmlns:z=\"urn:z\" z:w=\"3\"/></dados></r:pai></r:raiz>"),
        // Only elements, text and plain attributes, with namespaces declared again, changed and undone below
        // the signed element, attributes out of order and values and texts that need escaping.
        QStringLiteral(
            "<r:raiz xmlns:r=\"urn:r\" xmlns=\"urn:padrao\" xmlns:a=\"urn:a\"><r:pai b=\"2\" a=\"1\">"
            "<dados z=\"&lt;&amp;&quot;&#9;&#10;&#13;>'\" Id=\"D2\" c='x'>\r\n"
            "<item xmlns=\"\">ação &#233; &gt; 1 &amp; &#13;\"'<sub xmlns=\"urn:padrao\"/></item>"
            "<x:y xmlns:x=\"urn:x\" xmlns:a=\"urn:a\"><a:w xmlns=\"urn:outro\">t</a:w></x:y>"
            "<vazio></vazio><r:z xmlns:r=\"urn:r2\" xmlns:b=\"urn:b\"/></dados></r:pai></r:raiz>"),
    };
    for (const QString &doc : documentos) {
        // Picks the element to sign by what the text contains; the two texts with neither name use
        // dados.
        const char *elemento = doc.contains(QLatin1String("infEvento")) ? "infEvento"
                               : doc.contains(QLatin1String("infNFe"))  ? "infNFe"
                                                                        : "dados";
        ValoresAssinatura valores;
        // The returned text is not needed here, as the comparison uses the values delivered
        // through the last argument.
        AssinaXml(doc, QString::fromLatin1(elemento), cert, QStringLiteral("Id"), &valores);
        const QString esperado = assinaPelaBiblioteca(doc, elemento, cert);
        // An empty reference means the library side failed, which would make the comparison
        // meaningless, so the test stops here.
        ASSERT_FALSE(esperado.isEmpty()) << qPrintable(doc);
        EXPECT_EQ(valores.digestValue + QLatin1Char('|') + valores.signatureValue, esperado)
            << qPrintable(doc);
    }
}

// The signed text is the signed tree written out, whether it is made from the text's own characters (a text
// already in the form the tree is written in) or written from the tree: texts in that form and texts that
// leave it in one point each.
TEST(AssinaturaXml, TheSignedTextIsTheSignedTreeWrittenOut)
{
    QTemporaryDir pasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    const QString inicio = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    const QString info = QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe123\">");
    const QString fim = QStringLiteral("</infNFe></NFe>");
    // Several of these differ from a canonical spelling in ways a tree does not record: single
    // quotes, double blanks between attributes, a blank before the closing slash, or a namespace
    // declared after an attribute. Copying such input characters unchanged would not match the
    // written tree.
    const QString corpos[] = {
        QStringLiteral("<ide><natOp>VENDA &amp; TROCA &lt;1&gt; ÇÃO 😀</natOp><x/><y> a  b </y></ide>"),
        QStringLiteral("<ide><natOp>aspas &quot;x&quot;</natOp></ide>"),
        QStringLiteral("<ide><natOp>d&apos;Avila d&#39;Avila</natOp></ide>"),
        QStringLiteral("<ide><natOp>5 > 4</natOp></ide>"),
        QStringLiteral("<ide><natOp></natOp></ide>"),
        QStringLiteral("<ide><natOp >x</natOp ></ide>")
            .replace(QStringLiteral("</natOp >"), QStringLiteral("</natOp>")),
        QStringLiteral("<ide><x a=\"1\"  b=\"2\"/></ide>"),
        QStringLiteral("<ide><x a='1'/></ide>"),
        QStringLiteral("<ide><x a=\"1>2\"/><y a=\"ção\"/></ide>"),
        QStringLiteral("<ide><x a=\"1\" xmlns=\"urn:x\"/><y xmlns=\"urn:y\" a=\"1\"/></ide>"),
        QStringLiteral("<ide><x /></ide>"),
    };
    // Covers no declaration, one that names UTF-8, and one without an encoding followed by two
    // blanks. The last two must give the same output start, with the blanks gone.
    for (const QString &declaracao : {QString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                                      QStringLiteral("<?xml version=\"1.0\"?>  ")}) {
        for (const QString &corpo : corpos) {
            const QString texto = declaracao + inicio + info + corpo + fim;
            SCOPED_TRACE(texto.toStdString());
            // Receives the signed tree, which the test then owns and must release with xmlFreeDoc.
            xmlDoc *arvore = nullptr;
            const QString assinado =
                AssinaXml(texto, QStringLiteral("infNFe"), cert, QStringLiteral("Id"), nullptr, &arvore);
            ASSERT_TRUE(arvore);
            // Writing starts at the root element, so the declaration, which is not part of it, has
            // to be put in front by hand.
            const QString escrito =
                (declaracao.isEmpty() ? QString()
                                      : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) +
                DespejaNoTexto(xmlDocGetRootElement(arvore));
            xmlFreeDoc(arvore);
            EXPECT_EQ(assinado.toStdString(), escrito.toStdString());
            // Equality alone would also hold if both sides lacked a signature, so its presence is
            // checked separately.
            EXPECT_TRUE(assinado.contains(QLatin1String("<SignatureValue>")));
        }
    }
}

// What a signature could not be verified over is refused with what was found, and nothing is signed:
// namespace names with "&", "<" or quotes or that are not absolute URIs, Id values with "#", quotes,
// blanks or line breaks or a leading byte-order mark, and a processing instruction before the root.
TEST(AssinaturaXml, OQueNaoPoderiaSerConferidoNaoEhAssinado)
{
    QTemporaryDir pasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    // Both arguments go into the XML as they are, so callers supply escapes themselves:
    // "&amp;amp;" style doubling is not needed, just one level of escaping. The two-argument form
    // of arg substitutes in one pass, so a percent sign in ns is not expanded again.
    const auto nfe = [](const QString &ns, const QString &id) {
        return QStringLiteral("<NFe xmlns=\"%1\"><infNFe versao=\"4.00\" Id=\"%2\"><ide><natOp>VENDA</natOp>"
                              "</ide></infNFe></NFe>")
            .arg(ns, id);
    };
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    const QString naoConfere =
        QStringLiteral(": o documento não é assinado, pois a assinatura não poderia ser conferida.");
    // erro is the expected message without the common ending in naoConfere. When it begins with a
    // quotation mark, it holds just the part that follows the namespace name.
    struct Caso
    {
        const char *nome;
        QString xml;
        QString erro;
    };
    // The line break in an Id is given as a character reference because the parser would normalise
    // a literal one in an attribute to a blank, which is already another case. Messages name
    // elements without their prefix: x:a is reported as a.
    const Caso casos[] = {
        {"namespace com &", nfe(QStringLiteral("http://a.b/?x=1&amp;y=2"), QStringLiteral("NFe1")),
         QStringLiteral("\" do elemento NFe contém &, < ou aspas")},
        {"namespace com <", nfe(QStringLiteral("http://a.b/&lt;x"), QStringLiteral("NFe1")),
         QStringLiteral("\" do elemento NFe contém &, < ou aspas")},
        {"namespace com aspas", nfe(QStringLiteral("http://a.b/&quot;x&apos;"), QStringLiteral("NFe1")),
         QStringLiteral("\" do elemento NFe contém &, < ou aspas")},
        {"namespace relativo", nfe(QStringLiteral("nfe"), QStringLiteral("NFe1")),
         QStringLiteral("O namespace \"nfe\" do elemento NFe não é um URI absoluto")},
        {"namespace relativo com caminho", nfe(QStringLiteral("../portal/nfe"), QStringLiteral("NFe1")),
         QStringLiteral("O namespace \"../portal/nfe\" do elemento NFe não é um URI absoluto")},
        {"namespace prefixado relativo abaixo",
         QStringLiteral("<NFe xmlns=\"%1\"><infNFe Id=\"NFe1\"><x:a xmlns:x=\"rel/x\">1</x:a></infNFe></NFe>")
             .arg(ns),
         QStringLiteral("O namespace \"rel/x\" do elemento a não é um URI absoluto")},
        {"Id com #", nfe(ns, QStringLiteral("NFe#1")),
         QStringLiteral("O atributo Id do elemento infNFe (\"NFe#1\") contém #, aspas, espaços ou quebras de "
                        "linha")},
        {"Id com aspas", nfe(ns, QStringLiteral("NFe&quot;1")),
         QStringLiteral("O atributo Id do elemento infNFe (\"NFe\"1\") contém #, aspas, espaços ou quebras "
                        "de linha")},
        {"Id com apóstrofo", nfe(ns, QStringLiteral("NFe'1")),
         QStringLiteral("O atributo Id do elemento infNFe (\"NFe'1\") contém #, aspas, espaços ou quebras de "
                        "linha")},
        {"Id com espaço", nfe(ns, QStringLiteral("NFe 1")),
         QStringLiteral("O atributo Id do elemento infNFe (\"NFe 1\") contém #, aspas, espaços ou quebras de "
                        "linha")},
        {"Id com quebra de linha", nfe(ns, QStringLiteral("NFe&#10;1")),
         QStringLiteral("O atributo Id do elemento infNFe (\"NFe\n1\") contém #, aspas, espaços ou quebras "
                        "de linha")},
        {"Id com marca de ordem de bytes", nfe(ns, QChar(0xFEFF) + QStringLiteral("NFe1")),
         QStringLiteral("O atributo Id do elemento infNFe começa com a marca de ordem de bytes")},
        {"Id vazio", nfe(ns, QString()), QStringLiteral("O atributo Id do elemento infNFe está vazio")},
        {"instrução antes da raiz", QStringLiteral("<?estilo tipo=\"a\"?>") + nfe(ns, QStringLiteral("NFe1")),
         QStringLiteral("O documento tem a instrução de processamento <?estilo?> antes do elemento raiz")},
        {"instrução após a declaração",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?x?>") + nfe(ns, QStringLiteral("NFe1")),
         QStringLiteral("O documento tem a instrução de processamento <?x?> antes do elemento raiz")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            const QString assinado = AssinaXml(c.xml, QStringLiteral("infNFe"), cert);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "assinado: " << assinado.toStdString();
        } catch (const ErroAssinaturaXml &e) {
            // A namespace name is shown as the parser keeps it (a character reference may stay one).
            const QString inicio = c.erro.startsWith(QLatin1Char('"')) ? QStringLiteral("O namespace \"http://a.b/")
                                                                      : c.erro;
            EXPECT_TRUE(e.mensagem().startsWith(inicio)) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(c.erro + naoConfere)) << e.mensagem().toStdString();
        }
    }
    // The whole-document signature refuses the same documents.
    for (const QString &xml : {nfe(QStringLiteral("nfe"), QStringLiteral("NFe1")),
                               QStringLiteral("<?x?>") + nfe(ns, QStringLiteral("NFe1"))})
        EXPECT_THROW(AssinaXmlDocumentoSha256(xml, cert), ErroAssinaturaXml) << xml.toStdString();
    // What the writers make still signs: an absolute namespace (also a URN), an empty default undeclaring
    // it below, the XML declaration, a processing instruction inside the document.
    for (const QString &xml :
         {nfe(ns, QStringLiteral("NFe35250111222333000181550010000001231000001230")),
          QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nfe(QStringLiteral("urn:x"),
                                                                              QStringLiteral("ID_1-a.b")),
          QStringLiteral("<NFe xmlns=\"%1\"><infNFe Id=\"NFe1\"><a xmlns=\"\"><?pi x?>1</a></infNFe></NFe>")
              .arg(ns)}) {
        SCOPED_TRACE(xml.toStdString());
        // Guards against the refusals growing too broad: urn:x counts as absolute although it has
        // no slashes, and an empty xmlns below the root is an undeclaration, not a relative name.
        EXPECT_NO_THROW(AssinaXml(xml, QStringLiteral("infNFe"), cert));
    }
}
