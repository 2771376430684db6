#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace tavil::platform::net {

// A failure to reach the peer or to complete the exchange (name resolution, refused connection,
// TLS handshake or certificate check, time-out). An answer with an HTTP error status is NOT an
// HttpError: it comes back as an HttpResponse with that status.
class HttpError : public std::runtime_error
{
public:
    explicit HttpError(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

using HttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

struct HttpResponse
{
    int status = 0;
    QByteArray body;
    HttpHeaders headers; // names as the peer sent them, in order

    // The first header of that name (case-insensitive), empty when absent.
    QByteArray header(const QByteArray &name) const;
};

struct HttpClientOptions
{
    // File of trusted certificate authorities (PEM). Empty: the system's bundle.
    QString caBundle;
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 60; // whole exchange
};

// A small HTTP(S) client over libcurl. Peers' certificates and host names are always verified.
// One object per thread; each request is independent (no cookies kept, no redirects followed).
class HttpClient
{
public:
    explicit HttpClient(HttpClientOptions options = {});

    const HttpClientOptions &options() const { return m_options; }
    HttpClientOptions &options() { return m_options; }

    HttpResponse get(const QString &url, const HttpHeaders &headers = {});
    HttpResponse post(const QString &url, const QByteArray &body, const HttpHeaders &headers = {});
    // Any method ("PUT", "DELETE", ...); the body is sent when not empty.
    HttpResponse request(const QByteArray &method, const QString &url, const QByteArray &body,
                         const HttpHeaders &headers);

private:
    HttpClientOptions m_options;
};

} // namespace tavil::platform::net
