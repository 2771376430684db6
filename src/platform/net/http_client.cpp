#include "platform/net/http_client.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <QFile>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace tavil::platform::net {

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// What the write callbacks fill, with the caps of the answer.
struct Receiver
{
    HttpResponse *response = nullptr;
    qint64 maxBody = 0;
    qint64 maxHeader = 0;
    qint64 headerBytes = 0;
    bool bodyTooLarge = false;
    bool headerTooLarge = false;
    const std::function<bool(const char *, qint64)> *sink = nullptr;
    qint64 bodyBytes = 0;
    bool sinkRefused = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    auto *receiver = static_cast<Receiver *>(target);
    const qint64 bytes = qint64(size * count);
    if (receiver->bodyBytes + bytes > receiver->maxBody) {
        receiver->bodyTooLarge = true;
        return 0; // libcurl stops the transfer
    }
    receiver->bodyBytes += bytes;
    if (receiver->sink && *receiver->sink) {
        if (!(*receiver->sink)(data, bytes)) {
            receiver->sinkRefused = true;
            return 0;
        }
        return size * count;
    }
    receiver->response->body.append(data, qsizetype(bytes));
    return size * count;
}

size_t appendHeader(char *data, size_t size, size_t count, void *target)
{
    auto *receiver = static_cast<Receiver *>(target);
    receiver->headerBytes += qint64(size * count);
    if (receiver->headerBytes > receiver->maxHeader) {
        receiver->headerTooLarge = true;
        return 0;
    }
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    HttpHeaders *headers = &receiver->response->headers;
    if (line.startsWith("HTTP/")) {
        headers->clear(); // a new answer (after "100 Continue") starts over
        receiver->response->statusLine = line;
        return size * count;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0)
        headers->emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    return size * count;
}

// What the TLS context needs beyond libcurl's own options.
struct TlsContextOptions
{
    QByteArray extraCaFile;
    bool legacyServerConnect = false;
    X509 *clientCertificate = nullptr;
    EVP_PKEY *clientKey = nullptr;
};

CURLcode configureTlsContext(CURL *, void *sslContext, void *data)
{
    const auto *options = static_cast<const TlsContextOptions *>(data);
    auto *ctx = static_cast<SSL_CTX *>(sslContext);
    if (options->legacyServerConnect)
        SSL_CTX_set_options(ctx, SSL_OP_LEGACY_SERVER_CONNECT);
    else
        SSL_CTX_clear_options(ctx, SSL_OP_LEGACY_SERVER_CONNECT);
    if (!options->extraCaFile.isEmpty()) {
        X509_STORE *store = SSL_CTX_get_cert_store(ctx);
        if (!store || X509_STORE_load_file(store, options->extraCaFile.constData()) != 1)
            return CURLE_SSL_CACERT_BADFILE;
    }
    if (options->clientCertificate && options->clientKey &&
        (SSL_CTX_use_certificate(ctx, options->clientCertificate) != 1 ||
         SSL_CTX_use_PrivateKey(ctx, options->clientKey) != 1))
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

struct ProgressTarget
{
    const std::function<bool(qint64, qint64)> *progress = nullptr;
    bool refused = false;
};

int reportProgress(void *data, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *target = static_cast<ProgressTarget *>(data);
    if ((*target->progress)(qint64(total), qint64(received)))
        return 0;
    target->refused = true;
    return 1; // libcurl stops the transfer
}

} // namespace

