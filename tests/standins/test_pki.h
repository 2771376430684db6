#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::test {

// A key and its certificate, both PEM.
struct TestCertificate
{
    QByteArray keyPEM;
    QByteArray certificatePEM;
    bool isValid() const { return !keyPEM.isEmpty() && !certificatePEM.isEmpty(); }
};

// A certification authority made for one test run (RSA 2048, SHA-256), with the certificates the
// tax-authority stand-in and its clients need.
class TestPki
{
public:
    explicit TestPki(const QString &commonName = QStringLiteral("AC Teste Tavil"));
    // The authority of an earlier run (its key and certificate as PEM), so that what it issued stays valid.
    explicit TestPki(const TestCertificate &authority) : m_ca(authority) {}

    const TestCertificate &authority() const { return m_ca; }
    // A server certificate for 127.0.0.1 and localhost.
    TestCertificate server() const;
    // A company A1 certificate with the CNPJ in the ICP-Brasil otherName (2.16.76.1.3.3) and in the
    // common name ("EMPRESA TESTE:<cnpj>"), valid from `fromDays` to `toDays` days around now (seconds
    // precision: `toSeconds` is added to the end).
    TestCertificate client(const QString &cnpj, int fromDays = -1, int toDays = 365, int toSeconds = 0) const;

    // Writes a PKCS#12 file of the key and certificate under `password` (UTF-8). False on failure.
    static bool writePfx(const TestCertificate &certificate, const QString &password,
                         const QString &fileName);
    static bool writeFile(const QByteArray &content, const QString &fileName);

private:
    TestCertificate issue(const QString &commonName, bool server, const QString &cnpj, long fromSeconds,
                          long toSeconds) const;
    TestCertificate m_ca;
};

} // namespace tavil::test
