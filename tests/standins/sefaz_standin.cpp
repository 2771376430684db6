/*
 * Runs an HTTPS server on the local machine that plays the tax authority for tests and demands a
 * client certificate. Each POST goes through Impl::handle, which unwraps the SOAP message, checks
 * its schema and signature, records it, and then answers from the authority object, a CT-e helper
 * or a scripted SefazAnswer. Tests set the scripts and read the logs from their own thread while
 * server threads work, so both sides meet at Impl::mutex. A test constructs the object, checks
 * isRunning, sets its scripts, and then sends requests to the addresses that url or servicesIni
 * give.
 */
#include "standins/sefaz_standin.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include <QDateTime>
#include <QFile>

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <zlib.h>

#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"
#include "platform/xml/xml_fragmento.h"
#include "standins/sefaz_cte_consulta.h"
#include "standins/sefaz_cte_eventos.h"

namespace tavil::test {

namespace {

const QString kNfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Deleter that lets a unique_ptr own a libxml2 document, so each early return in handle frees its
// trees.
struct FreeDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

// Returns n itself if it is an element, otherwise the next sibling that is one. Indentation and
// comments in a message are stepped over this way; a null start gives null.
const xmlNode *firstElement(const xmlNode *n)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            return n;
    }
    return nullptr;
}

// Looks at direct children only and compares the local name, so any namespace prefix matches. A
// null parent gives null, which lets lookups be chained without a test at each level.
const xmlNode *child(const xmlNode *parent, const char *localName)
{
    for (const xmlNode *n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST localName) == 0)
            return n;
    }
    return nullptr;
}

QString serialize(const xmlNode *node)
{
    return platform::XmlDoElemento(const_cast<xmlNode *>(node));
}

// libxml2 hands out a fresh copy of the value that has to be freed here. A missing attribute, or a
// null node such as an absent infCte, yields an empty string.
QString attribute(const xmlNode *n, const char *name)
{
    xmlChar *v = xmlGetProp(const_cast<xmlNode *>(n), BAD_CAST name);
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return r;
}

// Content is inserted as it stands, so it must be well-formed XML without a declaration of its
// own. The namespace ends in the service name, mirroring the one handle reads from the request.
QString soapAnswer(const QString &service, const QString &content)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                          "xmlns=\"") +
           kNfe + QStringLiteral("/wsdl/") + service + QStringLiteral("\">") + content +
           QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
}

// The answer's clock can be moved: dhRecbtoMinutes of -10 writes a time ten minutes behind the
// machine's. The widening to qint64 comes before the multiplication so that large offsets do not
// overflow an int. xMotivo and xObs are escaped because tests may put any text there, and xObs is
// left out when empty.
QString statusAnswer(const SefazAnswer &a, int cUF)
{
    const QString dh = QDateTime::currentDateTime()
                           .addSecs(qint64(a.dhRecbtoMinutes) * 60)
                           .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                       QStringLiteral("-03:00");
    QString xml =
        QStringLiteral("<retConsStatServ xmlns=\"") + kNfe +
        QStringLiteral("\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STANDIN_4.00</verAplic><cStat>") +
        QString::number(a.cStat) + QStringLiteral("</cStat><xMotivo>") + a.xMotivo.toHtmlEscaped() +
        QStringLiteral("</xMotivo><cUF>") + QString::number(cUF) + QStringLiteral("</cUF><dhRecbto>") + dh +
        QStringLiteral("</dhRecbto><tMed>") + QString::number(a.tMed) + QStringLiteral("</tMed>");
    if (!a.xObs.isEmpty())
        xml += QStringLiteral("<xObs>") + a.xObs.toHtmlEscaped() + QStringLiteral("</xObs>");
    return xml + QStringLiteral("</retConsStatServ>");
}

// Besides being written into answers, this prefix is how handle tells a CT-e request from an NF-e
// one.
const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// The CT-e status answer: retConsStatServCTe of layout 4.00, or the 3.00 root retConsStatServCte.
QString cteStatusAnswer(const SefazAnswer &a, const QString &service, const QString &tpAmb, int cUF)
{
    // The service name selects the layout: CTeStatusServicoV4 gets the 4.00 root and version,
    // CteStatusServico the 3.00 ones. Root, versao and verAplic must change together.
    const bool v4 = service.endsWith(QLatin1String("V4"));
    const QString root = v4 ? QStringLiteral("retConsStatServCTe") : QStringLiteral("retConsStatServCte");
    const QString dh = QDateTime::currentDateTime()
                           .addSecs(qint64(a.dhRecbtoMinutes) * 60)
                           .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                       QStringLiteral("-03:00");
    QString xml =
        QLatin1Char('<') + root + QStringLiteral(" xmlns=\"") + kCte + QStringLiteral("\" versao=\"") +
        (v4 ? QStringLiteral("4.00") : QStringLiteral("3.00")) + QStringLiteral("\"><tpAmb>") +
        (tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb) + QStringLiteral("</tpAmb><verAplic>STANDIN_") +
        (v4 ? QStringLiteral("4.00") : QStringLiteral("3.00")) + QStringLiteral("</verAplic><cStat>") +
        QString::number(a.cStat) + QStringLiteral("</cStat><xMotivo>") + a.xMotivo.toHtmlEscaped() +
        QStringLiteral("</xMotivo><cUF>") + QString::number(cUF) + QStringLiteral("</cUF><dhRecbto>") + dh +
        QStringLiteral("</dhRecbto><tMed>") + QString::number(a.tMed) + QStringLiteral("</tMed>");
    if (!a.xObs.isEmpty())
        xml += QStringLiteral("<xObs>") + a.xObs.toHtmlEscaped() + QStringLiteral("</xObs>");
    xml += QStringLiteral("</") + root + QLatin1Char('>');
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                          "<cteStatusServicoCTResult xmlns=\"") +
           kCte + QStringLiteral("/wsdl/") + service + QStringLiteral("\">") + xml +
           QStringLiteral("</cteStatusServicoCTResult></soap:Body></soap:Envelope>");
}

