/*
 * Turns libxml2 nodes into UTF-8 markup and parses text that comes from outside. XmlDoElemento
 * first adds to the element the namespace declarations it lacks, then writes it through
 * DespejaNoTexto and DespejaNo. DespejaNo tries the direct writer, which walks the tree without an
 * xmlBuffer, and turns to xmlNodeDump when that writer gives up. LeXmlDeFora hands out a document
 * that its pointer owns, so nodes taken from it die with that pointer.
 */
#include "platform/xml/xml_fragmento.h"

#include "platform/xml/saida_bytes.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace tavil::platform {

namespace {

// Looks through n, the siblings after it and everything below them. Namespaces are compared by
// pointer, not by prefix or address: a descendant that redeclares the prefix points to its own
// xmlNs and so doesn't count as a user of this one.
bool usa(const xmlNode *n, const xmlNs *ns)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (n->ns == ns)
            return true;
        for (const xmlAttr *a = n->properties; a; a = a->next) {
            if (a->ns == ns)
                return true;
        }
        if (usa(n->children, ns))
            return true;
    }
    return false;
}

// A null prefix stands for the default namespace; xmlStrEqual takes two nulls as equal, so
// xmlns="..." is found as well.
bool declaraPrefixo(const xmlNode *n, const xmlChar *prefixo)
{
    for (const xmlNs *d = n->nsDef; d; d = d->next) {
        if (xmlStrEqual(d->prefix, prefixo))
            return true;
    }
    return false;
}

// What xmlNodeDump writes for an element of a plain XML document; false (with part of it written) when the
// subtree holds anything else: comments, processing instructions, CDATA, entity references, unescaped
// text, attribute values beyond ASCII (which the library may write as character references) or a
// namespace whose address carries a quote.
class DespejoDireto
{
public:
    explicit DespejoDireto(SaidaBytes &saida) : m_saida(saida) {}

    // Calls itself for child elements and stops at the first thing it can't write. What was
    // written by then stays in m_saida, so after a false the caller must drop that output.
    bool elemento(const xmlNode *no)
    {
        m_saida.poe('<');
        nome(no->ns, no->name);
        for (const xmlNs *ns = no->nsDef; ns; ns = ns->next) {
            if (!ns->href || (ns->prefix && xmlStrEqual(ns->prefix, reinterpret_cast<const xmlChar *>("xml"))))
                continue;
            // The address goes out between double quotes without escaping, and a quote inside it
            // would end the value early.
            if (xmlStrchr(ns->href, '"'))
                return false;
            m_saida.poe(" xmlns");
            if (ns->prefix) {
                m_saida.poe(':');
                anexa(ns->prefix);
            }
            m_saida.poe("=\"");
            anexa(ns->href);
            m_saida.poe('"');
        }
        for (const xmlAttr *a = no->properties; a; a = a->next) {
            if (a->type != XML_ATTRIBUTE_NODE)
                return false;
            m_saida.poe(' ');
            nome(a->ns, a->name);
            m_saida.poe("=\"");
            // A value may be spread over several text nodes, which are joined here; an attribute
            // without children comes out as name="".
            for (const xmlNode *t = a->children; t; t = t->next) {
                if (t->type != XML_TEXT_NODE || !escapa(t->content, true))
                    return false;
            }
            m_saida.poe('"');
        }
        // Only an element without any child node is closed in short form; one that holds an empty
        // text node is written as <a></a>.
        if (!no->children) {
            m_saida.poe("/>");
            return true;
        }
        m_saida.poe('>');
        for (const xmlNode *filho = no->children; filho; filho = filho->next) {
            if (filho->type == XML_TEXT_NODE) {
                // libxml2 marks text that must go out unescaped by giving its node another name,
                // so the type alone doesn't tell the two apart.
                if (!xmlStrEqual(filho->name, xmlStringText) || !escapa(filho->content, false))
                    return false;
            } else if (filho->type != XML_ELEMENT_NODE || !elemento(filho)) {
                return false;
            }
        }
        m_saida.poe("</");
        nome(no->ns, no->name);
        m_saida.poe('>');
        return true;
    }

private:
    void anexa(const xmlChar *texto) { m_saida.poe(reinterpret_cast<const char *>(texto)); }

    void nome(const xmlNs *ns, const xmlChar *local)
    {
        if (ns && ns->prefix) {
            anexa(ns->prefix);
            m_saida.poe(':');
        }
        anexa(local);
    }

    // The callback gives the replacement for a character, or null to keep it, and sets parar to
    // give up. A parser turns a bare carriage return into a line feed, and line feeds and tabs in
    // an attribute into spaces, so these go out as character references. For example, a"b becomes
    // a&quot;b in an attribute and stays a"b in text.
    bool escapa(const xmlChar *texto, bool atributo)
    {
        if (!texto)
            return true;
        return m_saida.poeEscapado(reinterpret_cast<const char *>(texto),
                                   [atributo](char c, bool &parar) -> const char * {
                                       switch (c) {
                                       case '&': return "&amp;";
                                       case '<': return "&lt;";
                                       case '>': return "&gt;";
                                       case '\r': return "&#13;";
                                       case '"': return atributo ? "&quot;" : nullptr;
                                       case '\n': return atributo ? "&#10;" : nullptr;
                                       case '\t': return atributo ? "&#9;" : nullptr;
                                       default:
                                           parar = atributo && (static_cast<unsigned char>(c) & 0x80);
                                           return nullptr;
                                       }
                                   });
    }

