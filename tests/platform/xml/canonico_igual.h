#pragma once

// The library's own canonical form of an element of a text, to compare a canonical form made otherwise with.

#include <cstring>
#include <string>

#include <QByteArray>
#include <QString>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "platform/xml/arvore_direta.h"
#include "platform/xml/canonico_texto.h"
#include "platform/xml/xml_fragmento.h"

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

// Empty when the canonical form of the first element named `nome` taken from the writer's `texto` is the
// library's, or when it was rightly left to the tree (only an element without content, a quote or an
// apostrophe keep it from the text); otherwise both forms. `doTexto` tells whether it was taken from the
// text.
inline std::string CanonicoDoTextoDiferente(const QString &texto, const char *nome, bool &doTexto)
{
    doTexto = false;
    platform::FormaDoTexto forma;
    const platform::XmlDocPtr direta(platform::MontaArvoreDireta(texto, &forma, nome));
    if (!direta)
        return "não montada";
    QByteArray canonico;
    if (!platform::CanonicoDoTexto(texto, forma, PrimeiroElemento(xmlDocGetRootElement(direta.get()), nome),
                                   canonico)) {
        const QStringView elemento =
            QStringView(texto).sliced(forma.inicioProcurado, forma.fimProcurado - forma.inicioProcurado);
        if (elemento.contains(u"/>") || elemento.contains(u"&quot;") || elemento.contains(u"&#39;"))
            return {};
        return "deixado à árvore sem razão: " + texto.toStdString();
    }
    doTexto = true;
    const QByteArray biblioteca = CanonicoDaBiblioteca(texto, nome);
    if (biblioteca == canonico)
        return {};
    return "do texto:\n" + canonico.toStdString() + "\nda biblioteca:\n" + biblioteca.toStdString();
}

} // namespace tavil::testes
