/*
 * Parses the text, finds the element by local name and registers its identifying attribute as an
 * XML ID, then checks that the signature's reference names that ID before handing the signature to
 * xmlsec. The key comes from the certificate inside the signature. Each step depends on the one
 * before and returns at once with its own message on failure; on success the message stays empty.
 */
#include "platform/xml/signature_verifier.h"
#include "platform/xml/xml_fragmento.h"

#include <memory>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include "platform/xml/xmlsec_inicio.h"

namespace tavil::platform {

namespace {

// One deleter serves the three library types: unique_ptr picks the overload by pointer type and
// does not call it for null.
struct Liberadores
{
    void operator()(xmlDoc *p) const { xmlFreeDoc(p); }
    void operator()(xmlSecDSigCtx *p) const { xmlSecDSigCtxDestroy(p); }
    void operator()(xmlSecKey *p) const { xmlSecKeyDestroy(p); }
};

QString nomeLocal(const xmlNode *n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(n->name));
}

// Depth-first in document order: a node is tested before its descendants, and those before its
// next sibling. The search covers the starting node and the siblings after it, so passing
// `children` searches everything below an element. A null start gives null.
xmlNode *procura(xmlNode *n, const QString &nome)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nomeLocal(n) == nome)
            return n;
        if (xmlNode *f = procura(n->children, nome))
            return f;
    }
    return nullptr;
}

QString texto(xmlNode *n)
{
    xmlChar *c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return t;
}

// A missing attribute gives a null string, which compares equal to an empty one; a caller that
// must tell them apart tests with xmlHasProp first.
QString atributo(xmlNode *n, const QByteArray &nome)
{
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome.constData()));
    const QString t = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return t;
}

} // namespace

bool VerificaAssinaturaXml(const QString &xml, const QString &elementoAssinado, QString &mensagem,
                           const QString &atributoId)
{
    mensagem.clear();
    if (!InicializaXmlSec()) {
        mensagem = QStringLiteral("Não foi possível iniciar a biblioteca de assinatura XML");
        return false;
    }
    const QByteArray utf8 = xml.toUtf8();
    std::unique_ptr<xmlDoc, Liberadores> doc(
        xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, CodificacaoParaUtf8(utf8),
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        mensagem = QStringLiteral("XML mal formado");
        return false;
    }
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    xmlNode *alvo = procura(raiz, elementoAssinado);
    if (!alvo) {
        mensagem = QStringLiteral("Elemento %1 não encontrado").arg(elementoAssinado);
        return false;
    }
    const QByteArray nomeId = atributoId.toUtf8();
    xmlAttr *id = xmlHasProp(alvo, reinterpret_cast<const xmlChar *>(nomeId.constData()));
    if (!id) {
        mensagem = QStringLiteral("Elemento %1 sem o atributo %2").arg(elementoAssinado, atributoId);
        return false;
    }
    const QString valorId = atributo(alvo, nomeId);
    // With no DTD loaded, the parser does not know that this attribute is an ID. Unless it is
    // registered here, before the verification, xmlsec cannot resolve a "#" reference to the
    // element.
    xmlAddID(nullptr, doc.get(), reinterpret_cast<const xmlChar *>(valorId.toUtf8().constData()), id);

    xmlNode *assinatura = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
    if (!assinatura) {
        mensagem = QStringLiteral("Assinatura não encontrada");
        return false;
    }
    xmlNode *referencia = procura(assinatura->children, QStringLiteral("Reference"));
    // With an attribute value of "A1" the URI must be exactly "#A1"; an empty URI, which stands
    // for the whole document, is refused. Without this test a signature over some other element
    // could verify and be taken as covering this one.
    if (!referencia || atributo(referencia, "URI") != QLatin1Char('#') + valorId) {
        mensagem = QStringLiteral("A assinatura não se refere ao elemento %1").arg(elementoAssinado);
        return false;
    }
    xmlNode *certificado = procura(assinatura->children, QStringLiteral("X509Certificate"));
    if (!certificado) {
        mensagem = QStringLiteral("Certificado não encontrado na assinatura");
        return false;
    }
    // fromBase64 skips characters outside its alphabet by default, so a certificate broken over
    // several lines decodes as well.
    const QByteArray der = QByteArray::fromBase64(texto(certificado).toLatin1());
    std::unique_ptr<xmlSecKey, Liberadores> chave(xmlSecCryptoAppKeyLoadMemory(
        reinterpret_cast<const xmlSecByte *>(der.constData()), static_cast<xmlSecSize>(der.size()),
        xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr));
    if (!chave) {
        mensagem = QStringLiteral("Certificado da assinatura inválido");
        return false;
    }
    std::unique_ptr<xmlSecDSigCtx, Liberadores> ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) {
        mensagem = QStringLiteral("Falha ao preparar a verificação da assinatura");
        return false;
    }
    // The context takes ownership and destroys the key with itself, so the pointer has to let go
    // of it or the key would be freed twice. With the key set here, no keys manager is needed to
    // look one up.
    ctx->signKey = chave.release();
    // Only the enveloped-signature and canonicalisation transforms of the layouts are accepted.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // Once a list has an entry, xmlsec refuses algorithms outside it. The digests are in the
    // reference list because xmlsec checks a reference's digest method against that same list.
    const bool habilitados =
        xmlSecDSigCtxEnableReferenceTransform(ctx.get(), xmlSecTransformEnvelopedId) >= 0 &&
        xmlSecDSigCtxEnableReferenceTransform(ctx.get(), xmlSecTransformInclC14NId) >= 0 &&
        xmlSecDSigCtxEnableReferenceTransform(ctx.get(), xmlSecTransformSha1Id) >= 0 &&
        xmlSecDSigCtxEnableReferenceTransform(ctx.get(), xmlSecTransformSha256Id) >= 0 &&
        xmlSecDSigCtxEnableSignatureTransform(ctx.get(), xmlSecTransformInclC14NId) >= 0 &&
        xmlSecDSigCtxEnableSignatureTransform(ctx.get(), xmlSecTransformRsaSha1Id) >= 0 &&
        xmlSecDSigCtxEnableSignatureTransform(ctx.get(), xmlSecTransformRsaSha256Id) >= 0;
    if (!habilitados) {
        mensagem = QStringLiteral("Falha ao preparar a verificação da assinatura");
        return false;
    }
    // A negative result means the signature could not be processed. A digest or signature value
    // that does not match can still return zero, so the status below has to be tested as well.
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0) {
        mensagem = QStringLiteral("Falha ao verificar a assinatura");
        return false;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        mensagem = QStringLiteral("Assinatura inválida: o documento foi alterado depois de assinado");
        return false;
    }
    return true;
}

} // namespace tavil::platform
