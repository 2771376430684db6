#pragma once

#include <memory>

#include "fiscal/dfe/dfe_ssl.h"

namespace tavil::platform {
class CertificadoA1;
}

namespace tavil::fiscal {

// The signing back end over xmlsec1, libxml2 and OpenSSL, with the A1 certificate of the PFX file and
// password that the certificate settings name (read when first needed).
class TDFeSSLXmlSec : public TDFeSSL
{
public:
    explicit TDFeSSLXmlSec(const TCertificadosConf &certificados);
    ~TDFeSSLXmlSec() override;

    QString CNPJCertificado() override;
    QString Assinar(const QString &xml, const QString &elementoDocumento,
                    const QString &elementoInfo) override;
    bool Validar(const QString &xml, const QString &arquivoSchema, QString &mensagem) override;
    bool VerificarAssinatura(const QString &xml, QString &mensagem, const QString &elementoInfo) override;

private:
    const platform::CertificadoA1 &Certificado();

    const TCertificadosConf &m_conf;
    std::unique_ptr<platform::CertificadoA1> m_certificado;
};

} // namespace tavil::fiscal
