#include "platform/net/http_client.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "platform/net/transport_failure.h"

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

// The trusted authorities of a request, read once per set of files and kept: reading the system's bundle
// took most of a request's time, each request parsing every certificate in it again. A file that changes
// (its time or size) is read again; one that cannot be read is not kept, and the request fails as before.
struct CaFileState
{
    QByteArray path;
    qint64 size = -1;
    qint64 modified = -1;
    bool operator==(const CaFileState &) const = default;
};

CaFileState caFileState(const QByteArray &path)
{
    CaFileState state{path};
    if (path.isEmpty())
        return state;
    const QFileInfo info(QFile::decodeName(path));
    if (info.exists()) {
        state.size = info.size();
        state.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return state;
}

struct StoreDeleter
{
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
};

struct CachedStore
{
    CaFileState bundle;
    CaFileState extra;
    std::unique_ptr<X509_STORE, StoreDeleter> store;
};

// The bundle libcurl would load when none is given.
QByteArray systemCaBundle()
{
    const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
    return info && info->cainfo ? QByteArray(info->cainfo) : QByteArray();
}

// A reference to the store of these files (the caller frees it), or null when a file cannot be read.
X509_STORE *trustedStore(const QByteArray &bundle, const QByteArray &extra)
{
    static std::mutex mutex;
    static std::vector<CachedStore> cache;
    const CaFileState bundleState = caFileState(bundle);
    const CaFileState extraState = caFileState(extra);
    std::lock_guard lock(mutex);
    for (const CachedStore &cached : cache) {
        if (cached.bundle == bundleState && cached.extra == extraState) {
            X509_STORE_up_ref(cached.store.get());
            return cached.store.get();
        }
    }
    std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
    if (!store)
        return nullptr;
    const bool loaded = bundle.isEmpty() ? X509_STORE_set_default_paths(store.get()) == 1
                                         : X509_STORE_load_file(store.get(), bundle.constData()) == 1;
    if (!loaded || (!extra.isEmpty() && X509_STORE_load_file(store.get(), extra.constData()) != 1))
        return nullptr;
    std::erase_if(cache, [&](const CachedStore &c) { return c.bundle.path == bundle && c.extra.path == extra; });
    X509_STORE *shared = store.get();
    cache.push_back({bundleState, extraState, std::move(store)});
    X509_STORE_up_ref(shared);
    return shared;
}

// What the TLS context needs beyond libcurl's own options.
struct TlsContextOptions
{
    X509_STORE *trusted = nullptr; // the request's authorities; null: the files could not be read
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
    if (!options->trusted)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(ctx, options->trusted);
    if (options->clientCertificate && options->clientKey &&
        (SSL_CTX_use_certificate(ctx, options->clientCertificate) != 1 ||
         SSL_CTX_use_PrivateKey(ctx, options->clientKey) != 1))
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

// Easy handles kept between the requests that keep their connection: libcurl keeps a handle's
// connections in it, and a request made on the same handle to the same peer reuses one. A handle serves
// only requests of one identity: what a connection's security depends on beyond what libcurl compares
// itself (the trusted authorities the TLS context is given, the client certificate, the legacy
// renegotiation, the proxy and its credentials).
class KeptHandles
{
public:
    static KeptHandles &instance()
    {
        // never destroyed: a kept connection is closed by the system when the process ends
        static auto *handles = new KeptHandles;
        return *handles;
    }

    void enter()
    {
        std::lock_guard lock(m_mutex);
        ++m_scopes;
    }

    void leave()
    {
        std::vector<std::pair<QByteArray, std::unique_ptr<CURL, CurlDeleter>>> closed;
        {
            std::lock_guard lock(m_mutex);
            if (--m_scopes == 0)
                closed.swap(m_handles);
        }
    }

    bool active()
    {
        std::lock_guard lock(m_mutex);
        return m_scopes > 0;
    }

    std::unique_ptr<CURL, CurlDeleter> take(const QByteArray &identity)
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_handles.begin(); it != m_handles.end(); ++it) {
            if (it->first == identity) {
                std::unique_ptr<CURL, CurlDeleter> handle = std::move(it->second);
                m_handles.erase(it);
                return handle;
            }
        }
        return {};
    }

    void give(const QByteArray &identity, std::unique_ptr<CURL, CurlDeleter> handle)
    {
        // every option (and the pointers into the ended request) cleared; its connections stay
        curl_easy_reset(handle.get());
        std::unique_ptr<CURL, CurlDeleter> oldest;
        {
            std::lock_guard lock(m_mutex);
            if (m_scopes == 0)
                return; // the run ended meanwhile: the handle closes its connections
            m_handles.emplace_back(identity, std::move(handle));
            if (m_handles.size() > kMaxHandles) {
                oldest = std::move(m_handles.front().second);
                m_handles.erase(m_handles.begin());
            }
        }
    }

private:
    static constexpr size_t kMaxHandles = 4;
    std::mutex m_mutex;
    int m_scopes = 0;
    std::vector<std::pair<QByteArray, std::unique_ptr<CURL, CurlDeleter>>> m_handles;
};

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// What a kept connection must share with the request that reuses it (digests, never a secret itself).
QByteArray connectionIdentity(const HttpClientOptions &options, const QByteArray &bundle,
                              const QByteArray &extra)
{
    QByteArray identity;
    const auto add = [&identity](const QByteArray &part) {
        identity += QByteArray::number(part.size()) + ':' + part;
    };
    for (const QByteArray &file : {bundle, extra}) {
        const CaFileState state = caFileState(file);
        add(state.path);
        add(QByteArray::number(state.size) + '/' + QByteArray::number(state.modified));
    }
    add(QByteArray::number(options.minimumTlsVersion) + (options.legacyServerConnect ? "L" : "S"));
    add(options.proxy.toUtf8());
    add(options.proxyUser.toUtf8());
    add(digest(options.proxyPassword.toUtf8()));
    if (options.clientCertificate) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (X509_digest(options.clientCertificate.get(), EVP_sha256(), md, &length) != 1)
            return {};
        add(QByteArray(reinterpret_cast<const char *>(md), int(length)));
    } else {
        add(digest(options.clientCertificatePEM + '\0' + options.clientKeyPEM));
    }
    return identity;
}