// Builds the complete response element with its own nfeResultMsg inside, so handle adds just the
// envelope and does not pass it through soapAnswer. The product fields appear for cStat 9490
// alone, and CEST only if the script gives one.
QString gtinAnswer(const SefazAnswer &a, const QString &gtin)
{
    QString xml = QStringLiteral("<ccgConsGTINResponse xmlns=\"") + kNfe +
                  QStringLiteral("/wsdl/ccgConsGtin\"><nfeResultMsg><retConsGTIN xmlns=\"") + kNfe +
                  QStringLiteral("\" versao=\"1.00\"><verAplic>STANDIN_1.00</verAplic><cStat>") +
                  QString::number(a.cStat) + QStringLiteral("</cStat><xMotivo>") + a.xMotivo.toHtmlEscaped() +
                  QStringLiteral("</xMotivo><dhResp>") +
                  QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                  QStringLiteral("-00:00</dhResp>");
    if (a.cStat == 9490) {
        xml += QStringLiteral("<GTIN>") + gtin + QStringLiteral("</GTIN><tpGTIN>") +
               QString::number(a.tpGTIN) + QStringLiteral("</tpGTIN><xProd>") + a.xProd.toHtmlEscaped() +
               QStringLiteral("</xProd><NCM>") + a.NCM + QStringLiteral("</NCM>");
        if (!a.CEST.isEmpty())
            xml += QStringLiteral("<CEST>") + a.CEST + QStringLiteral("</CEST>");
    }
    return xml + QStringLiteral("</retConsGTIN></nfeResultMsg></ccgConsGTINResponse>");
}

// Depth-first search in document order that also covers the siblings after n, not just what lies
// below it. The first match wins.
const xmlNode *findDeep(const xmlNode *n, const char *localName)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST localName) == 0)
            return n;
        if (const xmlNode *found = findDeep(n->children, localName))
            return found;
    }
    return nullptr;
}

// The client's certificate from the TLS handshake as Base64 of its DER form on a single line, the
// shape handle gives the X509Certificate text before comparing the two. It is empty without TLS or
// without a certificate.
QByteArray peerCertificateBase64(const httplib::Request &req)
{
    if (!req.ssl)
        return {};
    // The get1 call takes a reference of its own, so X509_free below is required. With a null der,
    // i2d_X509 allocates the buffer, which OPENSSL_free must release.
    X509 *cert = SSL_get1_peer_certificate(const_cast<SSL *>(req.ssl));
    if (!cert)
        return {};
    unsigned char *der = nullptr;
    const int n = i2d_X509(cert, &der);
    const QByteArray r = n > 0 ? QByteArray(reinterpret_cast<const char *>(der), n).toBase64() : QByteArray();
    OPENSSL_free(der);
    X509_free(cert);
    return r;
}

// Common name of the client certificate, recorded so that a test can tell which one was presented.
// It is empty when there is no TLS, no certificate or no such name.
QString peerCommonName(const httplib::Request &req)
{
    if (!req.ssl)
        return {};
    X509 *cert = SSL_get1_peer_certificate(const_cast<SSL *>(req.ssl));
    if (!cert)
        return {};
    char cn[256] = {};
    // The buffer starts zeroed and one byte is held back, so cn is a terminated string even if the
    // subject has no common name; longer names are cut.
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
    X509_free(cert);
    return QString::fromUtf8(cn);
}

// Inflates a complete stream or returns nothing: truncated, corrupt or empty input gives an empty
// array, never a partial text.
QByteArray gunzip(const QByteArray &data)
{
    z_stream z{};
    // 15 is the largest window; adding 32 makes zlib detect a gzip or a zlib header by itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        return {};
    QByteArray out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    int r = Z_OK;
    // Each pass yields at most 16384 bytes, so 40000 bytes of output take passes of 16384, 16384
    // and 7232. The loop leaves on the end of the stream or on any error, and an input that runs
    // out early counts as an error.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : QByteArray();
}

// The bytes between the end of the body element's start tag and its end tag.
QByteArray rawContent(const QByteArray &body, const QByteArray &element)
{
    // Works on the received bytes, not on the parsed tree, so whitespace and quoting stay as the
    // client sent them. The name must include its prefix. From <m:a x="1"><b/></m:a> with the
    // element m:a it returns <b/>; an element without an end tag gives an empty array.
    const qsizetype start = body.indexOf("<" + element);
    const qsizetype open = start < 0 ? -1 : body.indexOf('>', start);
    const qsizetype end = body.lastIndexOf("</" + element + ">");
    return open < 0 || end <= open ? QByteArray() : body.mid(open + 1, end - open - 1);
}

} // namespace

