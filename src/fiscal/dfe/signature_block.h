#pragma once

#include <QString>

#include "fiscal/dfe/gerador.h"

namespace tavil::fiscal {

// The four values of an XML signature and the Signature element written from them.
class TSignature
{
public:
    TGerador Gerador;
    QString URI;             // "#" + identifier of the signed element
    QString DigestValue;     // Base64
    QString SignatureValue;  // Base64
    QString X509Certificate; // Base64 of the signing certificate

    void Clear();
    // Copies the four values (not the writer).
    void Assign(const TSignature &origem);
    // Writes the Signature element into Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool GerarXML();
};

} // namespace tavil::fiscal
