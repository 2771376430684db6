#pragma once

#include <QString>

struct _xmlNode;

namespace tavil::platform {

// The markup of one element of a parsed document, as it stands (no re-indenting, no canonical form),
// made self-contained: the namespaces that the element or its descendants use but that an ancestor
// declares are declared on the element itself (the document is changed accordingly). The element's
// own declarations, prefixes and bytes stay as they were, so a signature inside it still verifies.
QString XmlDoElemento(_xmlNode *elemento);

} // namespace tavil::platform