// The handle of one request: a kept one of the same identity, or a new one that is kept afterwards when
// the options ask for it.
class RequestHandle
{
public:
    explicit RequestHandle(QByteArray identity) : m_identity(std::move(identity))
    {
        if (!m_identity.isEmpty())
            m_curl = KeptHandles::instance().take(m_identity);
        if (!m_curl)
            m_curl.reset(curl_easy_init());
    }
    ~RequestHandle()
    {
        if (m_curl && !m_identity.isEmpty())
            KeptHandles::instance().give(m_identity, std::move(m_curl));
    }
    RequestHandle(const RequestHandle &) = delete;
    RequestHandle &operator=(const RequestHandle &) = delete;
    CURL *get() const { return m_curl.get(); }

private:
    QByteArray m_identity;
    std::unique_ptr<CURL, CurlDeleter> m_curl;
};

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

KeptConnectionsScope::KeptConnectionsScope()
{
    KeptHandles::instance().enter();
}

KeptConnectionsScope::~KeptConnectionsScope()
{
    KeptHandles::instance().leave();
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
    const QByteArray caBundle = m_options.caBundle.toLocal8Bit();
    const QByteArray bundlePath = caBundle.isEmpty() ? systemCaBundle() : caBundle;
    const QByteArray extraPath = QFile::encodeName(m_options.extraCaFile);
    const RequestHandle curl(m_options.keepConnection && KeptHandles::instance().active()
                                 ? connectionIdentity(m_options, bundlePath, extraPath)
                                 : QByteArray());
    if (!curl.get())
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
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Every new connection makes a full handshake: a kept handle never offers an earlier connection's TLS
    // session (servers that ask for a client certificate refuse to resume one they cannot tie to it).
    curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    // The authorities come from the kept store the TLS context takes below, not from libcurl's files.
    curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_SSLVERSION,
                     m_options.minimumTlsVersion >= 13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
    // Read (or taken from those kept) for every request, also plain ones: a redirect may lead to https.
    const std::unique_ptr<X509_STORE, StoreDeleter> trusted(trustedStore(bundlePath, extraPath));
    TlsContextOptions tls{trusted.get(), m_options.legacyServerConnect, m_options.clientCertificate.get(),
                          m_options.clientKey.get()};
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
        // the user's words; libcurl's own text stays in detail() for the error reports
        throw HttpError(
            QStringLiteral("Falha na comunicação com %1: %2.")
                .arg(address, transportFailureWords(int(result), detail, m_options.clientKey != nullptr)),
            int(result), detail);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

} // namespace tavil::platform::net
