#pragma once

#include <QString>

namespace tavil::testes {

// A self-signed RSA 2048 certificate made for the tests: the PKCS#12 file (protected by `senha`) and the
// certificate alone in PEM, both written into `pasta`. `legado` protects the file with the old
// RC2/3DES ciphers that many A1 certificates still carry.
struct CertificadoTeste
{
    QString arquivoPFX;
    QString arquivoPEM;
    QString senha;
};

CertificadoTeste GeraCertificadoTeste(const QString &pasta, bool legado = false);

// Runs `xmlsec1 --verify` on the file, trusting only the given certificate; true when the signature
// checks out. `mensagens` receives the tool's output.
bool VerificaAssinaturaXmlsec1(const QString &arquivoXml, const QString &arquivoPEM,
                               const QString &elementoId, QString *mensagens = nullptr);

} // namespace tavil::testes
