#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/core/datetime.h"

namespace tavil::platform {
class CertificadoA1;
}

namespace tavil::fiscal {

class TConfiguracoes;

// The description of a libcurl/OpenSSL failure in the words that the issuing routines' guidance looks
// for ("tempo limite da operação", "canais seguros", ...), followed by the library's own detail.
// `sessaoSegura`: the exchange ran over TLS with a client certificate, where a peer that refuses the
// certificate (TLS 1.3) simply closes the connection once the handshake is over.
QString DescricaoFalhaTransporte(int codigoCurl, const QString &detalhe, bool sessaoSegura = false);

// HTTPS transport of the fiscal web services: libcurl over OpenSSL with the client certificate of the
// configuration (a PFX file, the PFX content in memory or a local URLPFX path; key kept in memory
// only), peer and host name always verified against the system's authorities plus the configured
// file, TLS 1.2 or later, time-out and proxy from the configuration. Every stored back-end choice
// maps to this one.
class TDFeTransporte
{
public:
    explicit TDFeTransporte(TConfiguracoes &conf);
    ~TDFeTransporte();
    TDFeTransporte(const TDFeTransporte &) = delete;
    TDFeTransporte &operator=(const TDFeTransporte &) = delete;

    // True when a certificate is configured (NumeroSerie, DadosPFX, ArquivoPFX or URLPFX).
    bool TemCertificado() const;
    // Loads the certificate; raises EFscException "Certificado Digital não encontrado!" or "Senha
    // informada está errada" (with the detail) when it cannot be had.
    const platform::CertificadoA1 &Certificado();
    // The certificate's expiry as local date-time.
    platform::TDateTime CertDataVenc();
    // The certificate's CNPJ (empty when none or when no certificate is configured).
    QString CNPJCertificado();
    // Forgets the loaded certificate (after the settings changed).
    void DescartarCertificado();

    // POSTs the envelope (GET when empty). Returns the answer body; raises EFscException with "Erro
    // Interno: %d\r\nErro HTTP: %d\r\nURL: %s", the failure's description and the answer body. The
    // HTTP status and libcurl's code are left in HTTPResultCode and InternalErrorCode either way.
    // Called on the thread of a running Qt application, the exchange runs on a worker thread while the
    // caller's event loop keeps painting, with user input held back.
    QByteArray Enviar(const QByteArray &envelope, const QString &url, const QString &soapAction,
                      const QString &mimeType, const QString &authorizationHeader, bool validateReturnCode);

    int HTTPResultCode = 0;
    int InternalErrorCode = 0;

private:
    TConfiguracoes &m_conf;
    std::unique_ptr<platform::CertificadoA1> m_certificado;
};

} // namespace tavil::fiscal
