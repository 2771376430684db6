#pragma once

#include <QString>

namespace tavil::test {

// Writes a new self-signed certificate for 127.0.0.1 / localhost and its private key (PEM) into
// `folder` as cert.pem and key.pem. Returns false when anything fails.
bool writeSelfSignedCertificate(const QString &folder);

} // namespace tavil::test
