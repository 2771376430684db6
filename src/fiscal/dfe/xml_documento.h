#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace tavil::fiscal {

struct XmlDocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Parses XML that may come from outside: no network, no DTD loading, no entity substitution and no
// external entity of any kind is fetched. Entity references stay unexpanded in the tree (and are
// left out of every text read through textoNo). Returns null when the text is not well-formed, with
// the parser's message in *erro.
XmlDocPtr LeXmlSeguro(const QByteArray &utf8, QString *erro = nullptr);
// The same for program text: the text is handed to the parser as UTF-8 whatever its declaration says (a
// text of the writers' plain form is built into the same tree without the parser).
XmlDocPtr LeXmlSeguro(const QString &texto, QString *erro = nullptr);

// The text of a node as a reader sees it: text and CDATA content of the node and of all its
// descendants, in document order; comments, processing instructions and entity references are
// left out. Not trimmed. Empty for a null node.
QString textoNo(const xmlNode *no);

// Local name of an element ("NFe" for both <NFe> and <nfe:NFe>).
QString nomeLocal(const xmlNode *no);
// Name as written, with its prefix when there is one ("nfe:NFe").
QString nomeQualificado(const xmlNode *no);

// First child element with the given local name, in any namespace (null when none).
xmlNode *filhoPorNome(const xmlNode *pai, const char *nomeLocal);
// First element in document order, the node itself included, for which the test holds.
xmlNode *primeiroElemento(xmlNode *raiz, const std::function<bool(xmlNode *)> &teste);
// Next element in document order after `no` that stays inside `raiz`: down first, then along, then up
// and along. Inline: every search of the readers walks with it.
inline xmlNode *proximoElemento(xmlNode *no, const xmlNode *raiz)
{
    if (!no)
        return nullptr;
    for (xmlNode *c = no->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            return c;
    }
    for (xmlNode *n = no; n && n != raiz; n = n->parent) {
        for (xmlNode *s = n->next; s; s = s->next) {
            if (s->type == XML_ELEMENT_NODE)
                return s;
        }
    }
    return nullptr;
}

// Value of an attribute by its name, any namespace; `existe` tells an absent attribute from an empty one.
QString atributo(const xmlNode *no, const char *nome, bool *existe = nullptr);

// The element with its start and end tags as standalone XML: the namespaces it uses are declared on it.
QString xmlExterno(const xmlNode *no);
// The content of an element (children serialised one after the other).
QString xmlInterno(const xmlNode *no);

// Whole document as UTF-8 text. With `declaracao` false no XML declaration is written; with
// `tagsVazias` false an element without content is written as start tag plus end tag.
QString salvaDocumento(xmlDoc *doc, bool declaracao, bool tagsVazias);

} // namespace tavil::fiscal
