#include "platform/xml/assinatura_xml.h"

#include "platform/xml/xml_fragmento.h"
#include "platform/xml/xmlsec_inicio.h"

#include <memory>

#include <QStringDecoder>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace tavil::platform {

namespace {

struct LiberaDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberaBuffer
{
    void operator()(xmlBuffer *b) const { xmlBufferFree(b); }
};

const xmlChar *xc(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

xmlNode *procuraElemento(xmlNode *no, const QByteArray &nome)
{
    for (xmlNode *n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char *>(n->name))
            return n;
        if (xmlNode *achado = procuraElemento(n->children, nome))
            return achado;
    }
    return nullptr;
}

// The signature is written as one line: the blank text nodes of the template go before signing (they
// would be part of the signed SignedInfo), the line breaks inside the values after it.
void removeQuebras(xmlNode *no)
{
    for (xmlNode *n = no->children; n;) {
        xmlNode *proximo = n->next;
        if (n->type == XML_TEXT_NODE) {
            const QByteArray texto(reinterpret_cast<const char *>(n->content));
            if (texto.trimmed().isEmpty()) {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            } else if (texto.contains('\n') || texto.contains('\r')) {
                QByteArray limpo = texto;
                limpo.replace("\r", "").replace("\n", "");
                xmlNodeSetContent(n, reinterpret_cast<const xmlChar *>(limpo.constData()));
            }
        } else if (n->type == XML_ELEMENT_NODE) {
            removeQuebras(n);
        }
        n = proximo;
    }
}

xmlNode *filho(const xmlNode *pai, const char *nome)
{
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, xc(nome)))
            return c;
    }
    return nullptr;
}

QString textoDe(const xmlNode *no)
{
    if (!no)
        return {};
    xmlChar *t = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return r;
}

void leValores(const xmlNode *assinatura, ValoresAssinatura &v)
{
    const xmlNode *referencia = filho(filho(assinatura, "SignedInfo"), "Reference");
    xmlChar *uri = referencia ? xmlGetProp(referencia, xc("URI")) : nullptr;
    v.uri = QString::fromUtf8(reinterpret_cast<const char *>(uri)).trimmed();
    xmlFree(uri);
    v.digestValue = textoDe(filho(referencia, "DigestValue"));
    v.signatureValue = textoDe(filho(assinatura, "SignatureValue"));
    v.certificado = textoDe(filho(filho(filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate"));
}

// Inclusive canonical XML 1.0 without comments of the subtree whose top is `apice`: the element, its
// attributes, the namespaces in scope on it and everything below. This is the node set that "#id" selects;
// the Signature is always added beside the signed element, never inside it, so the enveloped-signature
// transform removes nothing from it.
int dentroDoApice(void *apice, xmlNodePtr no, xmlNodePtr pai)
{
    // A namespace node has no parent of its own: the element it is in scope on comes as `pai`.
    const xmlNode *n = (no && no->type != XML_NAMESPACE_DECL) ? no : pai;
    for (; n; n = n->parent) {
        if (n == apice)
            return 1;
    }
    return 0;
}

QByteArray canonico(xmlDoc *doc, xmlNode *apice)
{
    xmlOutputBuffer *saida = xmlAllocOutputBuffer(nullptr);
    if (!saida)
        throw ErroAssinaturaXml(QStringLiteral("Memória insuficiente para assinar o documento"));
    const int escritos = xmlC14NExecute(doc, dentroDoApice, apice, XML_C14N_1_0, nullptr, 0, saida);
    QByteArray r;
    if (escritos >= 0)
        r = QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(saida)),
                       qsizetype(xmlOutputBufferGetSize(saida)));
    xmlOutputBufferClose(saida);
    if (escritos < 0)
        throw ErroAssinaturaXml(QStringLiteral("Falha ao assinar o documento"));
    return r;
}

void defineTexto(xmlNode *no, const QByteArray &texto)
{
    if (!no)
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
    xmlNodeSetContent(no, xc(texto.constData()));
}

// Fills the template: the SHA-1 digest of the signed element, then the RSA-SHA1 (PKCS#1 v1.5) signature of
// the canonical SignedInfo with the certificate's key (which may live on a token), and the certificate.
void assinaReferencia(xmlDoc *doc, xmlNode *assinado, xmlNode *assinatura, const CertificadoA1 &certificado)
{
    EVP_PKEY *chave = certificado.chavePrivada().get();
    if (!chave || !EVP_PKEY_is_a(chave, "RSA"))
        throw ErroAssinaturaXml(QStringLiteral("Chave privada do certificado inválida"));
    xmlNode *assinaturaInfo = filho(assinatura, "SignedInfo");
    xmlNode *referencia = filho(assinaturaInfo, "Reference");

    const QByteArray elemento = canonico(doc, assinado);
    unsigned char resumo[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char *>(elemento.constData()), size_t(elemento.size()), resumo);
    defineTexto(filho(referencia, "DigestValue"),
                QByteArray(reinterpret_cast<const char *>(resumo), SHA_DIGEST_LENGTH).toBase64());

    const QByteArray info = canonico(doc, assinaturaInfo);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t tamanho = 0;
    if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, chave) != 1 ||
        EVP_DigestSign(md.get(), nullptr, &tamanho, reinterpret_cast<const unsigned char *>(info.constData()),
                       size_t(info.size())) != 1)
        throw ErroAssinaturaXml(QStringLiteral("Falha ao assinar o documento"));
    QByteArray valor(qsizetype(tamanho), Qt::Uninitialized);
    if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char *>(valor.data()), &tamanho,
                       reinterpret_cast<const unsigned char *>(info.constData()), size_t(info.size())) != 1)
        throw ErroAssinaturaXml(QStringLiteral("Falha ao assinar o documento"));
    valor.truncate(qsizetype(tamanho));
    defineTexto(filho(assinatura, "SignatureValue"), valor.toBase64());
    defineTexto(filho(filho(filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate"),
                certificado.certificadoBase64().toLatin1());
}

bool comDeclaracaoXml(const QString &xml)
{
    return QStringView(xml).trimmed().startsWith(QLatin1StringView("<?xml"));
}

} // namespace

