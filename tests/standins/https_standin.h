#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tavil::test {

class TestPki;

// A request as the stand-in received it.
struct ReceivedRequest
{
    QByteArray method;
    QByteArray path;   // without the query, percent-decoded
    QByteArray target; // the request target as sent (still percent-encoded, with the query)
    QByteArray query;  // raw query text after "?"
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // empty for a multipart/form-data body: see `parts`
    // The subject of the client certificate the TLS connection presented (empty: none).
    QByteArray clientCertificateSubject;

    // The parts of a multipart/form-data body, in the order sent.
    struct FormPart
    {
        QByteArray name;
        QByteArray fileName;
        QByteArray contentType;
        QByteArray data;
    };
    std::vector<FormPart> parts;

    QByteArray header(const QByteArray &name) const;
    QByteArray queryValue(const QByteArray &name) const;
};

// An HTTPS server on 127.0.0.1 (a free port) with a self-signed certificate made for this run, or a plain
// HTTP one for peers that speak nothing else. Every request is recorded and answered by the handler
// (default: 200 with "{}").
class HttpsStandIn
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body = "{}";
        QByteArray contentType = "application/json";
        // Further headers of the answer ("Location" of a redirect, ...).
        std::vector<std::pair<QByteArray, QByteArray>> headers = {};
    };
    using Handler = std::function<Answer(const ReceivedRequest &)>;

    enum class Protocolo { Https, Http };
    explicit HttpsStandIn(Protocolo protocolo = Protocolo::Https);
    // An HTTPS server with a certificate for 127.0.0.1 issued by `pki` (caBundle() is then the authority's
    // certificate); with `exigeCertificadoCliente` the handshake demands a client certificate issued by the
    // same authority and refuses a client without one.
    HttpsStandIn(const TestPki &pki, bool exigeCertificadoCliente);
    ~HttpsStandIn();

    bool isRunning() const;
    int port() const;
    QString baseUrl() const;  // "https://127.0.0.1:<port>" ("http://" for the plain server)
    QString caBundle() const; // the certificate to trust (PEM)

    // TLS handshakes completed so far (each new connection; 0 for the plain server).
    int handshakes() const;

    void setHandler(Handler handler);
    std::vector<ReceivedRequest> requests() const;
    // Waits until at least `count` requests arrived or the time ran out; returns whether they did.
    bool waitForRequests(size_t count, int timeoutMs) const;

private:
    struct Impl;
    void inicia(const QString &certificado, const QString &chave, const QString &autoridadeClientes);
    QTemporaryDir m_dir;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tavil::test