// State behind the public class, at a fixed heap address so that the server's callbacks can keep a
// pointer to it.
struct SefazStandIn::Impl
{
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    QString schemas;
    QString cteSchemas;
    // Guards the scripts, the logs, the authority object and the release flag; it is mutable
    // because const getters lock it too. It is not recursive: code that holds it must not call
    // next or the record lambda in handle.
    mutable std::mutex mutex;
    std::map<QString, sefaz::CteSituacao> cteSituacoes;
    sefaz::CteRecepcao cteRecepcao;
    SefazDistributionScript cteDistribuicao;
    std::vector<QString> cteDistribuicaoLog;
    std::vector<SefazRequest> requests;
    std::map<QString, std::vector<SefazAnswer>> scripts;
    // How many answers each service has given since it was last scripted.
    std::map<QString, size_t> used;
    std::condition_variable released;
    // Stays true once releaseHeld has set it, so answers held later do not wait at all.
    bool isReleased = false;
    SefazAuthority authority;

    // Takes the next scripted answer of a service and repeats the last one when the script runs
    // out: with two answers, the first request gets the first, and the second, third and later
    // ones get the second. Service names are matched with their case. A service with no script, or
    // an empty one, gets a default answer, which also keeps size() - 1 from wrapping round.
    SefazAnswer next(const QString &service)
    {
        std::lock_guard lock(mutex);
        const auto it = scripts.find(service);
        if (it == scripts.end() || it->second.empty()) {
            SefazAnswer padrao;
            // The CT-e event services without a script register the event.
            if (service.startsWith(QLatin1String("CTeRecepcaoEvento"), Qt::CaseInsensitive))
                padrao.cStat = 135;
            return padrao;
        }
        size_t &i = used[service];
        const SefazAnswer a = it->second[std::min(i, it->second.size() - 1)];
        ++i;
        return a;
    }

