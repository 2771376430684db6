/*
 * Builds and reads the pieces of text around an XML signature: the empty element, the attribute
 * naming the signed part, a default namespace and a hash. The template, the attribute lookup and
 * the hash are plain string work, while the namespace change parses its input and rebuilds the
 * element in a second libxml2 tree. The functions share no state and can be called in any order.
 * An element or attribute that is not found gives an empty string; malformed XML in the namespace
 * change raises EFscException.
 */
#include "fiscal/dfe/signature_helpers.h"

#include <QCryptographicHash>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"

namespace tavil::fiscal {

namespace {

// Turns the null that LeXmlSeguro gives for malformed text into an exception carrying the parser's
// message, so the caller can use the tree without testing it.
XmlDocPtr leOuFalha(const QString &xml)
{
    QString erro;
    XmlDocPtr doc = LeXmlSeguro(xml, &erro);
    if (!doc)
        throw EFscException(QStringLiteral("XML inválido: ") + erro);
    return doc;
}

void poeNamespace(xmlNode *no, xmlNs *ns)
{
    for (xmlNode *c = no; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // An element that already has a namespace keeps it, but its children are still visited,
        // since one without a namespace may sit deeper.
        if (!c->ns)
            xmlSetNs(c, ns);
        poeNamespace(c->children, ns);
    }
}

} // namespace

bool XmlAssinado(const QString &xml)
{
    return TemAssinatura(xml);
}

QString MontaModeloAssinatura(const QString &uriId, bool incluiCertificado, const QString &extraSignature,
                              const QString &extraSignatureValue, TSSLDgst digest)
{
    // SHA-1 is the starting choice, so a digest other than SHA-256 or SHA-512, such as dgstMD5,
    // also yields the SHA-1 pair.
    QString assinatura = kAlgoritmoRsaSha1;
    QString resumo = kAlgoritmoSha1;
    if (digest == TSSLDgst::dgstSHA256) {
        assinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
        resumo = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
    } else if (digest == TSSLDgst::dgstSHA512) {
        assinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
        resumo = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
    }
    // "NFe35" becomes "#NFe35"; an empty identifier gives URI="", which in XML signatures refers
    // to the whole document.
    const QString uri = uriId.isEmpty() ? QString() : QLatin1Char('#') + uriId;
    // Both extra texts land inside a start tag just before its closing bracket, so a non-empty one
    // must bring its own leading space. The enveloped transform precedes canonicalization because
    // it takes the Signature out of the node set before that set becomes bytes.
    return QStringLiteral("<Signature xmlns=\"") + kNamespaceDSig + QLatin1Char('"') + extraSignature +
           QStringLiteral("><SignedInfo><CanonicalizationMethod Algorithm=\"") + kAlgoritmoC14N +
           QStringLiteral("\" /><SignatureMethod Algorithm=\"") + assinatura +
           QStringLiteral("\" /><Reference URI=\"") + uri +
           QStringLiteral("\"><Transforms><Transform Algorithm=\"") + kAlgoritmoEnveloped +
           QStringLiteral("\" /><Transform Algorithm=\"") + kAlgoritmoC14N +
           QStringLiteral("\" /></Transforms><DigestMethod Algorithm=\"") + resumo +
           QStringLiteral("\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue") +
           extraSignatureValue + QStringLiteral("></SignatureValue><KeyInfo>") +
           (incluiCertificado ? QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>")
                              : QString()) +
           QStringLiteral("</KeyInfo></Signature>");
}

QString ExtraiURI(const QString &xml, const QString &elemento, const QString &atributo)
{
    qsizetype inicio = 0;
    if (!elemento.isEmpty()) {
        inicio = xml.indexOf(QLatin1Char('<') + elemento);
        if (inicio < 0)
            return {};
    }
    // With <infNFe Id="NFe35"> and element infNFe, "Id=" is found at 8, the quotes at 11 and 17,
    // and the five characters between them are returned.
    const qsizetype nome = xml.indexOf(atributo + QLatin1Char('='), inicio);
    if (nome < 0)
        return {};
    const qsizetype abre = xml.indexOf(QLatin1Char('"'), nome + atributo.size() + 1);
    if (abre < 0)
        throw EFscException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype fecha = xml.indexOf(QLatin1Char('"'), abre + 1);
    if (fecha < 0)
        throw EFscException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return xml.mid(abre + 1, fecha - abre - 1);
}

QString InsereNamespace(const QString &xml, const QString &elemento, const QString &ns)
{
    XmlDocPtr doc = leOuFalha(xml);
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    xmlNode *alvo = primeiroElemento(
        raiz, [&](xmlNode *n) { return nomeLocal(n).compare(elemento, Qt::CaseInsensitive) == 0; });
    if (!alvo)
        return {};
    QString resultado;
    // An element spelled exactly as asked whose first declaration is a default namespace is
    // serialised as it stands; otherwise it is rebuilt under the caller's spelling.
    const bool temPadrao = alvo->nsDef && !alvo->nsDef->prefix && nomeLocal(alvo) == elemento;
    if (temPadrao) {
        resultado = xmlExterno(alvo);
    } else {
        XmlDocPtr novo(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
        const QByteArray nome = elemento.toUtf8();
        const QByteArray href = ns.toUtf8();
        xmlNode *el =
            xmlNewDocNode(novo.get(), nullptr, reinterpret_cast<const xmlChar *>(nome.constData()), nullptr);
        xmlDocSetRootElement(novo.get(), el);
        xmlNs *padrao = xmlNewNs(el, reinterpret_cast<const xmlChar *>(href.constData()), nullptr);
        xmlSetNs(el, padrao);
        for (xmlNode *c = alvo->children; c; c = c->next)
            xmlAddChild(el, xmlDocCopyNode(c, novo.get(), 1));
        // Runs after the copying because the copied elements must point to the declaration owned
        // by the new root.
        poeNamespace(el->children, padrao);
        resultado = xmlExterno(el);
    }
    if (!resultado.isEmpty() && xml.trimmed().startsWith(QLatin1String("<?xml")))
        resultado.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return resultado;
}

QString CalculaHashCSRT(const QString &csrt, const QString &chave)
{
    // The order matters: CSRT first, then key. Base64 encodes the 20 raw digest bytes, not their
    // hexadecimal form, giving 28 characters.
    const QByteArray dados = (csrt + chave).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toBase64());
}

} // namespace tavil::fiscal