    SaidaBytes &m_saida;
};

} // namespace

// Gives an empty array for a null node and also when the library can't create its buffer.
QByteArray DespejaNo(_xmlNode *no)
{
    if (!no)
        return {};
    const xmlDoc *doc = no->doc;
    // The direct writer covers XML documents without a DTD only: HTML documents are serialised by
    // other rules, and a DTD can make the library write XHTML.
    if (no->type == XML_ELEMENT_NODE && doc && doc->type == XML_DOCUMENT_NODE && !doc->intSubset &&
        !doc->extSubset) {
        // Local to this block, so a partly written result is thrown away before the library starts
        // again from the beginning.
        SaidaBytes saida;
        DespejoDireto despejo(saida);
        if (despejo.elemento(no))
            return saida.fecha();
    }
    QByteArray r;
    xmlBuffer *buf = xmlBufferCreate();
    if (!buf)
        return {};
    // (with the library's default a buffer may grow by exactly what each write needs)
    xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
    xmlNodeDump(buf, no->doc, no, 0, 0);
    // The bytes are copied out of the buffer, which has to happen before it is freed.
    r = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

QString DespejaNoTexto(_xmlNode *no)
{
    return QString::fromUtf8(DespejaNo(no));
}

QString XmlDoElemento(_xmlNode *elemento)
{
    if (!elemento)
        return {};
    // xmlGetNsList gives a null-terminated array of the declarations in scope, or null when there
    // are none. The array is ours to free, but the xmlNs entries belong to the tree.
    if (xmlNs **emEscopo = xmlGetNsList(elemento->doc, elemento)) {
        for (xmlNs **p = emEscopo; *p; ++p) {
            xmlNs *ns = *p;
            // Declared on the element itself (this very declaration or another of the same prefix).
            if (declaraPrefixo(elemento, ns->prefix))
                continue;
            // Used by the element itself or by a descendant that does not redeclare it.
            const xmlNode unico = [&] {
                xmlNode copia = *elemento;
                copia.next = nullptr;
                return copia;
            }();
            // For <p:b/> inside <a xmlns:p="u">, b uses p without declaring it, so it is written
            // as <p:b xmlns:p="u"/>. The nodes keep pointing to the ancestor's xmlNs, which is
            // enough because names are written from the prefix. A second call finds the prefix
            // declared and adds nothing.
            if (usa(&unico, ns))
                xmlNewNs(elemento, ns->href, ns->prefix);
        }
        xmlFree(emEscopo);
    }
    return DespejaNoTexto(elemento);
}

void LiberaXmlDoc::operator()(_xmlDoc *doc) const
{
    xmlFreeDoc(doc);
}

XmlDocPtr LeXmlDeFora(const QByteArray &bytes)
{
    XmlDocPtr doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A DOCTYPE leaves a subset in the tree even when it defines no entities, so its mere presence
    // is enough to refuse the text.
    if (doc && (doc->intSubset || doc->extSubset))
        doc.reset();
    return doc;
}

// Returns null or a string literal, so the caller has nothing to free. A declaration that can't be
// made out gives "UTF-8". For example, encoding="ISO-8859-1" gives "UTF-8", while encoding='utf-8'
// gives null.
const char *CodificacaoParaUtf8(const QByteArray &utf8)
{
    QByteArrayView inicio(utf8);
    if (inicio.startsWith("\xEF\xBB\xBF"))
        inicio = inicio.sliced(3);
    if (!inicio.startsWith("<?xml"))
        return nullptr;
    const qsizetype fim = inicio.indexOf("?>");
    if (fim < 0)
        return "UTF-8";
    const QByteArrayView declaracao = inicio.first(fim);
    const qsizetype pos = declaracao.indexOf("encoding");
    if (pos < 0)
        return nullptr;
    // 8 is the length of "encoding"; spaces around the equals sign are allowed.
    QByteArrayView resto = declaracao.sliced(pos + 8).trimmed();
    if (!resto.startsWith('='))
        return "UTF-8";
    resto = resto.sliced(1).trimmed();
    // The size check comes first because front() needs a character and the search below starts at
    // the second one.
    if (resto.size() < 2 || (resto.front() != '"' && resto.front() != '\''))
        return "UTF-8";
    // A missing closing quote or an empty name leaves nome empty, which matches neither spelling
    // and so gives "UTF-8".
    const qsizetype fecha = resto.indexOf(resto.front(), 1);
    const QByteArrayView nome = fecha > 0 ? resto.sliced(1, fecha - 1) : QByteArrayView();
    return nome.compare("UTF-8", Qt::CaseInsensitive) == 0 || nome.compare("UTF8", Qt::CaseInsensitive) == 0
               ? nullptr
               : "UTF-8";
}

} // namespace tavil::platform
