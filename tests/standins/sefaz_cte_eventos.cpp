/*
 * Serves CT-e event reception in two independent steps: one checks the event's detail group
 * against the schema file named after it, the other writes the SOAP answer for a scripted code.
 * The check changes nothing in the received tree and its result does not feed the answer, so the
 * caller decides what a failure means. Answers draw their protocol numbers from one counter shared
 * by the whole process.
 */
#include "standins/sefaz_cte_eventos.h"

#include <atomic>

#include <QFile>

#include "platform/xml/schema_validator.h"
#include "standins/sefaz_xml.h"

namespace tavil::test::sefaz {

namespace {

const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Skips text and comment nodes, so indentation before the group is harmless. A null parent or one
// without elements gives null.
const xmlNode *primeiroFilho(const xmlNode *n)
{
    for (const xmlNode *c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            return c;
    }
    return nullptr;
}

// Atomic, so answers built on different threads still get different numbers.
std::atomic<int> g_protocolo{0};

} // namespace

CteEventoDetalhe checkCteEventDetail(const xmlNode *eventoCTe, const QString &schemasFolder)
{
    CteEventoDetalhe r;
    const xmlNode *det = child(child(eventoCTe, "infEvento"), "detEvento");
    const xmlNode *grupo = primeiroFilho(det);
    if (!grupo)
        return r;
    // libxml2 keeps the local name in name, so a namespace prefix in the request does not reach
    // the file name.
    r.schema = QString::fromUtf8(reinterpret_cast<const char *>(grupo->name)) + QStringLiteral("_v") +
               attribute(det, "versaoEvento") + QStringLiteral(".xsd");
    // The group as a document of its own (the copy declares the namespace it takes from outside).
    xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
    // The copy is recursive and belongs to doc, so freeing doc releases it too, and the received
    // tree stays as it was despite the cast.
    xmlDocSetRootElement(doc, xmlDocCopyNode(const_cast<xmlNode *>(grupo), doc, 1));
    xmlChar *texto = nullptr;
    int tamanho = 0;
    // The dump allocates its buffer, which is released once the QString holds its own copy.
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    xmlFreeDoc(doc);
    const QString arquivo = schemasFolder + QLatin1Char('/') + r.schema;
    // A missing file leaves valid false with a message of its own, and schema still names the file
    // that was looked for.
    if (!QFile::exists(arquivo)) {
        r.message = QStringLiteral("schema ausente: ") + r.schema;
        return r;
    }
    r.valid = platform::ValidaSchemaXml(xml, arquivo, r.message);
    return r;
}

QString cteEventAnswer(const QString &service, const xmlNode *eventoCTe, const CteEventoAnswer &a)
{
    const xmlNode *inf = child(eventoCTe, "infEvento");
    const QString versao =
        attribute(eventoCTe, "versao").isEmpty() ? QStringLiteral("4.00") : attribute(eventoCTe, "versao");
    const QString chave = a.otherKey.isEmpty() ? text(child(inf, "chCTe")) : a.otherKey;
    const QString tpAmb =
        text(child(inf, "tpAmb")).isEmpty() ? QStringLiteral("2") : text(child(inf, "tpAmb"));
    const QString cOrgao = text(child(inf, "cOrgao"));
    const bool registrado = a.cStat == 134 || a.cStat == 135 || a.cStat == 136;
    // Fifteen digits: cOrgao 35 on the first call gives 1, 35, 26 and 0000000001, that is
    // 135260000000001. The counter moves for refusals too, so registered numbers can have gaps.
    const QString protocolo = QStringLiteral("1") + cOrgao.rightJustified(2, QLatin1Char('0')) +
                              QStringLiteral("26") +
                              QString::number(++g_protocolo).rightJustified(10, QLatin1Char('0'));
    QString motivo = a.xMotivo;
    if (motivo.isEmpty()) {
        // Codes outside the three registered ones take the duplicate-event text, so a test of
        // another refusal has to set xMotivo.
        motivo = a.cStat == 135   ? QStringLiteral("Evento registrado e vinculado a CT-e")
                 : a.cStat == 134 ? QStringLiteral("Evento registrado e vinculado ao CT-e com alerta para "
                                                   "situação do documento.")
                 : a.cStat == 136 ? QStringLiteral("Evento registrado, mas não vinculado a CT-e")
                                  : QStringLiteral("Rejeição: Duplicidade de evento");
    }
    QString xml = QStringLiteral("<retEventoCTe xmlns=\"") + kCte + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\"><infEvento");
    // The start tag is still open here; the closing bracket comes with the next append, which is
    // why the Id must be added first.
    if (registrado)
        xml += QStringLiteral(" Id=\"ID") + protocolo + QLatin1Char('"');
    xml += QLatin1Char('>') + element(QStringLiteral("tpAmb"), tpAmb) +
           element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_") + versao) +
           element(QStringLiteral("cOrgao"), cOrgao) +
           element(QStringLiteral("cStat"), QString::number(a.cStat)) +
           element(QStringLiteral("xMotivo"), motivo);
    // A refusal ends after xMotivo, so otherKey shows up in registered answers only.
    if (registrado) {
        xml += element(QStringLiteral("chCTe"), chave) +
               element(QStringLiteral("tpEvento"), text(child(inf, "tpEvento"))) +
               element(QStringLiteral("xEvento"), text(child(inf, "tpEvento")) == QLatin1String("610110")
                                                      ? QStringLiteral("Prestacao do Servico em Desacordo")
                                                      : QStringLiteral("Evento do CT-e")) +
               element(QStringLiteral("nSeqEvento"), text(child(inf, "nSeqEvento"))) +
               element(QStringLiteral("dhRegEvento"), now()) + element(QStringLiteral("nProt"), protocolo);
    }
    xml += QStringLiteral("</infEvento></retEventoCTe>");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                          "<cteRecepcaoEventoResult xmlns=\"") +
           kCte + QStringLiteral("/wsdl/") + service + QStringLiteral("\">") + xml +
           QStringLiteral("</cteRecepcaoEventoResult></soap:Body></soap:Envelope>");
}

} // namespace tavil::test::sefaz
