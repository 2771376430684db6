/*
 * Checks that a document's CNPJ fits the certificate and supplies the default versions of the
 * TDFeSSL overloads. Those defaults convert their arguments and end in the pure virtual text
 * versions, so a back end has to implement only these and may override the rest to save work.
 */
#include "fiscal/dfe/dfe_ssl.h"

#include "fiscal/dfe/field_validators.h"
#include "shared/routines/text/text_normalization.h"

#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"

namespace tavil::fiscal {

QString ConfereCNPJCertificado(const QString &cnpjDocumento, const QString &cnpjCertificado)
{
    // Punctuation is dropped before the lengths are compared, so formatted and bare numbers are
    // treated alike.
    const QString documento = shared::ApenasNumeros(cnpjDocumento);
    const QString certificado = shared::ApenasNumeros(cnpjCertificado);
    if (documento.size() != 14 || certificado.size() != 14)
        return {};
    if (!CNPJValido(documento))
        return QStringLiteral("Erro CNPJ Documento: ") + QStringLiteral("CNPJ %1 inválido.").arg(documento);
    if (documento.left(8) != certificado.left(8))
        return QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    return {};
}

QString TDFeSSL::Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                         TSignature &assinatura)
{
    const QString assinado = Assinar(xml, elementoDocumento, elementoInfo);
    XmlDocPtr doc = LeXmlSeguro(assinado);
    xmlNode *no =
        doc ? primeiroElemento(xmlDocGetRootElement(doc.get()),
                               [](xmlNode *n) { return xmlStrEqual(n->name, BAD_CAST "Signature"); })
            : nullptr;
    // Cleared before the read, so values from an earlier signing do not linger in the caller's
    // object.
    assinatura.URI.clear();
    assinatura.DigestValue.clear();
    assinatura.SignatureValue.clear();
    assinatura.X509Certificate.clear();
    LeSignatureNo(no, assinatura);
    return assinado;
}

QString TDFeSSL::Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                         TSignature &assinatura, XmlDocPtr &arvore)
{
    // No tree is kept here, so the caller gets null and not a tree left from an earlier call.
    arvore.reset();
    return Assinar(xml, elementoDocumento, elementoInfo, assinatura);
}

bool TDFeSSL::Validar(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem)
{
    // Turns the tree back into text for the back end's own validation, which costs a serialisation
    // on each call.
    return Validar(salvaDocumento(doc, true, true), arquivoSchema, mensagem);
}

} // namespace tavil::fiscal
