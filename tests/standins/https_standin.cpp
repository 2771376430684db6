/*
 * Runs an HTTP or HTTPS server on a thread of its own, turns each request into a ReceivedRequest,
 * lets the test's handler choose the answer and keeps the request for later checks. Both
 * constructors prepare their certificates, if any, and end in inicia(), which builds the server,
 * registers the routes, binds a port and starts the thread. The mutex in Impl guards the handler
 * and the recorded requests, and a condition variable wakes waitForRequests() when one is added.
 */
#include "standins/https_standin.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "standins/self_signed.h"
#include "standins/test_pki.h"

namespace tavil::test {

// The first header of that name wins. A missing header and one with an empty value both give an
// empty result.
QByteArray ReceivedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Only the value is decoded; the name is compared as sent, case included. In "a=1%202&b=3" the
// name "a" gives "1 2". A "+" stays a "+", and pairs without "=" are passed over.
QByteArray ReceivedRequest::queryValue(const QByteArray &name) const
{
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && pair.left(eq) == name)
            return QByteArray::fromPercentEncoding(pair.mid(eq + 1));
    }
    return {};
}

struct HttpsStandIn::Impl
{
    std::unique_ptr<httplib::Server> server;
    bool tls = true;
    std::thread thread;
    int port = 0;
    // Mutable, as the const readers requests() and waitForRequests() must lock and wait too.
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<ReceivedRequest> requests;
    Handler handler;
};

HttpsStandIn::HttpsStandIn(Protocolo protocolo) : m_impl(std::make_unique<Impl>())
{
    m_impl->tls = protocolo == Protocolo::Https;
    if (!m_impl->tls) {
        inicia({}, {}, {});
        return;
    }
    // Returning here leaves no thread, which is how isRunning() reports the failure.
    if (!m_dir.isValid() || !writeSelfSignedCertificate(m_dir.path()))
        return;
    inicia(m_dir.filePath(QStringLiteral("cert.pem")), m_dir.filePath(QStringLiteral("key.pem")), {});
}

HttpsStandIn::HttpsStandIn(const TestPki &pki, bool exigeCertificadoCliente)
    : m_impl(std::make_unique<Impl>())
{
    const TestCertificate servidor = pki.server();
    // cert.pem holds the authority (what clients trust); the server's own pair goes apart.
    const QString certificado = m_dir.filePath(QStringLiteral("server.pem"));
    const QString chave = m_dir.filePath(QStringLiteral("server-key.pem"));
    const QString autoridade = m_dir.filePath(QStringLiteral("cert.pem"));
    if (!m_dir.isValid() || !TestPki::writeFile(servidor.certificatePEM, certificado) ||
        !TestPki::writeFile(servidor.keyPEM, chave) ||
        !TestPki::writeFile(pki.authority().certificatePEM, autoridade))
        return;
    // An empty authority makes inicia() build the server without asking clients for a certificate.
    inicia(certificado, chave, exigeCertificadoCliente ? autoridade : QString());
}

