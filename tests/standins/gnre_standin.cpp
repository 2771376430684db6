/*
 * Runs a TLS server on a thread of its own, records each POST it gets and answers from the list
 * that the test set for the service named last in the path. The constructor writes the
 * certificates, binds a port and starts the thread; an early return there leaves isRunning()
 * false. Each request goes through Impl::handle(), which takes the SOAP envelope apart, checks the
 * message against its schema, stores the result and then asks next() for the answer. One mutex
 * guards the requests, the scripts and their counters, since the server's threads and the test
 * both use them.
 */
#include "standins/gnre_standin.h"

#include <chrono>
#include <thread>

#include <QFile>

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "platform/xml/schema_validator.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::test {

namespace {

struct FreeDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

// Looks at direct children only and compares the local name, so the namespace prefix doesn't
// matter. A null parent gives null, which lets handle() chain lookups without checking each step.
const xmlNode *child(const xmlNode *parent, const char *localName)
{
    for (const xmlNode *n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST localName) == 0)
            return n;
    }
    return nullptr;
}

// Starts with n itself and skips the text nodes that line breaks and indentation leave between
// elements.
const xmlNode *firstElement(const xmlNode *n)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            return n;
    }
    return nullptr;
}

QString text(const xmlNode *n)
{
    // xmlNodeGetContent returns a copy that the caller owns, hence the xmlFree below.
    xmlChar *c = n ? xmlNodeGetContent(n) : nullptr;
    const QString v = c ? QString::fromUtf8(reinterpret_cast<const char *>(c)) : QString();
    xmlFree(c);
    return v;
}

QString nsOf(const xmlNode *n)
{
    return n && n->ns ? QString::fromUtf8(reinterpret_cast<const char *>(n->ns->href)) : QString();
}

QString peerCommonName(const httplib::Request &req)
{
    if (!req.ssl)
        return {};
    // The get1 call takes a reference of its own, so X509_free must follow. The subject name
    // belongs to the certificate and isn't freed apart.
    X509 *cert = SSL_get1_peer_certificate(const_cast<SSL *>(req.ssl));
    if (!cert)
        return {};
    // Zeroed, so that a subject without a common name gives an empty string.
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
    X509_free(cert);
    return QString::fromUtf8(cn);
}

// The schema file of a request message of the portal.
QString schemaOf(const QString &root, const QString &versao)
{
    // Any version but "2.00", a missing attribute included, selects the 1.00 batch schema.
    if (root == QLatin1String("TLote_GNRE"))
        return versao == QLatin1String("2.00") ? QStringLiteral("lote_gnre_v2.00.xsd")
                                               : QStringLiteral("lote_gnre_v1.00.xsd");
    if (root == QLatin1String("TConsLote_GNRE"))
        return QStringLiteral("lote_gnre_consulta_v1.00.xsd");
    if (root == QLatin1String("TConsultaConfigUf"))
        return QStringLiteral("consulta_config_uf_v1.00.xsd");
    return {};
}

} // namespace

struct GnrePortalStandIn::Impl
{
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    // Set before the server thread starts and not changed afterwards, so handle() reads it without
    // the lock.
    QString schemas;
    mutable std::mutex mutex;
    std::vector<GnreRequest> requests;
    std::map<QString, std::vector<GnreAnswer>> scripts;
    std::map<QString, size_t> used;

    GnreAnswer next(const QString &service)
    {
        std::lock_guard lock(mutex);
        const auto it = scripts.find(service);
        if (it == scripts.end() || it->second.empty())
            return {QString(), 500};
        // With two answers the first call takes index 0, the second index 1 and the third min(2,
        // 1) = 1 again, so the last one repeats.
        size_t &i = used[service];
        const GnreAnswer a = it->second[std::min(i, it->second.size() - 1)];
        ++i;
        return a;
    }

