#include "fiscal/dfe/xml_documento.h"

#include "platform/xml/arvore_direta.h"
#include "platform/xml/xml_fragmento.h"

#include <mutex>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

namespace tavil::fiscal {

namespace {

// While a safe parse runs on this thread, every external entity or DTD the parser asks for is refused.
// Other code of the process (schema validation with its included files) keeps the normal loader.
thread_local bool t_recusaExternos = false;
xmlExternalEntityLoader g_carregadorAnterior = nullptr;

xmlParserInputPtr carregadorProtegido(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    if (t_recusaExternos)
        return nullptr;
    return g_carregadorAnterior ? g_carregadorAnterior(url, id, ctxt) : nullptr;
}

void instalaCarregador()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_carregadorAnterior = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(carregadorProtegido);
    });
}

class RecusaExternos
{
public:
    RecusaExternos() : m_anterior(t_recusaExternos) { t_recusaExternos = true; }
    ~RecusaExternos() { t_recusaExternos = m_anterior; }
    RecusaExternos(const RecusaExternos &) = delete;
    RecusaExternos &operator=(const RecusaExternos &) = delete;

private:
    bool m_anterior;
};

QString deXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

void juntaTexto(const xmlNode *no, QString &saida)
{
    for (const xmlNode *c = no->children; c; c = c->next) {
        switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            saida += deXml(c->content);
            break;
        case XML_ELEMENT_NODE:
            juntaTexto(c, saida);
            break;
        default: // comments, processing instructions, entity references: not part of the value
            break;
        }
    }
}

// A buffer that doubles as it grows (with the library's default it may grow by exactly what each write
// needs, which is quadratic on big documents).
xmlBufferPtr novoBuffer()
{
    xmlBufferPtr buf = xmlBufferCreate();
    if (buf)
        xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
    return buf;
}

} // namespace

XmlDocPtr LeXmlSeguro(const QByteArray &utf8, QString *erro)
{
    instalaCarregador();
    if (erro)
        erro->clear();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        if (erro)
            *erro = QStringLiteral("Memória insuficiente para ler o XML");
        return nullptr;
    }
    RecusaExternos guarda;
    // No XML_PARSE_NOENT (entities stay references), no XML_PARSE_DTDLOAD/DTDATTR/DTDVALID, no network.
    // Short texts are kept inside their nodes (XML_PARSE_COMPACT): fewer allocations; the library's own
    // functions still change such nodes safely.
    const int opcoes =
        platform::kOpcoesLeituraAssinatura; // the options the tree built without parsing matches
    xmlDoc *doc = xmlCtxtReadMemory(ctxt, utf8.constData(), int(utf8.size()), nullptr,
                                    platform::CodificacaoParaUtf8(utf8), opcoes);
    if ((!doc || !ctxt->wellFormed) && erro) {
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        *erro = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XML inválido");
    }
    if (doc && !ctxt->wellFormed) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return XmlDocPtr(doc);
}

XmlDocPtr LeXmlSeguro(const QString &texto, QString *erro)
{
    // A text of the writers' plain form is built into the parser's tree directly.
    if (xmlDoc *direta = platform::MontaArvoreDireta(texto)) {
        if (erro)
            erro->clear();
        return XmlDocPtr(direta);
    }
    return LeXmlSeguro(texto.toUtf8(), erro);
}

QString textoNo(const xmlNode *no)
{
    QString s;
    if (!no)
        return s;
    if (no->type == XML_TEXT_NODE || no->type == XML_CDATA_SECTION_NODE)
        return deXml(no->content);
    if (no->type == XML_ELEMENT_NODE && no->children && !no->children->next &&
        (no->children->type == XML_TEXT_NODE || no->children->type == XML_CDATA_SECTION_NODE))
        return deXml(no->children->content); // one text: no joining
    if (no->type == XML_ATTRIBUTE_NODE || no->type == XML_ELEMENT_NODE)
        juntaTexto(no, s);
    return s;
}

QString nomeLocal(const xmlNode *no)
{
    return no ? deXml(no->name) : QString();
}

QString nomeQualificado(const xmlNode *no)
{
    if (!no)
        return {};
    if (no->ns && no->ns->prefix)
        return deXml(no->ns->prefix) + QLatin1Char(':') + deXml(no->name);
    return deXml(no->name);
}

xmlNode *filhoPorNome(const xmlNode *pai, const char *nome)
{
    if (!pai)
        return nullptr;
    for (xmlNode *c = pai->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar *>(nome)))
            return c;
    }
    return nullptr;
}

xmlNode *primeiroElemento(xmlNode *raiz, const std::function<bool(xmlNode *)> &teste)
{
    for (xmlNode *n = raiz; n; n = proximoElemento(n, raiz)) {
        if (n->type == XML_ELEMENT_NODE && teste(n))
            return n;
    }
    return nullptr;
}

QString atributo(const xmlNode *no, const char *nome, bool *existe)
{
    if (existe)
        *existe = false;
    if (!no || no->type != XML_ELEMENT_NODE)
        return {};
    for (xmlAttr *a = no->properties; a; a = a->next) {
        if (xmlStrEqual(a->name, reinterpret_cast<const xmlChar *>(nome))) {
            if (existe)
                *existe = true;
            return textoNo(reinterpret_cast<const xmlNode *>(a));
        }
    }
    return {};
}

QString xmlExterno(const xmlNode *no)
{
    if (!no)
        return {};
    XmlDocPtr copia(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
    xmlNode *raiz = xmlDocCopyNode(const_cast<xmlNode *>(no), copia.get(), 1);
    if (!raiz)
        return {};
    // The copy declares on its root the namespaces it uses from outside; prefixes stay as written
    // (a signed element must keep its exact names).
    xmlDocSetRootElement(copia.get(), raiz);
    return platform::DespejaNoTexto(raiz);
}

QString xmlInterno(const xmlNode *no)
{
    QString s;
    if (!no)
        return s;
    for (xmlNode *c = no->children; c; c = c->next)
        s += platform::DespejaNoTexto(c);
    return s;
}

QString salvaDocumento(xmlDoc *doc, bool declaracao, bool tagsVazias)
{
    if (!doc)
        return {};
    int opcoes = 0;
    if (!declaracao)
        opcoes |= XML_SAVE_NO_DECL;
    if (!tagsVazias)
        opcoes |= XML_SAVE_NO_EMPTY;
    xmlBufferPtr buf = novoBuffer();
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", opcoes);
    xmlSaveDoc(ctxt, doc);
    xmlSaveClose(ctxt);
    QString s =
        QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

} // namespace tavil::fiscal
