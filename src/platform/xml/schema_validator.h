#pragma once

#include <QString>

#include <libxml/tree.h>

namespace tavil::platform {

// Validates an XML text against an XSD file (whose includes and imports are read from local files
// only). The text is read without network access, DTD loading or entity substitution. True when
// valid; otherwise false with the validator's findings, one per line, in `mensagem`.
// Each schema file is compiled once and kept, with its includes, for the life of the program (compiled
// again only when the file changes); several threads may validate against it at once.
bool ValidaSchemaXml(const QString &xml, const QString &arquivoSchema, QString &mensagem);
// The same for a document already parsed (it is not changed).
bool ValidaSchemaDoc(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem);

} // namespace tavil::platform