    // Serves one request, possibly while other threads serve others. It unwraps and parses the
    // message, fills r with what it finds, records r, fetches the scripted answer, applies holds,
    // delays and transport failures, and finally picks the response by service. Anything a test
    // should see in the request log must be in r before it is recorded.
    void handle(const httplib::Request &req, httplib::Response &res)
    {
        SefazRequest r;
        r.contentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));
        r.soapAction = QByteArray::fromStdString(req.get_header_value("SOAPAction"));
        r.body = QByteArray::fromStdString(req.body);
        r.path = QString::fromStdString(req.path);
        r.oneLine = !r.body.contains('\n') && !r.body.contains('\r');
        r.clientCommonName = peerCommonName(req);
        // Stores a copy of r as it is at the moment of the call. Each path through the function
        // calls it once, so refused requests appear in the log too.
        const auto record = [&] {
            std::lock_guard lock(mutex);
            requests.push_back(r);
        };
        // A prefix test, so parameters such as a charset after the media type are accepted.
        // Another type is recorded and refused with 415 before any parsing.
        if (!r.contentType.toLower().startsWith("application/soap+xml")) {
            record();
            res.status = 415;
            return;
        }
        // The two extra flags keep libxml2 from printing about bad input. A body that does not
        // parse leaves every pointer below null and ends in the 400 answer.
        std::unique_ptr<xmlDoc, FreeDoc> doc(
            xmlReadMemory(r.body.constData(), int(r.body.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        const xmlNode *envelope = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        const xmlNode *body = child(envelope, "Body");
        const xmlNode *dados = body ? firstElement(body->children) : nullptr;
        const xmlNode *message = dados ? firstElement(dados->children) : nullptr;
        // Owns the second tree when the payload was compressed. It is declared at this level
        // because message points into it until the response has been written.
        std::unique_ptr<xmlDoc, FreeDoc> unzipped;
        if (dados) {
            r.bodyElement = QString::fromUtf8(reinterpret_cast<const char *>(dados->name));
            // The raw search needs the name as it is written in the bytes, prefix included:
            // nfe:nfeDadosMsg where the client declared a prefix, nfeDadosMsg where it used the
            // default namespace.
            const QByteArray qualified = dados->ns && dados->ns->prefix
                                             ? QByteArray(reinterpret_cast<const char *>(dados->ns->prefix)) +
                                                   ':' + r.bodyElement.toUtf8()
                                             : r.bodyElement.toUtf8();
            r.message = rawContent(r.body, qualified);
        }
        if (r.bodyElement == QLatin1String("nfeDadosMsgZip")) {
            // Base64 of the gzip of the message with its declaration.
            xmlChar *t = xmlNodeGetContent(dados);
            r.message =
                gunzip(QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(t)).trimmed()));
            xmlFree(t);
            unzipped.reset(xmlReadMemory(r.message.constData(), int(r.message.size()), nullptr, nullptr,
                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
            message = unzipped ? xmlDocGetRootElement(unzipped.get()) : nullptr;
        }
        // The CT-e reception carries Base64 of the gzip of the document as the body's text.
        if (!message && dados && dados->ns &&
            QString::fromUtf8(reinterpret_cast<const char *>(dados->ns->href)).startsWith(kCte)) {
            // Reached when the body element has text and no child element. The inflated text
            // replaces r.message; if inflating fails, compressed stays false, message stays null
            // and the request ends in 400.
            xmlChar *t = xmlNodeGetContent(dados);
            r.message =
                gunzip(QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(t)).trimmed()));
            xmlFree(t);
            r.compressed = !r.message.isEmpty();
            unzipped.reset(xmlReadMemory(r.message.constData(), int(r.message.size()), nullptr, nullptr,
                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
            message = unzipped ? xmlDocGetRootElement(unzipped.get()) : nullptr;
        }
        // The zipped NF-e element counts as compressed by its name alone, even if its content
        // could not be inflated.
        if (r.bodyElement == QLatin1String("nfeDadosMsgZip"))
            r.compressed = true;
        // The GTIN register wraps the message once more: ccgConsGTIN / nfeDadosMsg / consGTIN.
        if (message && (xmlStrcmp(message->name, BAD_CAST "nfeDadosMsg") == 0 ||
                        xmlStrcmp(message->name, BAD_CAST "cteDadosMsg") == 0))
            message = firstElement(message->children);
        r.hasHeader = child(envelope, "Header") != nullptr;
        if (envelope && envelope->ns && envelope->ns->prefix)
            r.envelopePrefix = QString::fromUtf8(reinterpret_cast<const char *>(envelope->ns->prefix));
        // cUF in the header matters to the older CT-e status service, whose answer takes the state
        // from there instead of from the message.
        if (const xmlNode *cabecalho =
                firstElement(r.hasHeader ? child(envelope, "Header")->children : nullptr)) {
            if (const xmlNode *cuf = child(cabecalho, "cUF")) {
                xmlChar *t = xmlNodeGetContent(cuf);
                r.headerCUF = QString::fromUtf8(reinterpret_cast<const char *>(t));
                xmlFree(t);
            }
        }
        // Recorded without a service name, and returned before next is called, so a broken request
        // uses up no scripted answer.
        if (!message) {
            record();
            res.status = 400;
            return;
        }
        const QString ns =
            dados->ns ? QString::fromUtf8(reinterpret_cast<const char *>(dados->ns->href)) : QString();
        // The service is the last segment of the body element's namespace, not the URL path: a
        // namespace ending in /wsdl/NFeStatusServico4 gives NFeStatusServico4. Scripts are looked
        // up by this name. With no slash, lastIndexOf gives -1 and the whole string is taken.
        r.service = ns.mid(ns.lastIndexOf(QLatin1Char('/')) + 1);
        r.messageRoot = QString::fromUtf8(reinterpret_cast<const char *>(message->name));
        const QString xml = serialize(message);
        const bool cte = ns.startsWith(kCte + QStringLiteral("/wsdl/"));
        // The file name comes from the root element and its version: consStatServ with versao 4.00
        // leads to consStatServ_v4.00.xsd.
        QString schema = (cte ? cteSchemas : schemas) + QLatin1Char('/') + r.messageRoot +
                         QStringLiteral("_v") + attribute(message, "versao") + QStringLiteral(".xsd");
        // A CT-e, CT-e OS or GTV-e: the version is infCte's, the schema file the model's.
        if (cte && (r.messageRoot == QLatin1String("CTe") || r.messageRoot == QLatin1String("CTeOS") ||
                    r.messageRoot == QLatin1String("GTVe"))) {
            const QString arquivo = r.messageRoot == QLatin1String("CTe")     ? QStringLiteral("cte")
                                    : r.messageRoot == QLatin1String("CTeOS") ? QStringLiteral("cteOS")
                                                                              : QStringLiteral("GTVe");
            schema = cteSchemas + QLatin1Char('/') + arquivo + QStringLiteral("_v") +
                     attribute(child(message, "infCte"), "versao") + QStringLiteral(".xsd");
        }
        // The registry request's root is ConsCad, its schema file consCad_v2.00.xsd.
        if (!QFile::exists(schema) && !r.messageRoot.isEmpty())
            schema = schemas + QLatin1Char('/') + r.messageRoot.left(1).toLower() + r.messageRoot.mid(1) +
                     QStringLiteral("_v") + attribute(message, "versao") + QStringLiteral(".xsd");
        // A CT-e message whose schema file is not found counts as unchecked and is not refused for
        // it. An NF-e message always counts as checked. schemaValid is false in the unchecked
        // case, so the two flags have to be read together.
        r.schemaChecked = !cte || QFile::exists(schema);
        r.schemaValid = r.schemaChecked && platform::ValidaSchemaXml(xml, schema, r.schemaMessage);
        // Looks at the first Signature in the message. signatureMessage stays empty when it
        // verifies and the certificates match; otherwise it says why not.
        if (const xmlNode *signature = findDeep(message, "Signature")) {
            // The signed element is the one the Reference points to; it must verify, and with the
            // certificate that the client presented in the TLS handshake.
            const xmlNode *signedElement = signature->parent;
            QString why;
            const xmlNode *x509 = findDeep(signature, "X509Certificate");
            xmlChar *text = x509 ? xmlNodeGetContent(x509) : nullptr;
            QByteArray carried = text ? QByteArray(reinterpret_cast<const char *>(text)) : QByteArray();
            xmlFree(text);
            // Certificates may be wrapped over several lines inside the XML, while the one from
            // the handshake is on a single line, so whitespace is removed before comparing.
            carried.replace('\n', "").replace('\r', "").replace(' ', "");
            // The signature sits beside the element it signs, as infNFe and Signature do inside
            // NFe, so the parent's first element gives the name to verify.
            const xmlNode *info = signedElement ? firstElement(signedElement->children) : nullptr;
            const QString infoName =
                info ? QString::fromUtf8(reinterpret_cast<const char *>(info->name)) : QString();
            if (!platform::VerificaAssinaturaXml(xml, infoName, why))
                r.signatureMessage = why.isEmpty() ? QStringLiteral("assinatura inválida") : why;
            else if (carried != peerCertificateBase64(req))
                r.signatureMessage = QStringLiteral("assinado com outro certificado");
            // Says that a Signature was present, not that it verified; signatureMessage tells
            // that.
            r.signed_ = true;
        }
        const bool cteEvento = cte && (r.service == QLatin1String("CTeRecepcaoEventoV4") ||
                                       r.service == QLatin1String("CteRecepcaoEvento"));
        // The event's detail is checked here, ahead of recording, so that the log shows its
        // outcome as well as the answer does.
        if (cteEvento) {
            const sefaz::CteEventoDetalhe d = sefaz::checkCteEventDetail(message, cteSchemas);
            r.detailSchema = d.schema;
            r.detailSchemaValid = d.valid;
            r.detailSchemaMessage = d.message;
        }
        // Recorded before any hold or delay, so a test can see that a request has arrived while
        // its answer is still being kept back.
        record();
        // Runs for every request with a message, including those the authority answers. A script
        // for such a service therefore still supplies holds, delays and failures, though not the
        // content.
        const SefazAnswer a = next(r.service);
        QString content;
        int httpStatus = 0;
        // The authority object is shared by all requests, so the lock covers setting the
        // certificate, answering, and taking the pending HTTP status. That status is cleared at
        // once and so affects one response.
        if (authority.handles(r.service)) {
            std::lock_guard lock(mutex);
            authority.peerCertificate = peerCertificateBase64(req);
            content = authority.answer(r.service, message, r.message, r.schemaValid, r.schemaMessage);
            httpStatus = authority.pendingHttpStatus;
            authority.pendingHttpStatus = 0;
        }
        // Goes out before holds, delays and scripted failures are considered.
        if (httpStatus != 0) {
            res.status = httpStatus;
            res.set_content("Service Unavailable", "text/plain");
            return;
        }
        // The wait gives up the mutex, so other requests proceed meanwhile. Its predicate covers a
        // release that came earlier as well as spurious wake-ups, and after ten seconds the answer
        // goes out anyway, which keeps a forgotten release from hanging the test run.
        if (a.holdUntilReleased) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(10), [this] { return isReleased; });
        }
        // Sleeps without the lock and for ten seconds at most, whatever the script asks: 60000
        // becomes 10000.
        if (a.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(a.delayMs, 10000)));
        // Simulated transport failures replace whatever the authority answered, although its state
        // has already changed by then. That gives a test the case of a document processed whose
        // answer is lost.
        switch (a.kind) {
        case SefazAnswer::Kind::Http500Fault:
            res.status = 500;
            res.set_content("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                            "soap-envelope\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</"
                            "soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">Servidor "
                            "indisponivel</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                            "application/soap+xml; charset=utf-8");
            return;
        case SefazAnswer::Kind::Dropped:
            // Announces 1000 bytes and then supplies none; the provider's false makes the server
            // break off, so the client has the headers and an incomplete body.
            res.set_content_provider(1000, "application/soap+xml",
                                     [](size_t, size_t, httplib::DataSink &) { return false; });
            return;
        case SefazAnswer::Kind::EmptyBody:
            res.set_content("", "application/soap+xml; charset=utf-8");
            return;
        case SefazAnswer::Kind::Malformed:
            // The prefix is undeclared and the elements are left open, so a client's XML parser
            // must reject it.
            res.set_content("<soap:Envelope><soap:Body><nfeResultMsg><retConsStatServ>",
                            "application/soap+xml; charset=utf-8");
            return;
        case SefazAnswer::Kind::Normal:
            break;
        }
        // Content from the authority is final: neither the scripted cStat nor the schema refusal
        // below applies to it.
        if (!content.isEmpty()) {
            res.set_content(soapAnswer(r.service, content).toStdString(),
                            "application/soap+xml; charset=utf-8");
            return;
        }
        // A copy, so that the schema refusal can overwrite it while a keeps what the script said;
        // the voiding branch needs both.
        SefazAnswer answer = a;
        if (!r.schemaValid && r.schemaChecked) {
            answer.cStat = 215;
            answer.xMotivo = QStringLiteral("Rejeição: Falha no schema XML");
        }
        const QString cUF = message ? [&] {
            const xmlNode *n = child(message, "cUF");
            xmlChar *c = n ? xmlNodeGetContent(n) : nullptr;
            const QString v = c ? QString::fromUtf8(reinterpret_cast<const char *>(c)) : QString();
            xmlFree(c);
            return v;
        }()
                                : QString();
        if (cte && (r.service == QLatin1String("CTeStatusServicoV4") ||
                    r.service == QLatin1String("CteStatusServico"))) {
            // The V4 service carries cUF in the message, the older one in the SOAP header.
            const QString cUFCte = r.service.endsWith(QLatin1String("V4")) ? cUF : r.headerCUF.trimmed();
            res.set_content(cteStatusAnswer(
                                answer, r.service,
                                [&] {
                                    const xmlNode *n = child(message, "tpAmb");
                                    xmlChar *c = n ? xmlNodeGetContent(n) : nullptr;
                                    const QString v =
                                        c ? QString::fromUtf8(reinterpret_cast<const char *>(c)) : QString();
                                    xmlFree(c);
                                    return v;
                                }(),
                                cUFCte.toInt())
                                .toStdString(),
                            "application/soap+xml; charset=utf-8");
            return;
        }
        if (cte &&
            (r.service == QLatin1String("CTeConsultaV4") || r.service == QLatin1String("CteConsulta"))) {
            // The situation is copied out under the lock, so the answer can be built without it.
            sefaz::CteSituacao situacao;
            bool conhecida = false;
            {
                std::lock_guard lock(mutex);
                const xmlNode *n = child(message, "chCTe");
                xmlChar *c = n ? xmlNodeGetContent(n) : nullptr;
                const QString chave =
                    c ? QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed() : QString();
                xmlFree(c);
                const auto it = cteSituacoes.find(chave);
                if (it != cteSituacoes.end()) {
                    situacao = it->second;
                    conhecida = true;
                }
            }
            // A schema failure overrides what is stored for the key. Setting conhecida makes the
            // refusal travel as a known situation; otherwise a null pointer would tell
            // cteConsultaAnswer that the key is unknown.
            if (r.schemaChecked && !r.schemaValid) {
                situacao = {};
                situacao.cStat = 215;
                situacao.xMotivo = QStringLiteral("Rejeição: Falha no schema XML");
                conhecida = true;
            }
            res.set_content(
                sefaz::cteConsultaAnswer(r.service, message, conhecida ? &situacao : nullptr).toStdString(),
                "application/soap+xml; charset=utf-8");
            return;
        }
        // Logs the query and copies the script under one lock. The response comes from that
        // script, so neither cStat nor xMotivo of the per-service answer is used.
        if (cte && r.service == QLatin1String("CTeDistribuicaoDFe")) {
            SefazDistributionScript d;
            {
                std::lock_guard lock(mutex);
                cteDistribuicaoLog.push_back(xml);
                d = cteDistribuicao;
            }
            res.set_content(sefaz::cteDistributionAnswer(d.cStat, d.xMotivo, d.documents, d.ultNSU, d.maxNSU)
                                .toStdString(),
                            "application/soap+xml; charset=utf-8");
            return;
        }
        if (cte && r.service == QLatin1String("CteInutilizacao")) {
            // An xMotivo equal to the default of SefazAnswer is handed over as an empty string, so
            // a text reaches cteVoidingAnswer only when the script has set a different one.
            res.set_content(
                sefaz::cteVoidingAnswer(message, answer.cStat,
                                        a.xMotivo == SefazAnswer{}.xMotivo ? QString() : a.xMotivo)
                    .toStdString(),
                "application/soap+xml; charset=utf-8");
            return;
        }
        if (cte && sefaz::CteRecepcao::handles(r.service)) {
            // Answering happens under the lock because the reception object is shared with
            // cteReception and cteReceived.
            QString resposta;
            {
                std::lock_guard lock(mutex);
                resposta = cteRecepcao.answer(r.service, message, r.schemaChecked, r.schemaValid);
            }
            res.set_content(resposta.toStdString(), "application/soap+xml; charset=utf-8");
            return;
        }
        if (cteEvento) {
            // For an event with a checked schema, an invalid detail or a signature message turns
            // the scripted answer into 215. A failure of the outer schema has already done so
            // above.
            if (r.schemaChecked && (!r.detailSchemaValid || !r.signatureMessage.isEmpty())) {
                answer.cStat = 215;
                answer.xMotivo = QStringLiteral("Rejeição: Falha no schema XML");
            }
            res.set_content(
                sefaz::cteEventAnswer(r.service, message, {answer.cStat, answer.xMotivo, answer.otherKey})
                    .toStdString(),
                "application/soap+xml; charset=utf-8");
            return;
        }
        // Wrapped in the envelope here because gtinAnswer returns the complete response element.
        if (r.service == QLatin1String("ccgConsGtin")) {
            const xmlNode *g = child(message, "GTIN");
            xmlChar *c = g ? xmlNodeGetContent(g) : nullptr;
            const QString gtin = c ? QString::fromUtf8(reinterpret_cast<const char *>(c)) : QString();
            xmlFree(c);
            res.set_content(
                (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>") +
                 gtinAnswer(answer, gtin) + QStringLiteral("</soap:Body></soap:Envelope>"))
                    .toStdString(),
                "application/soap+xml; charset=utf-8");
            return;
        }
        // Last resort for any service not matched above: it gets a status answer. A missing or
        // non-numeric cUF becomes 0.
        res.set_content(soapAnswer(r.service, statusAnswer(answer, cUF.toInt())).toStdString(),
                        "application/soap+xml; charset=utf-8");
    }
};

