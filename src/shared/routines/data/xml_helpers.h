#pragma once

#include <QString>

struct _xmlNode;

namespace tavil::shared {

// True when one of the node's child elements has exactly that name (with its prefix, case-sensitive).
bool ExisteNoFilhoXML(const _xmlNode *no, const QString &nome);

} // namespace tavil::shared
