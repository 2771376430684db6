#pragma once

#include <QString>

namespace tavil::platform {

// Validates an XML text against an XSD file (whose includes and imports are read from local files
// only). The text is read without network access, DTD loading or entity substitution. True when
// valid; otherwise false with the validator's findings, one per line, in `mensagem`.
bool ValidaSchemaXml(const QString &xml, const QString &arquivoSchema, QString &mensagem);

} // namespace tavil::platform
