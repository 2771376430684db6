#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform {

// The CNPJ of an ICP-Brasil company certificate (PEM): the 14 digits of the subject alternative name
// of type 2.16.76.1.3.3, else the 14 digits after the last ":" of the subject's common name. Empty when
// the certificate carries none (a person's certificate, for example).
QString CNPJDoCertificado(const QByteArray &certificadoPEM);

} // namespace tavil::platform