void HttpsStandIn::inicia(const QString &certificado, const QString &chave, const QString &autoridadeClientes)
{
    if (!m_impl->tls)
        m_impl->server = std::make_unique<httplib::Server>();
    else if (autoridadeClientes.isEmpty())
        m_impl->server = std::make_unique<httplib::SSLServer>(QFile::encodeName(certificado).constData(),
                                                              QFile::encodeName(chave).constData());
    else
        m_impl->server = std::make_unique<httplib::SSLServer>(
            QFile::encodeName(certificado).constData(), QFile::encodeName(chave).constData(),
            QFile::encodeName(autoridadeClientes).constData());
    if (!m_impl->server->is_valid())
        return;
    // The handlers hold this bare pointer, so the destructor has to join the thread before m_impl
    // goes.
    Impl *impl = m_impl.get();
    // Shared by all routes. corpo is the body collected by a content reader, or null to use
    // req.body; partes is set for multipart requests only.
    auto responde = [impl](const httplib::Request &req, httplib::Response &res, const std::string *corpo,
                           const std::vector<httplib::MultipartFormData> *partes) {
        ReceivedRequest r;
        r.method = QByteArray::fromStdString(req.method);
        r.path = QByteArray::fromStdString(req.path);
        const std::string target = req.target;
        r.target = QByteArray::fromStdString(target);
        // For "/a%20b?x=1" the path is already decoded to "/a b", while the target stays as sent
        // and the query becomes "x=1".
        const auto q = target.find('?');
        if (q != std::string::npos)
            r.query = QByteArray::fromStdString(target.substr(q + 1));
        for (const auto &[k, v] : req.headers)
            r.headers.emplace_back(QByteArray::fromStdString(k), QByteArray::fromStdString(v));
        r.body = QByteArray::fromStdString(corpo ? *corpo : req.body);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (req.ssl) {
            // This call takes a reference, which X509_free gives back. Without a client
            // certificate the subject stays empty.
            if (X509 *cliente = SSL_get1_peer_certificate(req.ssl)) {
                char nome[512] = {};
                X509_NAME_oneline(X509_get_subject_name(cliente), nome, sizeof nome);
                r.clientCertificateSubject = QByteArray(nome);
                X509_free(cliente);
            }
        }
#endif
        if (partes)
            for (const auto &p : *partes)
                r.parts.push_back({QByteArray::fromStdString(p.name), QByteArray::fromStdString(p.filename),
                                   QByteArray::fromStdString(p.content_type),
                                   QByteArray::fromStdString(p.content)});
        Answer answer;
        {
            // The handler runs with the mutex held, so it must not call requests(), setHandler()
            // or waitForRequests() on this same object: they would lock it again. In return,
            // handler calls never overlap, and a request becomes visible only after its handler
            // has finished.
            std::lock_guard lock(impl->mutex);
            if (impl->handler)
                answer = impl->handler(r);
            impl->requests.push_back(r);
        }
        // A waiting test can wake before the response has been sent, as the answer is filled in
        // below.
        impl->arrived.notify_all();
        res.status = answer.status;
        for (const auto &[nome, valor] : answer.headers)
            res.set_header(nome.toStdString(), valor.toStdString());
        res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    };
    auto serve = [responde](const httplib::Request &req, httplib::Response &res) {
        responde(req, res, nullptr, nullptr);
    };
    // Bodies with a content reader, so that multipart parts keep their order.
    auto serveComCorpo = [responde](const httplib::Request &req, httplib::Response &res,
                                    const httplib::ContentReader &leitor) {
        if (req.is_multipart_form_data()) {
            std::vector<httplib::MultipartFormData> partes;
            leitor(
                [&](const httplib::MultipartFormData &parte) {
                    partes.push_back(parte);
                    return true;
                },
                [&](const char *dados, size_t tamanho) {
                    // Content may come in several pieces, each belonging to the part whose header
                    // callback came last.
                    partes.back().content.append(dados, tamanho);
                    return true;
                });
            responde(req, res, nullptr, &partes);
        } else {
            std::string corpo;
            leitor([&](const char *dados, size_t tamanho) {
                corpo.append(dados, tamanho);
                return true;
            });
            responde(req, res, &corpo, nullptr);
        }
    };
    // GET and DELETE take the body from req.body; the other three methods read it through the
    // content reader.
    m_impl->server->Get(".*", serve);
    m_impl->server->Post(".*", serveComCorpo);
    m_impl->server->Put(".*", serveComCorpo);
    m_impl->server->Patch(".*", serveComCorpo);
    m_impl->server->Delete(".*", serve);
    // Binding before the thread starts makes the port known, and a failure visible, in the
    // constructor.
    m_impl->port = m_impl->server->bind_to_any_port("127.0.0.1");
    if (m_impl->port <= 0)
        return;
    m_impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // Waits at most 500 x 10 ms, about 5 s, for the loop to start.
    for (int i = 0; i < 500 && !m_impl->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

HttpsStandIn::~HttpsStandIn()
{
    if (m_impl->server)
        m_impl->server->stop();
    // After a failed start there is no thread, and joining it would throw.
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

bool HttpsStandIn::isRunning() const
{
    // The thread is started last, so it exists only if the certificates, the server and the bind
    // all succeeded.
    return m_impl->thread.joinable();
}

int HttpsStandIn::port() const
{
    return m_impl->port;
}

QString HttpsStandIn::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_impl->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_impl->port);
}

// Both HTTPS constructors put the certificate to trust under this name; the plain server writes no
// such file.
QString HttpsStandIn::caBundle() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

int HttpsStandIn::handshakes() const
{
    // The cast gives null when no server was built, so that case counts 0 as well. Several
    // requests over one kept-alive connection add a single handshake.
    auto *tls = m_impl->tls ? dynamic_cast<httplib::SSLServer *>(m_impl->server.get()) : nullptr;
    return tls ? int(SSL_CTX_sess_accept_good(tls->ssl_context())) : 0;
}

void HttpsStandIn::setHandler(Handler handler)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->handler = std::move(handler);
}

std::vector<ReceivedRequest> HttpsStandIn::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

bool HttpsStandIn::waitForRequests(size_t count, int timeoutMs) const
{
    // count is the total since construction, not the number of new requests: after three, waiting
    // for one more takes 4. The condition is tested before sleeping, so requests that came earlier
    // count at once.
    std::unique_lock lock(m_impl->mutex);
    return m_impl->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_impl->requests.size() >= count; });
}

} // namespace tavil::test