// Starts the server or leaves the object stopped: each failure returns early with port at 0 and no
// thread, so callers find out through isRunning and not through an exception. A positive port is
// used as given; otherwise the system picks a free one.
SefazStandIn::SefazStandIn(const TestPki &pki, const QString &schemasFolder, int port)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->schemas = schemasFolder;
    m_impl->authority.schemasFolder = schemasFolder;
    const TestCertificate server = pki.server();
    const QString cert = m_dir.filePath(QStringLiteral("server.pem"));
    const QString key = m_dir.filePath(QStringLiteral("server-key.pem"));
    const QString ca = caFile();
    // The certificate files must be on disk before the server is created, because it loads them by
    // path in its constructor.
    if (!m_dir.isValid() || !TestPki::writeFile(server.certificatePEM, cert) ||
        !TestPki::writeFile(server.keyPEM, key) || !TestPki::writeFile(pki.authority().certificatePEM, ca))
        return;
    // Passing the authority's certificate as the third argument makes the handshake fail for a
    // client without a certificate issued by it.
    m_impl->server = std::make_unique<httplib::SSLServer>(QFile::encodeName(cert).constData(),
                                                          QFile::encodeName(key).constData(),
                                                          QFile::encodeName(ca).constData());
    if (!m_impl->server->is_valid())
        return;
    // The callbacks capture this pointer and not the outer object. It stays valid because the
    // destructor joins the thread before m_impl is destroyed.
    Impl *impl = m_impl.get();
    // Answers go out at once (no wait for the client's acknowledgement of the headers' packet).
    impl->server->set_tcp_nodelay(true);
    // A connection serves many requests, as the authority's servers let it.
    impl->server->set_keep_alive_max_count(100);
    // One handler takes every path; the path is recorded but does not choose the answer.
    impl->server->Post(
        ".*", [impl](const httplib::Request &req, httplib::Response &res) { impl->handle(req, res); });
    if (port > 0)
        impl->port = impl->server->bind_to_port("127.0.0.1", port) ? port : 0;
    else
        impl->port = impl->server->bind_to_any_port("127.0.0.1");
    if (impl->port <= 0)
        return;
    // The port is bound before the thread starts, so it is already known here, and the loop below
    // waits until the server runs. A test can connect as soon as the constructor returns.
    impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    while (!impl->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Stopping comes first, as join would otherwise wait for ever on a server still listening. The
// join also waits for handlers in a hold or delay. Both tests cover a constructor that returned
// early.
SefazStandIn::~SefazStandIn()
{
    if (m_impl->server)
        m_impl->server->stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

// Both parts are needed: a server object can exist without a bound port, when its certificates did
// not load or the port was taken.
bool SefazStandIn::isRunning() const
{
    return m_impl->server && m_impl->port > 0;
}

QString SefazStandIn::url(const QString &service) const
{
    return QStringLiteral("https://127.0.0.1:%1/ws/%2").arg(m_impl->port).arg(service);
}

// Counts completed TLS handshakes, not requests. Several requests over one kept-alive connection
// count once, which shows a test whether the client reuses connections.
int SefazStandIn::handshakes() const
{
    return m_impl->server ? int(SSL_CTX_sess_accept_good(m_impl->server->ssl_context())) : 0;
}

// The file is written by the constructor, and a client needs it to accept the server's
// certificate.
QString SefazStandIn::caFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

// Builds an ini text with a section for each model and environment, such as NFe_SP_H and NFe_SP_P
// for the state SP. All of them lead to this server. The event address has the state in its path,
// so a recorded request shows which state's entry the client used.
QString SefazStandIn::servicesIni(const QString &uf) const
{
    QString tabela;
    // All values go into one arg call, which replaces the markers in a single pass; a percent sign
    // inside an address is therefore not taken for a marker.
    for (const char *ambiente : {"H", "P"})
        tabela +=
            QStringLiteral("[NFe_%1_%2]\nNfeAutorizacao_4.00=%3\nNfeRetAutorizacao_4.00=%4\n"
                           "NfeConsultaProtocolo_4.00=%5\nRecepcaoEvento_1.00=%6\nNfeInutilizacao_4.00=%7\n"
                           "NfeStatusServico_4.00=%8\n")
                .arg(uf, QLatin1String(ambiente), url(QStringLiteral("NFeAutorizacao4")),
                     url(QStringLiteral("NFeRetAutorizacao4")), url(QStringLiteral("NFeConsultaProtocolo4")),
                     url(uf + QStringLiteral("/NFeRecepcaoEvento4")), url(QStringLiteral("NFeInutilizacao4")),
                     url(QStringLiteral("NFeStatusServico4")));
    // The NFC-e: the same services, and the addresses its receipt prints (the QR code's and the consumer's
    // query page).
    for (const char *ambiente : {"H", "P"})
        tabela +=
            QStringLiteral("[NFCe_%1_%2]\nNfeAutorizacao_4.00=%3\nNfeRetAutorizacao_4.00=%4\n"
                           "NfeConsultaProtocolo_4.00=%5\nRecepcaoEvento_1.00=%6\nNfeInutilizacao_4.00=%7\n"
                           "NfeStatusServico_4.00=%8\nURL-QRCode=%9\nURL-ConsultaNFCe=%10\n")
                .arg(uf, QLatin1String(ambiente), url(QStringLiteral("NFeAutorizacao4")),
                     url(QStringLiteral("NFeRetAutorizacao4")), url(QStringLiteral("NFeConsultaProtocolo4")),
                     url(uf + QStringLiteral("/NFeRecepcaoEvento4")), url(QStringLiteral("NFeInutilizacao4")),
                     url(QStringLiteral("NFeStatusServico4")), url(QStringLiteral("NFCe/QRCode")),
                     url(QStringLiteral("NFCe/ConsultaNFCe")));
    return tabela;
}

// Adds or replaces the situation of one key. The key must equal the trimmed chCTe of the query
// exactly, otherwise the query counts as unknown.
void SefazStandIn::cteSituation(const QString &key, const sefaz::CteSituacao &situacao)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->cteSituacoes[key] = situacao;
}

void SefazStandIn::cteDistribution(const SefazDistributionScript &script)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->cteDistribuicao = script;
}