HttpError::HttpError(const QString &message, int code, const QString &detail)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail)
{
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpClient::HttpClient(HttpClientOptions options) : m_options(std::move(options))
{
    initialiseCurl();
}

HttpResponse HttpClient::get(const QString &url, const HttpHeaders &headers)
{
    return request("GET", url, {}, headers);
}

HttpResponse HttpClient::post(const QString &url, const QByteArray &body, const HttpHeaders &headers)
{
    return request("POST", url, body, headers);
}

HttpResponse HttpClient::request(const QByteArray &method, const QString &url, const QByteArray &body,
                                 const HttpHeaders &headers)
{
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw HttpError(QStringLiteral("Não foi possível iniciar o cliente HTTP."));

    std::unique_ptr<curl_slist, SlistDeleter> headerList;
    for (const auto &[name, value] : headers) {
        const QByteArray line = name + ": " + value;
        curl_slist *grown = curl_slist_append(headerList.get(), line.constData());
        if (!grown)
            throw HttpError(QStringLiteral("Não foi possível montar os cabeçalhos HTTP."));
        (void)headerList.release();
        headerList.reset(grown);
    }

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray caBundle = m_options.caBundle.toLocal8Bit();
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caBundle.constData());
    curl_easy_setopt(c, CURLOPT_SSLVERSION,
                     m_options.minimumTlsVersion >= 13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
    TlsContextOptions tls{QFile::encodeName(m_options.extraCaFile), m_options.legacyServerConnect,
                          m_options.clientCertificate.get(), m_options.clientKey.get()};
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, configureTlsContext);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &tls);
    curl_blob certificate{};
    curl_blob key{};
    if (!tls.clientKey && !m_options.clientCertificatePEM.isEmpty() && !m_options.clientKeyPEM.isEmpty()) {
        certificate = {const_cast<char *>(m_options.clientCertificatePEM.constData()),
                       size_t(m_options.clientCertificatePEM.size()), CURL_BLOB_NOCOPY};
        key = {const_cast<char *>(m_options.clientKeyPEM.constData()), size_t(m_options.clientKeyPEM.size()),
               CURL_BLOB_NOCOPY};
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &certificate);
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &key);
    }
    const QByteArray proxy = m_options.proxy.toUtf8();
    const QByteArray proxyUser = m_options.proxyUser.toUtf8();
    QByteArray proxyPassword = m_options.proxyPassword.toUtf8();
    // The password's copy made here is overwritten when the request ends, however it ends.
    struct Limpa
    {
        QByteArray &dados;
        ~Limpa()
        {
            if (!dados.isEmpty() && dados.isDetached())
                OPENSSL_cleanse(dados.data(), size_t(dados.size()));
        }
    } limpaSenha{proxyPassword};
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_options.connectTimeoutSeconds));
    if (m_options.timeoutMilliseconds > 0) {
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_options.timeoutMilliseconds));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.timeoutMilliseconds));
    } else {
        curl_easy_setopt(c, CURLOPT_TIMEOUT, long(m_options.timeoutSeconds));
    }
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    Receiver receiver{&response, std::max<qint64>(0, m_options.maxBodyBytes),
                      std::max<qint64>(0, m_options.maxHeaderBytes)};
    // A declared length past the cap stops the transfer before the body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(receiver.maxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &receiver);
    receiver.sink = &m_options.bodySink;
    ProgressTarget progress{&m_options.progress};
    if (m_options.progress) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    }
    if (m_options.maxRedirects > 0) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(m_options.maxRedirects));
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                         url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? "https"
                                                                                      : "http,https");
    }
    if (m_options.decodeContentEncoding)
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    if (headerList)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    if (method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (method == "POST" || !body.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        }
        if (method != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    const CURLcode result = curl_easy_perform(c);
    const QString address =
        QString::fromUtf8(urlBytes.left(urlBytes.indexOf('?') < 0 ? urlBytes.size() : urlBytes.indexOf('?')));
    if (receiver.headerTooLarge)
        throw HttpError(QStringLiteral("A resposta de %1 trouxe cabeçalhos acima do limite de %2 bytes.")
                            .arg(address)
                            .arg(receiver.maxHeader),
                        kHttpAnswerTooLarge);
    if (receiver.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw HttpError(QStringLiteral("A resposta de %1 passou do limite de %2 bytes.")
                            .arg(address)
                            .arg(receiver.maxBody),
                        kHttpAnswerTooLarge);
    if (receiver.sinkRefused || progress.refused)
        throw HttpError(QStringLiteral("A transferência de %1 foi interrompida.").arg(address), int(result));
    if (result != CURLE_OK) {
        const QString detail = errorText[0] ? QString::fromLocal8Bit(errorText)
                                            : QString::fromLatin1(curl_easy_strerror(result));
        throw HttpError(QStringLiteral("Falha na comunicação com %1: %2").arg(address, detail), int(result),
                        detail);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

} // namespace tavil::platform::net
