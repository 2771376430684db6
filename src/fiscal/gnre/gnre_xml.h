#pragma once

#include <array>
#include <vector>

#include <QString>

#include <libxml/tree.h>

#include "fiscal/dfe/leitor.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// Reading the GNRE texts through the parsed tree: elements are found by local name (any prefix, so the
// "ns1:" of the portal's answers and the default namespace read alike), values converted by kind.
namespace tavil::fiscal::gnre::xml {

// First descendant element (the node itself excluded) of that local name; null when none or no node.
xmlNode *busca(const xmlNode *raiz, const char *nome);
// First child element of that local name.
xmlNode *filho(const xmlNode *pai, const char *nome);
// Child elements of that local name, in order.
std::vector<xmlNode *> filhos(const xmlNode *pai, const char *nome);
// Descendant elements of that local name, in document order (not looking inside a match).
std::vector<xmlNode *> todos(const xmlNode *raiz, const char *nome);

// Values of an element (empty / 0 when the node is null): trimmed text; integer of the text (0 when it
// is not a number); two-decimal value; date "yyyy-mm-dd" (0 when it does not read); date-time.
QString texto(const xmlNode *no);
int inteiro(const xmlNode *no);
platform::Currency decimal(const xmlNode *no);
platform::TDateTime data(const xmlNode *no);
platform::TDateTime dataHora(const xmlNode *no);
// The same for the first descendant of that name.
inline QString texto(const xmlNode *raiz, const char *nome)
{
    return texto(busca(raiz, nome));
}
inline int inteiro(const xmlNode *raiz, const char *nome)
{
    return inteiro(busca(raiz, nome));
}
inline platform::Currency decimal(const xmlNode *raiz, const char *nome)
{
    return decimal(busca(raiz, nome));
}
inline platform::TDateTime data(const xmlNode *raiz, const char *nome)
{
    return data(busca(raiz, nome));
}
QString atributo(const xmlNode *no, const char *nome);
// The "valor" children of an item by their tipo, in the order 11, 12, 21, 22, 31, 32, 41, 42, 51, 52, into
// the given fields (a null field skips that code; other codes are ignored).
void lerValores(const xmlNode *item, const std::array<platform::Currency *, 10> &campos);
// The parsed text's element of that local name: its root when so named, else the first one inside.
xmlNode *raiz(TLeitor &leitor, const char *nome);

} // namespace tavil::fiscal::gnre::xml
