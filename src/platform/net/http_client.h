#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

struct evp_pkey_st;
struct x509_st;

namespace tavil::platform::net {

// A failure to reach the peer or to complete the exchange (name resolution, refused connection,
// TLS handshake or certificate check, time-out). An answer with an HTTP error status is NOT an
// HttpError: it comes back as an HttpResponse with that status.
class HttpError : public std::runtime_error
{
public:
    explicit HttpError(const QString &message, int code = 0, const QString &detail = {});
    const QString &message() const { return m_message; }
    // libcurl's code of the failure (0 when it did not come from libcurl).
    int code() const { return m_code; }
    // libcurl's own description of the failure (OpenSSL's reason included for TLS failures).
    const QString &detail() const { return m_detail; }

private:
    QString m_message;
    int m_code = 0;
    QString m_detail;
};

using HttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

struct HttpResponse
{
    int status = 0;
    QByteArray statusLine; // the answer's first line as sent ("HTTP/1.1 404 Not Found")
    QByteArray body;
    HttpHeaders headers; // names as the peer sent them, in order

    // The first header of that name (case-insensitive), empty when absent.
    QByteArray header(const QByteArray &name) const;
};

struct HttpClientOptions
{
    // File of trusted certificate authorities (PEM). Empty: the system's bundle.
    QString caBundle;
    // A further file of trusted authorities (PEM) added to `caBundle` (or to the system's bundle).
    QString extraCaFile;
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 60; // whole exchange
    // When above 0, the whole exchange in milliseconds (takes the place of timeoutSeconds).
    int timeoutMilliseconds = 0;
    // Client certificate and its private key (PEM, kept in memory only); empty: no client certificate.
    QByteArray clientCertificatePEM;
    QByteArray clientKeyPEM;
    // Client certificate and key as OpenSSL objects (a key may only reach a token); when set they take
    // the place of the PEM pair.
    std::shared_ptr<x509_st> clientCertificate;
    std::shared_ptr<evp_pkey_st> clientKey;
    // Lowest TLS version accepted: 12 (TLS 1.2, never lower) or 13.
    int minimumTlsVersion = 12;
    // Accepts servers that lack secure renegotiation (OpenSSL's legacy server connect).
    bool legacyServerConnect = false;
    // Proxy "host:port" (empty: none) and its credentials.
    QString proxy;
    QString proxyUser;
    QString proxyPassword;
    // The most an answer may bring: its body, and its header lines in all. An answer past either is
    // cut off there and the request fails with an HttpError (code kHttpAnswerTooLarge); a caller that
    // downloads files gives its own body size.
    qint64 maxBodyBytes = 32LL * 1024 * 1024;
    qint64 maxHeaderBytes = 64LL * 1024;
    // Redirects followed (at most this many; 0: none, the answer is the redirect itself). From an https
    // address only https ones are followed.
    int maxRedirects = 0;
    // Asks for the encodings libcurl can decode (Accept-Encoding) and hands the body decoded.
    bool decodeContentEncoding = false;
    // While a KeptConnectionsScope lives, the connection stays open after the answer and serves the next
    // request to the same peer made with the same authorities, client certificate, TLS settings and proxy
    // (from any thread, one request at a time): a run of requests to one service makes one TLS handshake.
    // A kept connection the peer has closed meanwhile is replaced by a new one.
    bool keepConnection = false;
    // When set, the body goes here chunk by chunk instead of into HttpResponse::body (the caps still
    // apply); returning false stops the transfer with an HttpError.
    std::function<bool(const char *data, qint64 size)> bodySink;
    // Called as the answer's body arrives: its announced size (0 while unknown) and the bytes received so
    // far; returning false stops the transfer with an HttpError.
    std::function<bool(qint64 total, qint64 received)> progress;
};

// The HttpError code of an answer larger than the options allow.
inline constexpr int kHttpAnswerTooLarge = -1;

// A run of requests (a range of documents sent one after another): while one of these lives anywhere in
// the process, the requests whose options ask for it keep their connections; when the last one ends, the
// connections kept are closed.
class KeptConnectionsScope
{
public:
    KeptConnectionsScope();
    ~KeptConnectionsScope();
    KeptConnectionsScope(const KeptConnectionsScope &) = delete;
    KeptConnectionsScope &operator=(const KeptConnectionsScope &) = delete;
};

// A small HTTP(S) client over libcurl. Peers' certificates and host names are always verified.
// One object per thread; each request is independent (no cookies kept; redirects followed only when the
// options ask for them) and has a connection of its own unless the options keep connections.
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
