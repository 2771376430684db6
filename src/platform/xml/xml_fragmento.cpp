#include "platform/xml/xml_fragmento.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tavil::platform {

namespace {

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

bool declaraPrefixo(const xmlNode *n, const xmlChar *prefixo)
{
    for (const xmlNs *d = n->nsDef; d; d = d->next) {
        if (xmlStrEqual(d->prefix, prefixo))
            return true;
    }
    return false;
}

} // namespace

QString XmlDoElemento(_xmlNode *elemento)
{
    if (!elemento)
        return {};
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
            if (usa(&unico, ns))
                xmlNewNs(elemento, ns->href, ns->prefix);
        }
        xmlFree(emEscopo);
    }
    xmlBuffer *buf = xmlBufferCreate();
    xmlNodeDump(buf, elemento->doc, elemento, 0, 0);
    const QString r =
        QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), int(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return r;
}

void LiberaXmlDoc::operator()(_xmlDoc *doc) const
{
    xmlFreeDoc(doc);
}

XmlDocPtr LeXmlDeFora(const QByteArray &bytes)
{
    XmlDocPtr doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc && (doc->intSubset || doc->extSubset))
        doc.reset();
    return doc;
}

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
    QByteArrayView resto = declaracao.sliced(pos + 8).trimmed();
    if (!resto.startsWith('='))
        return "UTF-8";
    resto = resto.sliced(1).trimmed();
    if (resto.size() < 2 || (resto.front() != '"' && resto.front() != '\''))
        return "UTF-8";
    const qsizetype fecha = resto.indexOf(resto.front(), 1);
    const QByteArrayView nome = fecha > 0 ? resto.sliced(1, fecha - 1) : QByteArrayView();
    return nome.compare("UTF-8", Qt::CaseInsensitive) == 0 || nome.compare("UTF8", Qt::CaseInsensitive) == 0
               ? nullptr
               : "UTF-8";
}

} // namespace tavil::platform