    void handle(const httplib::Request &req, httplib::Response &res)
    {
        GnreRequest r;
        r.path = QString::fromStdString(req.path);
        r.contentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));
        r.body = QByteArray::fromStdString(req.body);
        r.soapAction = QByteArray::fromStdString(req.get_header_value("SOAPAction"));
        r.clientCommonName = peerCommonName(req);
        // The node pointers below point into this tree, so doc must outlive them. A body that
        // can't be parsed leaves doc null, and every lookup then comes out null or empty.
        std::unique_ptr<xmlDoc, FreeDoc> doc(
            xmlReadMemory(r.body.constData(), int(r.body.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        const xmlNode *envelope = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        const xmlNode *cabec =
            firstElement(child(envelope, "Header") ? child(envelope, "Header")->children : nullptr);
        const xmlNode *dados =
            firstElement(child(envelope, "Body") ? child(envelope, "Body")->children : nullptr);
        const xmlNode *message = dados ? firstElement(dados->children) : nullptr;
        r.headerNamespace = nsOf(cabec);
        r.bodyNamespace = nsOf(dados);
        r.cUF = text(child(cabec, "cUF"));
        r.versaoDados = text(child(cabec, "versaoDados"));
        const QString service = r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1);
        if (message) {
            r.message = platform::XmlDoElemento(const_cast<xmlNode *>(message));
            r.messageRoot = QString::fromUtf8(reinterpret_cast<const char *>(message->name));
            xmlChar *v = xmlGetProp(const_cast<xmlNode *>(message), BAD_CAST "versao");
            const QString versao = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
            xmlFree(v);
            const QString schema = schemaOf(r.messageRoot, versao);
            // The outcome is only recorded: an invalid message still gets its scripted answer. For
            // an unknown root there is no schema, and schemaValid stays false.
            if (!schema.isEmpty())
                r.schemaValid = platform::ValidaSchemaXml(r.message, schemas + QLatin1Char('/') + schema,
                                                          r.schemaMessage);
        }
        {
            // Stored before the answer is chosen, so a request refused with 400 also shows up in
            // requests(). The lock must end with this block because next() takes the same mutex,
            // which isn't recursive.
            std::lock_guard lock(mutex);
            requests.push_back(r);
        }
        // Without a message element the script doesn't advance; its next answer is kept for the
        // next usable request.
        if (!message) {
            res.status = 400;
            return;
        }
        const GnreAnswer a = next(service);
        // For any status but 200 the scripted content is dropped and this fixed fault goes out. A
        // service without a script ends here too, as next() gives 500 for it.
        if (a.httpStatus != 200) {
            res.status = a.httpStatus;
            res.set_content("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                            "soap-envelope\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</"
                            "soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">Servidor "
                            "indisponivel</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                            "application/soap+xml; charset=utf-8");
            return;
        }
        const QString element = service == QLatin1String("GnreLoteRecepcao")
                                    ? QStringLiteral("processarResponse")
                                    : QStringLiteral("gnreRespostaMsg");
        // The content goes in unescaped, so a script must supply well-formed XML. Its unprefixed
        // elements fall into the service's namespace through the default xmlns.
        const QString answer =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
                           "xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\"><soapenv:Body><") +
            element + QStringLiteral(" xmlns=\"http://www.gnre.pe.gov.br/webservice/") + service +
            QStringLiteral("\">") + a.content + QStringLiteral("</") + element +
            QStringLiteral("></soapenv:Body></soapenv:Envelope>");
        res.set_content(answer.toStdString(), "application/soap+xml; charset=utf-8");
    }
};

GnrePortalStandIn::GnrePortalStandIn(const TestPki &pki, const QString &schemasFolder)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->schemas = schemasFolder;
    const TestCertificate server = pki.server();
    const QString cert = m_dir.filePath(QStringLiteral("server.pem"));
    const QString key = m_dir.filePath(QStringLiteral("server-key.pem"));
    const QString ca = caFile();
    if (!m_dir.isValid() || !TestPki::writeFile(server.certificatePEM, cert) ||
        !TestPki::writeFile(server.keyPEM, key) || !TestPki::writeFile(pki.authority().certificatePEM, ca))
        return;
    m_impl->server = std::make_unique<httplib::SSLServer>(QFile::encodeName(cert).constData(),
                                                          QFile::encodeName(key).constData(),
                                                          QFile::encodeName(ca).constData());
    if (!m_impl->server->is_valid())
        return;
    // The handler keeps a bare pointer; it stays valid because the destructor joins the server
    // thread before m_impl is released.
    Impl *impl = m_impl.get();
    impl->server->Post(
        ".*", [impl](const httplib::Request &req, httplib::Response &res) { impl->handle(req, res); });
    impl->port = impl->server->bind_to_any_port("127.0.0.1");
    if (impl->port <= 0)
        return;
    impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // Returns only once the server loop runs, so a client can connect at once and the destructor's
    // stop() meets a running server.
    while (!impl->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

GnrePortalStandIn::~GnrePortalStandIn()
{
    if (m_impl->server)
        m_impl->server->stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

bool GnrePortalStandIn::isRunning() const
{
    // The server object alone proves nothing: it also exists after a bad certificate or a failed
    // bind, when the port isn't positive.
    return m_impl->server && m_impl->port > 0;
}

QString GnrePortalStandIn::url(const QString &service) const
{
    return QStringLiteral("https://127.0.0.1:%1/gnreWS/services/%2").arg(m_impl->port).arg(service);
}

QString GnrePortalStandIn::caFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

// Replaces the whole list and starts again at its first answer; this may be done while the server
// runs.
void GnrePortalStandIn::script(const QString &service, std::vector<GnreAnswer> answers)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->scripts[service] = std::move(answers);
    m_impl->used[service] = 0;
}

std::vector<GnreRequest> GnrePortalStandIn::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

} // namespace tavil::test
