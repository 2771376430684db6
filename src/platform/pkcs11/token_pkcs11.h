#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/xml/certificado_a1.h"

namespace tavil::platform {

// Failure to reach a certificate on a token; the message never carries the PIN.
class ErroToken : public ErroAssinaturaXml
{
public:
    enum class Tipo { Modulo, NaoEncontrado, SemPIN, PINIncorreto, PINBloqueado, Chave };
    ErroToken(Tipo tipo, const QString &mensagem) : ErroAssinaturaXml(mensagem), m_tipo(tipo) {}
    Tipo tipo() const { return m_tipo; }

private:
    Tipo m_tipo;
};

// Asked for the PIN of the token with that label when none was given; nullopt: the user gave up.
using PedidoPIN = std::function<std::optional<QString>(const QString &rotuloToken)>;

// The certificate with that serial number (hexadecimal; blanks, colons, case and leading zeros do not
// matter) on any token of the PKCS#11 module `modulo`, with its private key, which stays on the token
// (signatures and TLS handshakes are made by the token). The module is loaded once per run, and a
// token once logged in stays logged in for the rest of the run, so the PIN is asked once: `pin`, or
// when empty, `pedir`. Throws ErroToken.
CertificadoA1 CertificadoDoToken(const QString &modulo, const QString &numeroSerie, const QString &pin,
                                 const PedidoPIN &pedir = {});

// A certificate as a token lists it (no PIN needed: certificates are public objects of the token).
struct CertificadoNoToken
{
    QString numeroSerie;   // as NormalizaNumeroSerie gives it
    QString titular;       // the subject's common name without the ":<CNPJ>" the ICP-Brasil names end with
    QString cnpj;          // 14 digits, empty when the certificate carries none
    QDate validade;        // the last day of validity
    QString certificadora; // the issuer's common name (or organisation)
    QString rotuloToken;
};

// Every certificate on every token of the PKCS#11 module, token after token in slot order. Throws
// ErroToken (Modulo) when the module cannot be loaded.
QList<CertificadoNoToken> CertificadosDoToken(const QString &modulo);

// A serial number as CertificadoDoToken compares it: hexadecimal digits only, upper case, without
// leading zeros.
QString NormalizaNumeroSerie(const QString &numeroSerie);

} // namespace tavil::platform
