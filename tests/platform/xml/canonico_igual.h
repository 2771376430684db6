#pragma once

// The library's own canonical form of an element of a text, to compare a canonical form made otherwise with.

#include <cstring>

#include <QByteArray>
#include <QString>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "platform/xml/arvore_direta.h"

namespace tavil::testes {

// The first element named `nome` below `no` (or `no` itself), in document order.
inline xmlNode *PrimeiroElemento(xmlNode *no, const char *nome)
{
    for (xmlNode *n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (std::strcmp(reinterpret_cast<const char *>(n->name), nome) == 0)
            return n;
        if (xmlNode *achado = PrimeiroElemento(n->children, nome))
            return achado;
    }
    return nullptr;
}

// Inclusive canonical XML 1.0 without comments, by xmlC14NDocDumpMemory, of the node set a reference to the
// first element named `nome` (not the root) selects in the parser's tree of `texto`, with the enveloped
// signature transform applied: the element, everything below it, its attributes and the namespaces in scope,
// no Signature element. Empty when the text does not parse or has no such element.
inline QByteArray CanonicoDaBiblioteca(const QString &texto, const char *nome)
{
    const QByteArray utf8 = texto.toUtf8();
    xmlDoc *doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, nullptr,
                                platform::kOpcoesLeituraAssinatura);
    if (!doc)
        return {};
    QByteArray r;
    xmlNode *raiz = xmlDocGetRootElement(doc);
    xmlNode *apice = raiz ? PrimeiroElemento(raiz->children, nome) : nullptr;
    xmlXPathContext *contexto = apice ? xmlXPathNewContext(doc) : nullptr;
    if (contexto) {
        xmlXPathRegisterVariable(contexto, reinterpret_cast<const xmlChar *>("apice"),
                                 xmlXPathNewNodeSet(apice));
        xmlXPathObject *conjunto = xmlXPathEvalExpression(
            reinterpret_cast<const xmlChar *>(
                "(//. | //@* | //namespace::*)[count(ancestor-or-self::node() | $apice) = "
                "count(ancestor-or-self::node())][not(ancestor-or-self::*[local-name() = 'Signature'])]"),
            contexto);
        xmlChar *saida = nullptr;
        const int n =
            conjunto ? xmlC14NDocDumpMemory(doc, conjunto->nodesetval, XML_C14N_1_0, nullptr, 0, &saida) : -1;
        if (n >= 0)
            r = QByteArray(reinterpret_cast<const char *>(saida), n);
        xmlFree(saida);
        xmlXPathFreeObject(conjunto);
        xmlXPathFreeContext(contexto);
    }
    xmlFreeDoc(doc);
    return r;
}

} // namespace tavil::testes
