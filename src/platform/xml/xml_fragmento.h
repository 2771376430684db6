#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

struct _xmlNode;
struct _xmlDoc;

namespace tavil::platform {

// The markup of one element of a parsed document, as it stands (no re-indenting, no canonical form),
// made self-contained: the namespaces that the element or its descendants use but that an ancestor
// declares are declared on the element itself (the document is changed accordingly). The element's
// own declarations, prefixes and bytes stay as they were, so a signature inside it still verifies.
QString XmlDoElemento(_xmlNode *elemento);

// The markup of a node exactly as the library writes it without indentation (xmlNodeDump), in UTF-8. An
// element holding only elements, text and attributes of plain text is written straight from the tree.
QByteArray DespejaNo(_xmlNode *no);
// The same, decoded.
QString DespejaNoTexto(_xmlNode *no);

struct LiberaXmlDoc
{
    void operator()(_xmlDoc *doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, LiberaXmlDoc>;

// Parses a text from outside: no network, no entity substitution, and a document that carries a DTD
// (where entity definitions would live) is refused. Null when the text is not well-formed or is refused.
XmlDocPtr LeXmlDeFora(const QByteArray &bytes);

// The encoding to hand the parser for a text that is already UTF-8 (it came from a QString): none
// when the text declares UTF-8 or no encoding at all, so the parser reads the bytes as they are;
// "UTF-8" when the declaration names another one, which the bytes no longer are in.
const char *CodificacaoParaUtf8(const QByteArray &utf8);

} // namespace tavil::platform
