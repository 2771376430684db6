#include "platform/xml/assinatura_xml.h"

#include "platform/xml/arvore_direta.h"
#include "platform/xml/canonico_texto.h"
#include "platform/xml/saida_bytes.h"
#include "platform/xml/xml_fragmento.h"
#include "platform/xml/xmlsec_inicio.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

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

// The canonical form written straight from the tree, for the documents the fiscal writers make: elements,
// text, attributes without a namespace and namespace declarations. Anything else in the subtree or above
// it that canonical XML treats apart (comments, processing instructions, CDATA, entity references,
// qualified attributes such as xml:lang, which the top element would inherit) leaves it to the library.
class CanonicoDireto
{
public:
    // False when the subtree (or what is above it) needs the library's canonicalizer.
    bool escreve(const xmlNode *apice, SaidaBytes &saida)
    {
        m_saida = &saida;
        m_escopo.clear();
        // The namespaces in scope on the top element: the nearest declaration of each prefix.
        for (const xmlNode *n = apice; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
            if (n != apice) {
                for (const xmlAttr *a = n->properties; a; a = a->next) {
                    if (a->ns)
                        return false;
                }
            }
            for (const xmlNs *ns = n->nsDef; ns; ns = ns->next) {
                if (!procura(ns->prefix))
                    m_escopo.push_back({ns->prefix, ns->href, false});
            }
        }
        // The top element renders them all but an empty default and the xml prefix, sorted by prefix (the
        // default first).
        std::vector<Declarado> ordem;
        for (Declarado &d : m_escopo) {
            const bool padraoVazio = !d.prefixo && (!d.href || !*d.href);
            const bool xml = d.prefixo && xmlStrEqual(d.prefixo, xc("xml"));
            d.escrito = !padraoVazio && !xml;
            if (d.escrito)
                ordem.push_back(d);
        }
        ordena(ordem);
        m_saida->limpa();
        return elemento(apice, ordem);
    }

private:
    struct Declarado
    {
        const xmlChar *prefixo;
        const xmlChar *href;
        bool escrito; // rendered in the output scope (as opposed to only declared above the top element)
    };

    static void ordena(std::vector<Declarado> &declaracoes)
    {
        std::sort(declaracoes.begin(), declaracoes.end(), [](const Declarado &a, const Declarado &b) {
            return xmlStrcmp(a.prefixo ? a.prefixo : xc(""), b.prefixo ? b.prefixo : xc("")) < 0;
        });
    }

    Declarado *procura(const xmlChar *prefixo)
    {
        for (auto d = m_escopo.rbegin(); d != m_escopo.rend(); ++d) {
            if (xmlStrEqual(d->prefixo, prefixo))
                return &*d;
        }
        return nullptr;
    }

    void anexa(const xmlChar *texto) { m_saida->poe(reinterpret_cast<const char *>(texto)); }

    void escapa(const xmlChar *texto, bool atributo) { PoeEscapadoCanonico(*m_saida, texto, atributo); }

    void nomeQualificado(const xmlNode *no)
    {
        if (no->ns && no->ns->prefix) {
            anexa(no->ns->prefix);
            m_saida->poe(':');
        }
        anexa(no->name);
    }

    bool elemento(const xmlNode *no, const std::vector<Declarado> &declaracoes)
    {
        // The element's own namespace must be the one in scope for its prefix.
        const Declarado *proprio = procura(no->ns ? no->ns->prefix : nullptr);
        const xmlChar *hrefProprio = proprio ? proprio->href : nullptr;
        if (no->ns ? !xmlStrEqual(hrefProprio, no->ns->href) : (hrefProprio && *hrefProprio))
            return false;

        std::vector<const xmlAttr *> atributos;
        if (!AtributosCanonicos(no, atributos))
            return false;

        m_saida->poe('<');
        nomeQualificado(no);
        for (const Declarado &d : declaracoes) {
            m_saida->poe(" xmlns");
            if (d.prefixo) {
                m_saida->poe(':');
                anexa(d.prefixo);
            }
            m_saida->poe("=\"");
            escapa(d.href ? d.href : xc(""), true);
            m_saida->poe('"');
        }
        PoeAtributosCanonicos(*m_saida, atributos);
        m_saida->poe('>');

        for (const xmlNode *filho = no->children; filho; filho = filho->next) {
            if (filho->type == XML_TEXT_NODE) {
                escapa(filho->content, false);
                continue;
            }
            if (filho->type != XML_ELEMENT_NODE)
                return false;
            if (!descendente(filho))
                return false;
        }

        m_saida->poe("</");
        nomeQualificado(no);
        m_saida->poe('>');
        return true;
    }

