#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::test {
class SefazAuthority;

// The NFe element signed with a certificate of the test authority for the CNPJ 11222333000181.
QByteArray AssinadoParaSefaz(const QByteArray &nfe);

// What the authorisation service answers to a synchronous batch of these NFe elements.
QString EnviaLoteSefaz(SefazAuthority &sefaz, const QByteArray &documentos);

} // namespace tavil::test
