#pragma once

#include <QString>
#include <QTemporaryDir>

#include "standins/test_pki.h"

namespace tavil::test {

// A file in `pasta` with the certificate of an authority that signed none of the stand-ins: a client
// trusting only it must refuse every stand-in's server certificate.
inline QString AutoridadeEstranha(const QTemporaryDir &pasta)
{
    const TestPki outra(QStringLiteral("AC Estranha"));
    const QString arquivo = pasta.filePath(QStringLiteral("autoridade-estranha.pem"));
    return TestPki::writeFile(outra.authority().certificatePEM, arquivo) ? arquivo : QString();
}

} // namespace tavil::test
