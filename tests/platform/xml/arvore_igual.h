/*
 * Compares two libxml2 trees in step and returns a message for the first difference, led by the
 * path of the node where it lies. ArvoreDiferente checks the document's own fields, then compara
 * walks each list of siblings and calls itself for their children. The parent, sibling and
 * last-child links are verified in the first tree only, so the tree under test goes first and the
 * parser's second.
 */
#pragma once

#include <string>

#include <libxml/tree.h>

#include <libxml/dict.h> // (after the tree's types)

namespace tavil::testes {

// Where two trees first differ (empty when they are the same tree): the document's fields, and node by
// node type, name (and whether it is the dictionary's copy), line, content, namespace (the declaration
// it refers to, by the ancestor that holds it), namespace declarations and attributes.
namespace arvore_igual_detalhe {

// A null string gets a text of its own, so null and empty count as different, and std::string is
// never built from a null pointer.
inline std::string s(const xmlChar *t)
{
    return t ? std::string(reinterpret_cast<const char *>(t)) : std::string("(nulo)");
}

// The declaration `ns` refers to, as "levels up : position in that element's declarations".
inline std::string ondeDeclarado(const xmlNode *no, const xmlNs *ns)
{
    // Pointers from two trees can't be compared with each other, but positions can. In <a
    // xmlns="urn:a"><b/></a> the namespace of a is "0:0" and that of b is "1:0", one level up and
    // first in the list.
    if (!ns)
        return "-";
    int nivel = 0;
    for (const xmlNode *n = no; n && n->type == XML_ELEMENT_NODE; n = n->parent, ++nivel) {
        int i = 0;
        for (const xmlNs *d = n->nsDef; d; d = d->next, ++i) {
            if (d == ns)
                return std::to_string(nivel) + ":" + std::to_string(i);
        }
    }
    // No element from here up holds this very declaration, so it is described by its prefix and
    // address instead.
    return "fora:" + s(ns->prefix) + "=" + s(ns->href);
}

inline std::string compara(const xmlDoc *da, const xmlNode *a, const xmlDoc *db, const xmlNode *b,
                           const std::string &caminho)
{
    for (; a || b; a = a ? a->next : nullptr, b = b ? b->next : nullptr) {
        if (!a || !b)
            return caminho + ": número de nós";
        const std::string aqui = caminho + "/" + s(a->name);
        if (a->type != b->type)
            return aqui + ": tipo";
        if (s(a->name) != s(b->name))
            return aqui + ": nome " + s(b->name);
        // Equal names may still be stored differently. libxml2 frees a name by itself only when
        // the dictionary does not own it, so the place matters when the tree is freed.
        const bool dictA = da->dict && a->name && xmlDictOwns(da->dict, a->name) == 1;
        const bool dictB = db->dict && b->name && xmlDictOwns(db->dict, b->name) == 1;
        if (dictA != dictB)
            return aqui + ": nome fora do dicionário";
        if (a->line != b->line)
            return aqui + ": linha " + std::to_string(a->line) + " / " + std::to_string(b->line);
        if (a->type == XML_TEXT_NODE || a->type == XML_ATTRIBUTE_NODE) {
            if (a->type == XML_TEXT_NODE && s(a->content) != s(b->content))
                return aqui + ": conteúdo [" + s(a->content) + "] / [" + s(b->content) + "]";
        }
        // Namespaces, declarations, attributes and children are read from elements only; other
        // nodes end here.
        if (a->type != XML_ELEMENT_NODE) {
            if (a->type != XML_TEXT_NODE && s(a->content) != s(b->content))
                return aqui + ": conteúdo";
            continue;
        }
        if (ondeDeclarado(a, a->ns) != ondeDeclarado(b, b->ns))
            return aqui + ": namespace " + ondeDeclarado(a, a->ns) + " / " + ondeDeclarado(b, b->ns);
        const xmlNs *na = a->nsDef;
        const xmlNs *nb = b->nsDef;
        for (; na || nb; na = na ? na->next : nullptr, nb = nb ? nb->next : nullptr) {
            if (!na || !nb || s(na->prefix) != s(nb->prefix) || s(na->href) != s(nb->href) ||
                na->type != nb->type)
                return aqui + ": declarações de namespace";
        }
        const xmlAttr *pa = a->properties;
        const xmlAttr *pb = b->properties;
        // Attributes are paired by position, so x="1" y="2" differs from y="2" x="1".
        for (; pa || pb; pa = pa ? pa->next : nullptr, pb = pb ? pb->next : nullptr) {
            if (!pa || !pb)
                return aqui + ": número de atributos";
            const std::string atr = aqui + "@" + s(pa->name);
            if (s(pa->name) != s(pb->name) || pa->atype != pb->atype ||
                ondeDeclarado(a, pa->ns) != ondeDeclarado(b, pb->ns))
                return atr + ": atributo";
            const bool da1 = da->dict && xmlDictOwns(da->dict, pa->name) == 1;
            const bool db1 = db->dict && xmlDictOwns(db->dict, pb->name) == 1;
            if (da1 != db1)
                return atr + ": nome fora do dicionário";
            // An attribute's value is a list of child nodes whose parent is the attribute itself,
            // hence the cast to a node pointer.
            const xmlNode *ta = pa->children;
            const xmlNode *tb = pb->children;
            for (; ta || tb; ta = ta ? ta->next : nullptr, tb = tb ? tb->next : nullptr) {
                if (!ta || !tb || ta->type != tb->type || s(ta->content) != s(tb->content) ||
                    ta->parent != reinterpret_cast<const xmlNode *>(pa) ||
                    tb->parent != reinterpret_cast<const xmlNode *>(pb))
                    return atr + ": valor";
            }
        }
        if (a->extra != b->extra || a->psvi != b->psvi)
            return aqui + ": campos extra";
        // A wrong back link would not show in a walk that goes only forward, so each child's
        // parent, document and neighbour are checked here. ultimo ends as the final child, or null
        // when there is none, and must equal last.
        const xmlNode *ultimo = nullptr;
        for (const xmlNode *c = a->children; c; c = c->next) {
            if (c->parent != a || c->doc != da || (c->next && c->next->prev != c))
                return aqui + ": ligações";
            ultimo = c;
        }
        if (a->last != ultimo)
            return aqui + ": último filho";
        const std::string r = compara(da, a->children, db, b->children, aqui);
        if (!r.empty())
            return r;
    }
    return {};
}

} // namespace arvore_igual_detalhe

inline std::string ArvoreDiferente(const xmlDoc *a, const xmlDoc *b)
{
    using namespace arvore_igual_detalhe;
    if (!a || !b)
        return "árvore ausente";
    // Each document may have its own dictionary, so only its presence is compared. An internal
    // subset in either tree counts as a difference, even when both have one.
    if (s(a->version) != s(b->version) || s(a->encoding) != s(b->encoding) ||
        a->standalone != b->standalone || a->charset != b->charset || a->properties != b->properties ||
        a->parseFlags != b->parseFlags ||
        s(reinterpret_cast<const xmlChar *>(a->URL)) != s(reinterpret_cast<const xmlChar *>(b->URL)) ||
        a->compression != b->compression || !a->dict != !b->dict || a->intSubset || b->intSubset)
        return "campos do documento";
    // Starts from the document's top-level nodes with an empty path, so a differing text in the
    // root a is reported under /a/text.
    return compara(a, a->children, b, b->children, "");
}

} // namespace tavil::testes
