#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "fiscal/dfe/dfe_ssl.h"

namespace tavil::platform {
class CertificadoA1;
}

namespace tavil::fiscal {

// Gives the certificate to sign with (raises EFscException when it cannot be had).
using TFonteCertificado = std::function<platform::CertificadoA1()>;

// The signing back end over xmlsec1, libxml2 and OpenSSL, with the A1 certificate of the PFX file and
// password that the certificate settings name (read and decoded when first needed, then kept for the
// signatures that follow; the password stays in the settings only), or with the certificate that a
// source gives (the web services' certificate: PFX in memory, downloaded, or on a token).
class TDFeSSLXmlSec : public TDFeSSL
{
public:
    explicit TDFeSSLXmlSec(const TCertificadosConf &certificados);
    TDFeSSLXmlSec(const TCertificadosConf &certificados, TFonteCertificado fonte);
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

    // The signatures made so far by every back end of the process.
    static quint64 AssinaturasFeitas();

private:
    platform::CertificadoA1 Certificado();

    const TCertificadosConf &m_conf;
    TFonteCertificado m_fonte;
    std::mutex m_carga; // several threads may sign with the same back end
    std::unique_ptr<platform::CertificadoA1> m_certificado;
    QString m_cnpj;      // of the certificate, read with it
    QByteArray m_cnpjDe; // the certificate the CNPJ was read from
};

} // namespace tavil::fiscal
