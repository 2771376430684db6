/*
 * Searches only a node's direct children, comparing names as UTF-8 bytes; a null node has none.
 */
#include "shared/routines/data/xml_helpers.h"

#include <libxml/tree.h>

namespace tavil::shared {

bool ExisteNoFilhoXML(const _xmlNode *no, const QString &nome)
{
    if (!no)
        return false;
    const QByteArray procurado = nome.toUtf8();
    for (const xmlNode *filho = no->children; filho; filho = filho->next) {
        if (filho->type != XML_ELEMENT_NODE || !filho->name)
            continue;
        QByteArray nomeFilho = reinterpret_cast<const char *>(filho->name);
        // libxml2 keeps prefix and local name apart, so they are joined as "a:b" before comparing.
        // A default namespace has no prefix, and its elements match by bare name.
        if (filho->ns && filho->ns->prefix)
            nomeFilho = reinterpret_cast<const char *>(filho->ns->prefix) + QByteArray(":") + nomeFilho;
        if (nomeFilho == procurado)
            return true;
    }
    return false;
}

} // namespace tavil::shared