// Returns a copy made under the lock, as the other log getters do, so the caller can go through it
// while the server keeps appending.
std::vector<QString> SefazStandIn::cteDistributionLog() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->cteDistribuicaoLog;
}

void SefazStandIn::cteReception(const sefaz::CteRecepcaoScript &script)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->cteRecepcao.script(script);
}

std::vector<sefaz::CteRecebido> SefazStandIn::cteReceived() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->cteRecepcao.recebidos();
}

// Set it before the first CT-e request whose schema should be checked, since handle builds the
// schema path and the event detail check from it.
void SefazStandIn::cteSchemas(const QString &folder)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->cteSchemas = folder;
}

// Replaces the answers of one service and starts again from the first, even if the former script
// was partly used. The name is the one handle derives from the namespace, for example
// NFeStatusServico4.
void SefazStandIn::script(const QString &service, std::vector<SefazAnswer> answers)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->scripts[service] = std::move(answers);
    m_impl->used[service] = 0;
}

// Lets go every held answer, now and for the rest of the object's life. The flag changes under the
// mutex so that a waiting thread cannot test it and then miss the notification.
void SefazStandIn::releaseHeld()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->isReleased = true;
    }
    m_impl->released.notify_all();
}

void SefazStandIn::authorisation(const SefazAuthorisationScript &script)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.script = script;
}

