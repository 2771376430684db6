#pragma once

#include <memory>
#include <mutex>

#include "fiscal/dfe/dfe_ssl.h"

namespace tavil::platform {
class CertificadoA1;
}

namespace tavil::fiscal {

// The signing back end over xmlsec1, libxml2 and OpenSSL, with the A1 certificate of the PFX file and
// password that the certificate settings name (read and decoded when first needed, then kept for the
// signatures that follow; the password stays in the settings only).
class TDFeSSLXmlSec : public TDFeSSL
{
public:
    explicit TDFeSSLXmlSec(const TCertificadosConf &certificados);
    ~TDFeSSLXmlSec() override;

    QString CNPJCertificado() override;
    QString Assinar(const QString &xml, const QString &elementoDocumento,
                    const QString &elementoInfo) override;
    QString Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                    TSignature &assinatura) override;
    QString Assinar(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                    TSignature &assinatura, XmlDocPtr &arvore) override;
    bool Validar(const QString &xml, const QString &arquivoSchema, QString &mensagem) override;
    bool Validar(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem) override;
    bool VerificarAssinatura(const QString &xml, QString &mensagem, const QString &elementoInfo) override;

private:
    const platform::CertificadoA1 &Certificado();

    const TCertificadosConf &m_conf;
    std::mutex m_carga; // several threads may sign with the same back end
    std::unique_ptr<platform::CertificadoA1> m_certificado;
    QString m_cnpj; // of the certificate, read with it
    bool m_cnpjLido = false;
};

} // namespace tavil::fiscal
