#pragma once

#include <cstdint>

#include <QString>

// Helpers around the XML signature of the fiscal documents: the empty template the signing back end
// fills, the identifier of the signed element, the namespace of an element and the CSRT hash.
namespace tavil::fiscal {

enum class TSSLDgst : std::uint8_t {
    dgstMD2,
    dgstMD4,
    dgstMD5,
    dgstRMD160,
    dgstSHA,
    dgstSHA1,
    dgstSHA256,
    dgstSHA512
};

inline const QString kNamespaceDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
inline const QString kAlgoritmoC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
inline const QString kAlgoritmoEnveloped =
    QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
inline const QString kAlgoritmoRsaSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
inline const QString kAlgoritmoSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
inline const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// True when the text is well-formed XML holding a Signature element (any namespace); the same test as
// TemAssinatura. Text that only mentions the tag (a comment, CDATA, an attribute value) does not count.
bool XmlAssinado(const QString &xml);
// The empty signature element, as one line. The signing back end (TDFeSSLXmlSec over the platform's
// AssinaXml) does not take its template from this text nor its reference from ExtraiURI: it builds the
// same element with the signature library's template routines on the parsed document and takes the Id
// from the signed element's own attribute, so no text search can pick an "Id=" inside a value.
QString MontaModeloAssinatura(const QString &uriId, bool incluiCertificado, const QString &extraSignature,
                              const QString &extraSignatureValue, TSSLDgst digest);
// Value of the attribute (default "Id") first written at or after the start tag of `elemento` (from the
// beginning when it is empty), between the double quotes that follow "name="; empty when the element or
// the attribute is not there. Throws EFscException when either quote is missing.
QString ExtraiURI(const QString &xml, const QString &elemento,
                  const QString &atributo = QStringLiteral("Id"));
// The element `elemento` with `ns` as its default namespace, preceded by the XML declaration when the
// input had one; everything else of the input is dropped. Empty when there is no such element.
QString InsereNamespace(const QString &xml, const QString &elemento, const QString &ns);
// Base64 of SHA-1 over the CSRT followed by the access key.
QString CalculaHashCSRT(const QString &csrt, const QString &chave);

} // namespace tavil::fiscal