void SefazStandIn::events(const SefazEventScript &script)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.eventScript = script;
}

std::vector<SefazEventRecord> SefazStandIn::eventLog() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.eventLog;
}

std::vector<SefazVoidingRecord> SefazStandIn::voidingLog() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.voidingLog;
}

void SefazStandIn::registry(const QString &identifier, std::vector<QString> infCad)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.registry[identifier] = std::move(infCad);
}

// Also empties the queue, so a sequence set earlier is discarded. To have both in place, call
// distributionSequence after this one.
void SefazStandIn::distribution(const SefazDistributionScript &script)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.distributionScript = script;
    m_impl->authority.distributionQueue.clear();
}

void SefazStandIn::distributionSequence(std::vector<SefazDistributionScript> scripts)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.distributionQueue = std::move(scripts);
}

std::vector<QString> SefazStandIn::distributionLog() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.distributionLog;
}

void SefazStandIn::cscCodes(std::vector<std::pair<int, QString>> codes)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.cscCodes = std::move(codes);
}

// State and identifier form one key, with the state in upper case: sp and 123 are stored under
// SP|123. registryStatus uses the same upper case for its state.
void SefazStandIn::registryIn(const QString &uf, const QString &identifier, std::vector<QString> infCad)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.registryByState[uf.toUpper() + QLatin1Char('|') + identifier] = std::move(infCad);
}

void SefazStandIn::registryStatus(const QString &uf, int cStat, const QString &xMotivo)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.registryStateStatus[uf.toUpper()] = {cStat, xMotivo};
}

std::vector<QString> SefazStandIn::registryLog() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.registryLog;
}

QString SefazStandIn::authoriseElsewhere(const QString &key, const QString &digest)
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.authoriseElsewhere(key, digest);
}

// Events add up per key in the order of the calls, and the first one creates the list.
void SefazStandIn::addEvent(const QString &key, const QString &procEventoNFe)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->authority.events[key].push_back(procEventoNFe);
}

std::vector<std::pair<QString, QByteArray>> SefazStandIn::receptions() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->authority.receptions;
}

// Uses find because indexing would insert an empty entry and is not available on a const map. A
// key never received gives an empty array.
QByteArray SefazStandIn::receivedNFe(const QString &key) const
{
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->authority.receivedNFe.find(key);
    return it == m_impl->authority.receivedNFe.end() ? QByteArray() : it->second;
}

// Holds the requests in the order they were recorded, including those refused with 415 or 400 and
// those whose answer is still held.
std::vector<SefazRequest> SefazStandIn::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

} // namespace tavil::test
