#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/core/datetime.h"

#include "platform/net/http_client.h"

namespace tavil::platform {
class CertificadoA1;
}

namespace tavil::fiscal {

class TConfiguracoes;

// Asked for a token's PIN when the configuration has no password (label of the token; nullopt: the
// user gave up). One for the program: a token once opened stays open for the run.
using TPedidoPINToken = std::function<std::optional<QString>(const QString &rotuloToken)>;
void DefinirPedidoPINToken(TPedidoPINToken pedido);

// HTTPS transport of the fiscal web services: libcurl over OpenSSL with the client certificate of the
// configuration, peer and host name always verified against the system's authorities plus the
// configured file, TLS 1.2 or later, time-out and proxy from the configuration. Every stored back-end
// choice maps to this one. The certificate: with `NumeroSerie`, the one of that serial number on a
// token of the PKCS#11 module (A3; the key stays on the token); else the PFX content in memory
// (`DadosPFX`), the PFX file (`ArquivoPFX`), or `URLPFX` (a local path, or an https address fetched
// with the same verified TLS). The key is kept in memory only, and the certificate is read again
// when any of these settings or the password changed.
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
    // informada está errada" (with the detail) when it cannot be had. Safe from several threads.
    platform::CertificadoA1 Certificado();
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
    platform::CertificadoA1 carregaCertificado();
    QByteArray baixaPFX(const QString &url);
    platform::net::HttpClientOptions opcoesConexao() const;
    // What the loaded certificate was read from.
    struct Origem
    {
        QString numeroSerie, modulo, arquivo, url;
        QByteArray dados;
        std::uint64_t senha = 0;
        bool operator==(const Origem &) const = default;
    };
    Origem origemAtual() const;

    TConfiguracoes &m_conf;
    std::mutex m_carga;
    std::unique_ptr<platform::CertificadoA1> m_certificado;
    Origem m_origem;
};

} // namespace tavil::fiscal
