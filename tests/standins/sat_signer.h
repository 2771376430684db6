#pragma once

#include <QString>
#include <QTemporaryDir>

#include "standins/test_pki.h"

namespace tavil::test {

// Signs CF-e documents as a SAT device does (enveloped RSA-SHA1 over "infCFe", referenced by its Id, with
// a company certificate of a test authority) and checks them with xmlsec1 trusting that authority.
class SatSigner
{
public:
    explicit SatSigner(const QString &cnpj = QStringLiteral("11222333000181"));

    bool isValid() const { return m_valido; }
    // The signed text (one line); throws the platform's signing error.
    QString sign(const QString &xml) const;
    // xmlsec1 --verify over the text written to a file; its output in `messages`.
    bool verify(const QString &xml, QString *messages) const;

private:
    QTemporaryDir m_folder;
    TestPki m_pki;
    QString m_pfx;
    QString m_ca;
    bool m_valido = false;
};

} // namespace tavil::test
