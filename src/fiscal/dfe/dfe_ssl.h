#pragma once

#include "platform/xml/senha_memoria.h"

#include <QString>

#include <libxml/tree.h>

#include "fiscal/dfe/xml_documento.h"

// The signing back end of the electronic documents and the certificate settings it works from.
namespace tavil::fiscal {

class TSignature;

// The A1 certificate: a PKCS#12 (PFX) file and its password, in place of the system's certificate store.
struct TCertificadosConf
{
    QString ArquivoPFX;
    // The PFX or token password: a secret, never logged or shown, kept enciphered in memory.
    platform::SenhaEmMemoria Senha;
};

// The signing back end: enveloped signatures, schema validation, signature verification and the
// certificate's CNPJ.
class TDFeSSL
{
public:
    virtual ~TDFeSSL() = default;
    // A handler that runs before signing replaces the certificate's CNPJ check of the document.
    virtual bool TemAntesDeAssinar() const { return false; }
    // The 14-digit CNPJ of the loaded certificate (empty when it has none).
    virtual QString CNPJCertificado() = 0;
    // The document signed as an enveloped signature of `elementoInfo` inside `elementoDocumento`.
    virtual QString Assinar(const QString &xml, const QString &elementoDocumento,
                            const QString &elementoInfo) = 0;
    // Assinar, with the values of the signature made put into `assinatura`.
    virtual QString Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                            TSignature &assinatura);
    // Assinar, also handing over the signed tree (null when the back end keeps none), for a validation that
    // follows on the same text.
    virtual QString Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                            TSignature &assinatura, XmlDocPtr &arvore);
    // Validates the XML against the schema file; false with the validator's message when invalid.
    virtual bool Validar(const QString &xml, const QString &arquivoSchema, QString &mensagem) = 0;
    // The same for a document already parsed (not changed).
    virtual bool Validar(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem);
    // Verifies the signature of `elementoInfo`; false with a message when it does not verify.
    virtual bool VerificarAssinatura(const QString &xml, QString &mensagem, const QString &elementoInfo) = 0;
};

// The certificate in use belongs to the issuing taxpayer: when the document's CNPJ and the certificate's
// both have 14 digits, an invalid document CNPJ gives "Erro CNPJ Documento: " and the validator's message,
// and a CNPJ whose first eight digits (the company's root) differ from the certificate's gives "O CNPJ do
// Documento é diferente do CNPJ do Certificado Digital". Anything else is not checked. Returns the refusal,
// empty when the document may be signed; each document's signing raises it with its own exception.
QString ConfereCNPJCertificado(const QString &cnpjDocumento, const QString &cnpjCertificado);

} // namespace tavil::fiscal