    // A descendant renders the declarations that change what its output parent has in scope.
    bool descendente(const xmlNode *no)
    {
        const std::size_t marca = m_escopo.size();
        std::vector<Declarado> ordem;
        for (const xmlNs *ns = no->nsDef; ns; ns = ns->next) {
            if (ns->prefix && xmlStrEqual(ns->prefix, xc("xml")))
                continue;
            const Declarado *antes = procura(ns->prefix);
            const xmlChar *emVigor = (antes && antes->escrito) ? antes->href : nullptr;
            const bool vazio = !ns->href || !*ns->href;
            const bool igual = ns->prefix
                                   ? xmlStrEqual(emVigor, ns->href)
                                   : (vazio ? (!emVigor || !*emVigor) : xmlStrEqual(emVigor, ns->href));
            m_escopo.push_back({ns->prefix, ns->href, true});
            if (!igual)
                ordem.push_back(m_escopo.back());
        }
        ordena(ordem);
        const bool ok = elemento(no, ordem);
        m_escopo.resize(marca);
        return ok;
    }

    SaidaBytes *m_saida = nullptr;
    std::vector<Declarado> m_escopo;
};

QByteArray canonico(xmlDoc *doc, xmlNode *apice)
{
    {
        SaidaBytes direto;
        CanonicoDireto c;
        if (c.escreve(apice, direto))
            return direto.fecha();
    }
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

// The digest of bytes, Base64.
QByteArray resumoDe(const QByteArray &elemento, const EVP_MD *algoritmo)
{
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_Digest(elemento.constData(), size_t(elemento.size()), resumo, &tamanho, algoritmo, nullptr) != 1)
        throw ErroAssinaturaXml(QStringLiteral("Falha ao assinar o documento"));
    return QByteArray(reinterpret_cast<const char *>(resumo), int(tamanho)).toBase64();
}

// The digest of the canonical form of a node, Base64.
QByteArray resumoCanonico(xmlDoc *doc, xmlNode *no, const EVP_MD *algoritmo)
{
    return resumoDe(canonico(doc, no), algoritmo);
}