QString AssinaXml(const QString &xml, const QString &elementoAssinado, const CertificadoA1 &certificado,
                  const QString &atributoId, ValoresAssinatura *valores, xmlDoc **arvore)
{
    if (!InicializaXmlSec())
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível iniciar a biblioteca de assinatura XML"));
    const QByteArray texto = xml.toUtf8();
    std::unique_ptr<xmlDoc, LiberaDoc> doc(
        xmlReadMemory(texto.constData(), int(texto.size()), nullptr, CodificacaoParaUtf8(texto),
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT));
    if (!doc)
        throw ErroAssinaturaXml(QStringLiteral("Documento XML inválido para assinatura"));
    xmlNode *assinado = procuraElemento(xmlDocGetRootElement(doc.get()), elementoAssinado.toUtf8());
    if (!assinado || !assinado->parent || assinado->parent->type != XML_ELEMENT_NODE)
        throw ErroAssinaturaXml(
            QStringLiteral("Elemento %1 não encontrado no documento").arg(elementoAssinado));
    const QByteArray nomeId = atributoId.toUtf8();
    xmlAttr *attrId = xmlHasProp(assinado, xc(nomeId.constData()));
    if (!attrId)
        throw ErroAssinaturaXml(
            QStringLiteral("Elemento %1 sem o atributo %2").arg(elementoAssinado, atributoId));
    xmlChar *valorId = xmlNodeListGetString(doc.get(), attrId->children, 1);
    const QByteArray id(reinterpret_cast<const char *>(valorId));
    xmlFree(valorId);
    if (!xmlGetID(doc.get(), xc(id.constData())))
        xmlAddID(nullptr, doc.get(), xc(id.constData()), attrId);

    xmlNode *assinatura =
        xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!assinatura)
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
    xmlAddChild(assinado->parent, assinatura);
    const QByteArray uri = '#' + id;
    xmlNode *referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                          xc(uri.constData()), nullptr);
    if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId))
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
    xmlNode *keyInfo = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNode *x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));

    removeQuebras(assinatura);

    assinaReferencia(doc.get(), assinado, assinatura, certificado);
    removeQuebras(assinatura);
    if (valores)
        leValores(assinatura, *valores);

    std::unique_ptr<xmlBuffer, LiberaBuffer> buffer(xmlBufferCreate());
    // (with the library's default a buffer may grow by exactly what each write needs)
    xmlBufferSetAllocationScheme(buffer.get(), XML_BUFFER_ALLOC_DOUBLEIT);
    xmlNodeDump(buffer.get(), doc.get(), xmlDocGetRootElement(doc.get()), 0, 0);
    // The declaration and the dumped tree are decoded into one string sized once: prepending to a
    // document of this size afterwards would move all of it again.
    const QByteArrayView corpo(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                               xmlBufferLength(buffer.get()));
    const QLatin1StringView declaracao(comDeclaracaoXml(xml) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                             : "");
    QString resultado(declaracao.size() + corpo.size(), Qt::Uninitialized);
    QChar *saida = resultado.data();
    for (const char c : declaracao)
        *saida++ = QLatin1Char(c);
    QStringDecoder utf8(QStringDecoder::Utf8);
    saida = utf8.appendToBuffer(saida, corpo);
    resultado.truncate(saida - resultado.constData());
    if (arvore)
        *arvore = doc.release();
    return resultado;
}

} // namespace tavil::platform
