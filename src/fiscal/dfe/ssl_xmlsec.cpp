/*
 * Signs, validates and verifies fiscal XML by passing the work to the platform functions and
 * handing their results back in the fiscal layer's types. Each signature first obtains its
 * certificate through Certificado, from the source when there is one and otherwise from the PFX
 * file, which is loaded once. One mutex guards both the kept certificate and the CNPJ read from
 * it. Platform signature errors raised while loading the file or signing leave as EFscException.
 */
#include "fiscal/dfe/ssl_xmlsec.h"

#include <atomic>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/signature_block.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/certificado_cnpj.h"
#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"

namespace tavil::fiscal {

namespace {

// Shared by all instances and threads, hence atomic.
std::atomic<quint64> s_assinaturas{0};

} // namespace

quint64 TDFeSSLXmlSec::AssinaturasFeitas()
{
    return s_assinaturas.load();
}

// The settings are held by reference, so they must outlive this object.
TDFeSSLXmlSec::TDFeSSLXmlSec(const TCertificadosConf &certificados) : m_conf(certificados) {}

TDFeSSLXmlSec::TDFeSSLXmlSec(const TCertificadosConf &certificados, TFonteCertificado fonte)
    : m_conf(certificados), m_fonte(std::move(fonte))
{
}

// Defined here because destroying the unique_ptr needs the complete CertificadoA1, which the
// header only declares.
TDFeSSLXmlSec::~TDFeSSLXmlSec() = default;

platform::CertificadoA1 TDFeSSLXmlSec::Certificado()
{
    // A source is asked on each call, outside the mutex, and its answer is not kept.
    if (m_fonte)
        return m_fonte();
    std::lock_guard guarda(m_carga);
    if (!m_certificado) {
        // A failed load leaves the pointer null, so the next call tries again; after a success,
        // later changes to the settings have no effect.
        try {
            m_certificado = std::make_unique<platform::CertificadoA1>(
                platform::CertificadoA1::CarregaPFX(m_conf.ArquivoPFX, m_conf.Senha));
        } catch (const platform::ErroAssinaturaXml &e) {
            throw EFscException(e.mensagem());
        }
    }
    return *m_certificado;
}

QString TDFeSSLXmlSec::CNPJCertificado()
{
    // Must come before the lock: Certificado may take the same mutex, which is not recursive.
    const platform::CertificadoA1 certificado = Certificado();
    std::lock_guard guarda(m_carga);
    // The PEM serves as the cache key because a source may give a different certificate on a later
    // call.
    if (m_cnpjDe.isEmpty() || m_cnpjDe != certificado.certificadoPEM()) {
        m_cnpj = platform::CNPJDoCertificado(certificado.certificadoPEM());
        m_cnpjDe = certificado.certificadoPEM();
    }
    return m_cnpj;
}

QString TDFeSSLXmlSec::Assinar(const QString &xml, const QString &, const QString &elementoInfo)
{
    try {
        const QString assinado = platform::AssinaXml(xml, elementoInfo, Certificado());
        // Reached only when AssinaXml returned, so failed attempts are not counted.
        ++s_assinaturas;
        return assinado;
    } catch (const platform::ErroAssinaturaXml &e) {
        throw EFscException(e.mensagem());
    }
}

QString TDFeSSLXmlSec::Assinar(const QString &xml, const QString &elementoDocumento,
                               const QString &elementoInfo, TSignature &assinatura)
{
    XmlDocPtr arvore;
    // The signed tree is freed on return; the caller keeps the text and the four values.
    return Assinar(xml, elementoDocumento, elementoInfo, assinatura, arvore);
}

QString TDFeSSLXmlSec::Assinar(const QString &xml, const QString &, const QString &elementoInfo,
                               TSignature &assinatura, XmlDocPtr &arvore)
{
    // Cleared first so that a failure cannot leave the caller holding the tree of an earlier
    // document.
    arvore.reset();
    try {
        platform::ValoresAssinatura valores;
        xmlDoc *assinada = nullptr;
        const QString assinado =
            platform::AssinaXml(xml, elementoInfo, Certificado(), QStringLiteral("Id"), &valores, &assinada);
        // Ownership of the raw tree passes to the caller's pointer. The values are copied only
        // after success, so a failed signing leaves the previous ones in place.
        arvore.reset(assinada);
        ++s_assinaturas;
        assinatura.URI = valores.uri;
        assinatura.DigestValue = valores.digestValue;
        assinatura.SignatureValue = valores.signatureValue;
        assinatura.X509Certificate = valores.certificado;
        return assinado;
    } catch (const platform::ErroAssinaturaXml &e) {
        throw EFscException(e.mensagem());
    }
}

bool TDFeSSLXmlSec::Validar(const QString &xml, const QString &arquivoSchema, QString &mensagem)
{
    return platform::ValidaSchemaXml(xml, arquivoSchema, mensagem);
}

// Takes a tree already in memory, such as the one Assinar hands back.
bool TDFeSSLXmlSec::Validar(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem)
{
    return platform::ValidaSchemaDoc(doc, arquivoSchema, mensagem);
}

bool TDFeSSLXmlSec::VerificarAssinatura(const QString &xml, QString &mensagem, const QString &elementoInfo)
{
    return platform::VerificaAssinaturaXml(xml, elementoInfo, mensagem);
}

} // namespace tavil::fiscal
