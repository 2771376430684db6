#pragma once

#include <QString>
#include <QTemporaryDir>

#include "standins/test_pki.h"

namespace tavil::test {

// Software PKCS#11 tokens (SoftHSM 2) kept in a temporary folder: SOFTHSM2_CONF points the module at
// a configuration there for the whole test run. Tokens are made and filled before the code under test
// first loads the module (the filling opens the module in this process and closes it again).
class SoftHsmTokens
{
public:
    SoftHsmTokens();

    bool isValid() const { return m_valido; }
    static QString module(); // the SoftHSM 2 PKCS#11 module
    // A new token with that label and user PIN (the security officer's PIN is fixed).
    bool createToken(const QString &label, const QString &pin);
    // Stores the key and the certificate on the token, under one object id.
    bool store(const QString &label, const QString &pin, const TestCertificate &certificate,
               unsigned char id);
    // The certificate's serial number in hexadecimal.
    static QString serialOf(const TestCertificate &certificate);

private:
    QTemporaryDir m_dir;
    bool m_valido = false;
};

} // namespace tavil::test
