#pragma once

#include <QString>

namespace tavil::platform {

// Verifies the enveloped XML signature of the first element named `elementoAssinado` (local name, any
// namespace): the Signature element must reference that element by "#" + its `atributoId`, its digest
// must match the element as it stands and its signature value must verify with the public key of the
// certificate it carries (the certificate's chain of trust is not checked here). The text is read
// without network access, DTD loading or entity substitution. False, with the reason in `mensagem`,
// when any of this fails.
bool VerificaAssinaturaXml(const QString &xml, const QString &elementoAssinado, QString &mensagem,
                           const QString &atributoId = QStringLiteral("Id"));

} // namespace tavil::platform