// Fills the template: the digest of the reference, then the RSA (PKCS#1 v1.5) signature of the canonical
// SignedInfo with the certificate's key (which may live on a token), and the certificate.
void assinaInfo(xmlDoc *doc, xmlNode *assinatura, const QByteArray &resumo, const CertificadoA1 &certificado,
                const EVP_MD *algoritmo)
{
    xmlNode *assinaturaInfo = filho(assinatura, "SignedInfo");
    xmlNode *referencia = filho(assinaturaInfo, "Reference");
    defineTexto(filho(referencia, "DigestValue"), resumo);

    EVP_PKEY *chave = certificado.chavePrivada().get();
    const QByteArray info = canonico(doc, assinaturaInfo);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t tamanho = 0;
    if (!md || EVP_DigestSignInit(md.get(), nullptr, algoritmo, nullptr, chave) != 1 ||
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

bool chaveRsa(const CertificadoA1 &certificado)
{
    EVP_PKEY *chave = certificado.chavePrivada().get();
    return chave && EVP_PKEY_is_a(chave, "RSA");
}

// Adds the KeyInfo with the certificate's place to a signature template.
void adicionaKeyInfo(xmlNode *assinatura)
{
    xmlNode *keyInfo = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNode *x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
}

// The tree as the signed text: one line, the XML declaration only when the input had one.
QString textoAssinado(const QString &xml, xmlDoc *doc);
QString textoAssinadoDoTexto(const QString &xml, const FormaDoTexto &forma, xmlNode *assinatura);

// What a signature could not be verified over is refused before signing, with what was found: a processing
// instruction before the root (it falls outside what the reference covers, and readers differ on it), a
// namespace name that is not an absolute URI or holds "&", "<" or quotes (canonical XML takes no relative
// name, and such a name is written differently by the canonicalizers), and, given, an Id value holding "#",
// quotes, blanks or line breaks, or starting with a byte-order mark (the reference "#Id" would not name it).
const QString kNaoVerificavel =
    QStringLiteral(": o documento não é assinado, pois a assinatura não poderia ser conferida.");

bool uriAbsoluto(const QByteArray &uri)
{
    if (uri.isEmpty() || !std::isalpha(static_cast<unsigned char>(uri.at(0))))
        return false;
    for (const char c : uri) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

void recusaNamespaces(const xmlNode *no)
{
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        for (const xmlNs *ns = no->nsDef; ns; ns = ns->next) {
            const QByteArray uri(ns->href ? reinterpret_cast<const char *>(ns->href) : "");
            // An empty default namespace only undeclares the one above.
            if (uri.isEmpty() && !ns->prefix)
                continue;
            const bool especial = uri.contains('&') || uri.contains('<') || uri.contains('"') ||
                                  uri.contains('\'');
            if (especial || !uriAbsoluto(uri))
                throw ErroAssinaturaXml(
                    QStringLiteral("O namespace \"%1\" do elemento %2 %3")
                        .arg(QString::fromUtf8(uri), QString::fromUtf8(reinterpret_cast<const char *>(no->name)),
                             especial ? QStringLiteral("contém &, < ou aspas")
                                      : QStringLiteral("não é um URI absoluto")) +
                    kNaoVerificavel);
        }
        recusaNamespaces(no->children);
    }
}

void recusaNaoVerificavel(xmlDoc *doc)
{
    for (const xmlNode *n = doc->children; n && n->type != XML_ELEMENT_NODE; n = n->next) {
        if (n->type == XML_PI_NODE)
            throw ErroAssinaturaXml(
                QStringLiteral("O documento tem a instrução de processamento <?%1?> antes do elemento raiz")
                    .arg(QString::fromUtf8(reinterpret_cast<const char *>(n->name))) +
                kNaoVerificavel);
    }
    recusaNamespaces(xmlDocGetRootElement(doc));
}

void recusaId(const QByteArray &id, const QString &elemento, const QString &atributo)
{
    // Read from the bytes: a text decoder drops a leading byte-order mark.
    const bool marca = id.startsWith("\xEF\xBB\xBF");
    const QString valor = QString::fromUtf8(id);
    const bool especial = std::any_of(valor.cbegin(), valor.cend(), [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c.isSpace();
    });
    if (valor.isEmpty() || marca || especial)
        throw ErroAssinaturaXml(
            QStringLiteral("O atributo %1 do elemento %2 %3").arg(atributo, elemento,
                 valor.isEmpty() ? QStringLiteral("está vazio")
                 : marca         ? QStringLiteral("começa com a marca de ordem de bytes")
                                 : QStringLiteral("(\"%1\") contém #, aspas, espaços ou quebras de linha")
                                       .arg(valor)) +
            kNaoVerificavel);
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
    // A text of the writers' plain form is built into its tree directly; any other is parsed.
    FormaDoTexto forma;
    const QByteArray nomeAssinado = elementoAssinado.toUtf8();
    std::unique_ptr<xmlDoc, LiberaDoc> doc(MontaArvoreDireta(xml, &forma, nomeAssinado.constData()));
    if (!doc) {
        const QByteArray texto = xml.toUtf8();
        doc.reset(xmlReadMemory(texto.constData(), int(texto.size()), nullptr, CodificacaoParaUtf8(texto),
                                kOpcoesLeituraAssinatura));
    }
    if (!doc)
        throw ErroAssinaturaXml(QStringLiteral("Documento XML inválido para assinatura"));
    xmlNode *assinado = procuraElemento(xmlDocGetRootElement(doc.get()), nomeAssinado);
    if (!assinado || !assinado->parent || assinado->parent->type != XML_ELEMENT_NODE)
        throw ErroAssinaturaXml(
            QStringLiteral("Elemento %1 não encontrado no documento").arg(elementoAssinado));
    const QByteArray nomeId = atributoId.toUtf8();
    xmlAttr *attrId = xmlHasProp(assinado, xc(nomeId.constData()));
    if (!attrId)
        throw ErroAssinaturaXml(
            QStringLiteral("Elemento %1 sem o atributo %2").arg(elementoAssinado, atributoId));
    xmlChar *valorId = xmlNodeListGetString(doc.get(), attrId->children, 1);
    const QByteArray id(valorId ? reinterpret_cast<const char *>(valorId) : "");
    xmlFree(valorId);
    recusaId(id, elementoAssinado, atributoId);
    recusaNaoVerificavel(doc.get());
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
    adicionaKeyInfo(assinatura);
    removeQuebras(assinatura);

    if (!chaveRsa(certificado))
        throw ErroAssinaturaXml(QStringLiteral("Chave privada do certificado inválida"));
    // The canonical form of the signed element is its own text when the text is already that form.
    QByteArray canonicoDoTexto;
    const QByteArray resumo = CanonicoDoTexto(xml, forma, assinado, canonicoDoTexto)
                                  ? resumoDe(canonicoDoTexto, EVP_sha1())
                                  : resumoCanonico(doc.get(), assinado, EVP_sha1());
    assinaInfo(doc.get(), assinatura, resumo, certificado, EVP_sha1());
    removeQuebras(assinatura);
    if (valores)
        leValores(assinatura, *valores);
    // When the text is already what the tree is written as, and the signature is the root's last child, the
    // signed text is the text with the signature written in before the root's end tag.
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    QString resultado = forma.comoDespejado && assinatura->parent == raiz && !assinatura->next
                            ? textoAssinadoDoTexto(xml, forma, assinatura)
                            : textoAssinado(xml, doc.get());
    if (arvore)
        *arvore = doc.release();
    return resultado;
}

namespace {

const QLatin1StringView kDeclaracaoUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The same text, made of the signed text's own characters and the signature written out.
QString textoAssinadoDoTexto(const QString &xml, const FormaDoTexto &forma, xmlNode *assinatura)
{
    const QString escrita = DespejaNoTexto(assinatura);
    const QStringView texto(xml);
    const QLatin1StringView declaracao = comDeclaracaoXml(xml) ? kDeclaracaoUtf8 : QLatin1StringView();
    QString resultado;
    resultado.reserve(declaracao.size() + forma.fimRaiz - forma.inicioRaiz + escrita.size());
    resultado += declaracao;
    resultado += texto.sliced(forma.inicioRaiz, forma.fimConteudoRaiz - forma.inicioRaiz);
    resultado += escrita;
    resultado += texto.sliced(forma.fimConteudoRaiz, forma.fimRaiz - forma.fimConteudoRaiz);
    return resultado;
}

QString textoAssinado(const QString &xml, xmlDoc *doc)
{
    const QByteArray corpo = DespejaNo(xmlDocGetRootElement(doc));
    // The declaration and the dumped tree are decoded into one string sized once: prepending to a
    // document of this size afterwards would move all of it again.
    const QLatin1StringView declaracao = comDeclaracaoXml(xml) ? kDeclaracaoUtf8 : QLatin1StringView();
    QString resultado(declaracao.size() + corpo.size(), Qt::Uninitialized);
    QChar *saida = resultado.data();
    for (const char c : declaracao)
        *saida++ = QLatin1Char(c);
    QStringDecoder utf8(QStringDecoder::Utf8);
    saida = utf8.appendToBuffer(saida, corpo);
    resultado.truncate(saida - resultado.constData());
    return resultado;
}

} // namespace

QString AssinaXmlDocumentoSha256(const QString &xml, const CertificadoA1 &certificado)
{
    if (!InicializaXmlSec())
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível iniciar a biblioteca de assinatura XML"));
    if (!chaveRsa(certificado))
        throw ErroAssinaturaXml(QStringLiteral(
            "O certificado não assina com RSA e SHA-256 (dgstSHA256): a chave privada não é RSA"));
    const QByteArray texto = xml.toUtf8();
    // The document carries a whole register file in one text node, which passes the parser's 10 MB
    // limit for a month of a busy store: the document is our own, so the limit is lifted.
    std::unique_ptr<xmlDoc, LiberaDoc> doc(xmlReadMemory(texto.constData(), int(texto.size()), nullptr,
                                                         CodificacaoParaUtf8(texto),
                                                         kOpcoesLeituraAssinatura | XML_PARSE_HUGE));
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        throw ErroAssinaturaXml(QStringLiteral("Documento XML inválido para assinatura"));
    recusaNaoVerificavel(doc.get());
    // The whole document is signed; its digest is taken before the signature enters it, which is what
    // the enveloped transform gives back.
    const QByteArray resumo = resumoCanonico(doc.get(), raiz, EVP_sha256());
    xmlNode *assinatura =
        xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id, nullptr);
    if (!assinatura)
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
    xmlAddChild(raiz, assinatura);
    xmlNode *referencia =
        xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha256Id, nullptr, xc(""), nullptr);
    if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId))
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível montar a assinatura"));
    adicionaKeyInfo(assinatura);
    removeQuebras(assinatura);
    assinaInfo(doc.get(), assinatura, resumo, certificado, EVP_sha256());
    removeQuebras(assinatura);
    return textoAssinado(xml, doc.get());
}

} // namespace tavil::platform
