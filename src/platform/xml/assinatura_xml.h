#pragma once

#include <QString>

#include <libxml/tree.h>

#include "platform/xml/certificado_a1.h"

namespace tavil::platform {

// Enveloped XML signature as the fiscal layouts require: RSA-SHA1, canonical XML 1.0 (C14N) and SHA-1
// digest over the first element named `elementoAssinado`, referenced as "#" + its `atributoId`; the
// Signature element (with the signing certificate) becomes the last child of that element's parent.
// The text is read without network access and without loading DTDs or entities. Returns the signed
// document as one line (no indentation), preceded by the XML declaration only when the input had one.
// Throws ErroAssinaturaXml.
// The values of the signature made, taken from the signed tree (no second reading of the text).
struct ValoresAssinatura
{
    QString uri;
    QString digestValue;
    QString signatureValue;
    QString certificado; // X509Certificate
};

// With `arvore` given, the signed tree is handed over there as well (the caller frees it with xmlFreeDoc), so
// that a step that follows need not read the text again.
QString AssinaXml(const QString &xml, const QString &elementoAssinado, const CertificadoA1 &certificado,
                  const QString &atributoId = QStringLiteral("Id"), ValoresAssinatura *valores = nullptr,
                  xmlDoc **arvore = nullptr);

// Enveloped signature of the whole document with RSA-SHA256, canonical XML 1.0 and a SHA-256 digest: the
// Reference URI is empty and the Signature (with the certificate in KeyInfo) becomes the root's last child.
// A key that is not RSA is refused with a message holding "dgstSHA256". Throws ErroAssinaturaXml.
QString AssinaXmlDocumentoSha256(const QString &xml, const CertificadoA1 &certificado);

} // namespace tavil::platform
