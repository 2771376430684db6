#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"
#include "platform/xml/senha_memoria.h"

namespace tavil::fiscal {

// The HTTP layer of the look-up components: GET over HTTPS through the platform's client (peer and
// host name always verified), proxy and time-out from the settings, answers compressed with gzip or
// zlib unpacked, answers declared UTF-8 decoded as such; no answer holds more than
// kMaxRespostaConsulta bytes.
class TFscHTTP
{
public:
    virtual ~TFscHTTP() = default;

    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    platform::SenhaEmMemoria ProxyPass;
    // A further file of trusted authorities (PEM) beside the system's.
    QString ArquivoCAs;
    // Whole exchange, milliseconds; 0: the client's default.
    int TimeOut = 0;
    // Told the address about to be requested.
    std::function<void(const QString &url)> OnAntesAbrirHTTP;

    // The last answer: body (unpacked), HTTP code, its phrase ("Not Found"), content type.
    QByteArray RespHTTP;
    int HTTPResultCode = 0;
    QString HTTPResultText;
    QByteArray ContentType;

    // GET; raises EFscException when the peer cannot be reached or answers with a code outside 200 to
    // 202.
    void HTTPGet(const QString &url, const platform::net::HttpHeaders &cabecalhos = {});
    // Any method; the answer is kept whatever its HTTP code, which is returned. Raises EFscException only
    // when the peer cannot be reached or the exchange fails.
    int HTTPMetodo(const QByteArray &metodo, const QString &url,
                   const platform::net::HttpHeaders &cabecalhos = {}, const QByteArray &corpo = {});
    // POST of `corpo`; raises as HTTPGet does.
    void HTTPPost(const QString &url, const QByteArray &corpo,
                  const platform::net::HttpHeaders &cabecalhos = {});
    // The answer as text: UTF-8 when declared so, else Latin-1.
    bool RespIsUTF8() const;
    QString TextoResposta() const;

protected:
    platform::net::HttpClientOptions opcoes() const;
};

// The most a look-up answer may bring, compressed or unpacked.
inline constexpr qint64 kMaxRespostaConsulta = 8LL * 1024 * 1024;

// Unpacks a body that starts with a gzip or zlib signature, block by block; other bodies come back as
// they are. Raises EFscException when it is damaged or holds more than `limite` bytes.
QByteArray DescompactaResposta(const QByteArray &corpo, qint64 limite = kMaxRespostaConsulta);

} // namespace tavil::fiscal
