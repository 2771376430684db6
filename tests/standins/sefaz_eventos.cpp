// The stand-in's event batch service (NFeRecepcaoEvento4), with its checks by event type, and its
// number voiding (NFeInutilizacao4), taxpayer registry (CadConsultaCadastro4) and NFC-e security code
// (CscNFCe) services, and the DF-e distribution (NFeDistribuicaoDFe).
#include <algorithm>

#include <QDateTime>

#include <libxml/tree.h>
#include <zlib.h>

#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"
#include "platform/xml/xml_fragmento.h"
#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_xml.h"

namespace tavil::test {

using namespace sefaz;

namespace {

// Written by the event, voiding and registry answers; the distribution answer has its own version
// text.
const QString kVerAplic = QStringLiteral("SP_EVENTOS_PL_100");

// The batch schema of an event type, when the layout has one of its own.
QString batchSchemaOf(const QString &type)
{
    static const std::map<QString, QString> schemas = {
        {QStringLiteral("110110"), QStringLiteral("envCCe")},
        {QStringLiteral("110111"), QStringLiteral("envEventoCancNFe")},
        {QStringLiteral("110112"), QStringLiteral("envEventoCancSubst")},
        {QStringLiteral("110130"), QStringLiteral("envEventoEntregaNFe")},
        {QStringLiteral("110131"), QStringLiteral("envEventoCancEntregaNFe")},
        {QStringLiteral("110150"), QStringLiteral("envEventoAtorInteressado")},
        {QStringLiteral("110192"), QStringLiteral("envEventoInsucessoNFe")},
        {QStringLiteral("110193"), QStringLiteral("envEventoCancInsucessoNFe")},
        {QStringLiteral("110750"), QStringLiteral("envEventoEConf")},
        {QStringLiteral("110751"), QStringLiteral("envEventoCancEConf")},
    };
    const auto it = schemas.find(type);
    // Types outside the table share the generic schema, so a new type needs an entry only when its
    // layout has a schema of its own.
    return it == schemas.end() ? QStringLiteral("envEvento") : it->second;
}

// Compresses in one pass. If zlib cannot be initialised the result is an empty array.
QByteArray gzip(const QByteArray &data)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest size this stream can need, so a single deflate call with
    // Z_FINISH is enough. The buffer starts uninitialised and is cut to the bytes really written.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// The refusal of a cancellation by substitution whose substitute (chNFeRef) is not another NFC-e of the
// issuer, authorised and not cancelled.
constexpr int kSubstitutaNaoAutorizada = 693;

// An unlisted code is shown by its number, so a code scripted for a key still yields a readable
// text.
QString motivo(int cStat)
{
    switch (cStat) {
    case 135:
        return QStringLiteral("Evento registrado e vinculado a NF-e");
    case 136:
        return QStringLiteral("Evento registrado, mas não vinculado a NF-e");
    case 155:
        return QStringLiteral("Cancelamento homologado fora de prazo");
    case 573:
        return QStringLiteral("Rejeição: Duplicidade de Evento");
    case 657:
        return QStringLiteral("Rejeição: Código do Órgão diverge do órgão autorizador");
    case 501:
        return QStringLiteral("Rejeição: Prazo de cancelamento superior ao previsto na Legislação");
    case kSubstitutaNaoAutorizada:
        return QStringLiteral("Rejeição: NFC-e substituta não autorizada");
    default:
        return QStringLiteral("Rejeição: código %1").arg(cStat);
    }
}

} // namespace

// Gives other files access to the local helper; the CT-e distribution answer compresses its
// documents through it.
QByteArray sefaz::gzipBytes(const QByteArray &data)
{
    return gzip(data);
}

// Works in two passes over the evento elements. The first checks them and fills one record each;
// then a fault or a scripted code refuses the batch, and otherwise the second pass gives each
// event its own code and registers the accepted ones. Every path adds its records to eventLog, so
// tests can read the checks of refused batches too.
QString SefazAuthority::eventAnswer(const xmlNode *message, bool schemaValid, const QString &schemaMessage)
{
    // Refusals and processed batches start with the same text. It leaves retEnvEvento open, so
    // each path has to close it.
    const QString head = QStringLiteral("<retEnvEvento xmlns=\"") + kNfe +
                         QStringLiteral("\" versao=\"1.00\">") +
                         element(QStringLiteral("idLote"), text(child(message, "idLote"))) +
                         element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                         element(QStringLiteral("verAplic"), kVerAplic) +
                         element(QStringLiteral("cOrgao"), QStringLiteral("35"));
    const auto refuse = [&](int cStat, const QString &why) {
        return head + element(QStringLiteral("cStat"), QString::number(cStat)) +
               element(QStringLiteral("xMotivo"), why) + QStringLiteral("</retEnvEvento>");
    };
    // Every event is checked and logged first; a batch with any fault is refused whole.
    const QString message_ = platform::XmlDoElemento(const_cast<xmlNode *>(message));
    std::vector<SefazEventRecord> records;
    // The caller's verdict on the message comes first. why keeps the first reason found, and later
    // faults do not replace it.
    bool fault = !schemaValid;
    QString why = schemaValid ? QString() : QStringLiteral("Rejeição: Falha no schema XML: ") + schemaMessage;
    for (const xmlNode *ev = message->children; ev; ev = ev->next) {
        if (ev->type != XML_ELEMENT_NODE || xmlStrcmp(ev->name, BAD_CAST "evento") != 0)
            continue;
        const xmlNode *inf = child(ev, "infEvento");
        SefazEventRecord r;
        r.key = text(child(inf, "chNFe"));
        r.type = text(child(inf, "tpEvento"));
        // A missing or non-numeric sequence becomes 0, as toInt does on failure, and is then
        // compared and answered as 0.
        r.sequence = text(child(inf, "nSeqEvento")).toInt();
        r.organ = text(child(inf, "cOrgao")).toInt();
        r.author = child(inf, "CNPJ") ? text(child(inf, "CNPJ")) : text(child(inf, "CPF"));
        // For example, 110111 gives envEventoCancNFe_v1.00.xsd.
        r.batchSchema = batchSchemaOf(r.type) + QStringLiteral("_v1.00.xsd");
        // The whole message is validated, not just this event, so in a batch of mixed types each
        // type's schema has to accept all the events.
        r.batchSchemaValid = platform::ValidaSchemaXml(
            message_, schemasFolder + QLatin1Char('/') + r.batchSchema, r.batchSchemaMessage);
        QString suffix;
        // Type 110140 has one detail schema per document model. Characters 21 and 22 of the key
        // hold the model: 65 gives e110140NFCe_v1.00.xsd, and the rest give e110140NFe_v1.00.xsd.
        // Other types have no suffix.
        if (r.type == QLatin1String("110140"))
            suffix = r.key.mid(20, 2) == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
        r.detailSchema = QLatin1Char('e') + r.type + suffix + QStringLiteral("_v1.00.xsd");
        if (const xmlNode *det = child(inf, "detEvento")) {
            const QString detail = platform::XmlDoElemento(const_cast<xmlNode *>(det));
            r.detailSchemaValid = platform::ValidaSchemaXml(
                detail, schemasFolder + QLatin1Char('/') + r.detailSchema, r.detailSchemaMessage);
        } else {
            r.detailSchemaMessage = QStringLiteral("sem detEvento");
        }
        QString sigWhy;
        // Each event has its own signature, so it is serialised alone and verified over its
        // infEvento.
        const QString evento = platform::XmlDoElemento(const_cast<xmlNode *>(ev));
        // An empty signatureMessage means the signature passed. That is why a failure without an
        // explanation still gets a text: left empty, it would count as valid below.
        if (!child(ev, "Signature"))
            r.signatureMessage = QStringLiteral("evento sem assinatura");
        else if (!platform::VerificaAssinaturaXml(evento, QStringLiteral("infEvento"), sigWhy))
            r.signatureMessage = sigWhy.isEmpty() ? QStringLiteral("assinatura inválida") : sigWhy;
        if (!r.batchSchemaValid || !r.detailSchemaValid) {
            fault = true;
            // The batch schema's message is preferred, and the detail's is used when the batch
            // schema passed.
            if (why.isEmpty())
                why = QStringLiteral("Rejeição: Falha no schema XML: ") +
                      (r.batchSchemaValid ? r.detailSchemaMessage : r.batchSchemaMessage);
        }
        if (!r.signatureMessage.isEmpty()) {
            fault = true;
            if (why.isEmpty())
                why = QStringLiteral("Rejeição: Assinatura difere do calculado");
        }
        records.push_back(r);
    }
    // These records are logged without a protocol number, so the same event sent again after a
    // correction does not count as a repetition.
    if (fault) {
        eventLog.insert(eventLog.end(), records.begin(), records.end());
        return refuse(215, why);
    }
    // Tested after the faults, so a malformed or badly signed batch answers 215 even when the
    // script holds another refusal.
    if (eventScript.batchCStat != 0) {
        eventLog.insert(eventLog.end(), records.begin(), records.end());
        return refuse(eventScript.batchCStat, eventScript.batchMotivo);
    }
    // 128 speaks for the batch alone; an event inside it can still be rejected with its own code.
    QString xml = head + element(QStringLiteral("cStat"), QStringLiteral("128")) +
                  element(QStringLiteral("xMotivo"), QStringLiteral("Lote de Evento Processado"));
    size_t i = 0;
    for (const xmlNode *ev = message->children; ev; ev = ev->next) {
        // This must skip the same nodes as the first pass, because records are matched to elements
        // by position.
        if (ev->type != XML_ELEMENT_NODE || xmlStrcmp(ev->name, BAD_CAST "evento") != 0)
            continue;
        SefazEventRecord &r = records[i++];
        const QString registered =
            r.key + QLatin1Char('|') + r.type + QLatin1Char('|') + QString::number(r.sequence);
        bool repeated = false;
        // A repetition is the same key, type and sequence already logged with a protocol. Events
        // of this batch enter the log as the loop goes, so the second of two identical events in
        // one batch answers 573 if the first was accepted.
        for (const SefazEventRecord &old : eventLog)
            repeated = repeated || (old.key + QLatin1Char('|') + old.type + QLatin1Char('|') +
                                            QString::number(old.sequence) ==
                                        registered &&
                                    !old.nProt.isEmpty());
        const auto status = eventScript.keyStatus.find(r.key);
        const auto organ = eventScript.keyOrgan.find(r.key);
        const bool wrongOrgan = organ != eventScript.keyOrgan.end() && organ->second != r.organ;
        // The order decides which code wins: a wrong organ hides a repetition, and both hide a
        // code scripted for the key. Without those, 110112 goes through the substitution check,
        // and other types get 135 for a key authorised here or 136 for an unknown one.
        if (wrongOrgan)
            r.cStat = 657;
        else if (repeated)
            r.cStat = 573;
        else if (status != eventScript.keyStatus.end())
            r.cStat = status->second;
        else if (r.type == QLatin1String("110112"))
            r.cStat =
                substitution(r.key, text(child(child(child(ev, "infEvento"), "detEvento"), "chNFeRef")));
        else
            r.cStat = m_authorised.count(r.key) ? 135 : 136;
        // Just these three codes produce a protocol, an Id and a stored event. A scripted 501, for
        // instance, is logged without a number.
        const bool accepted = r.cStat == 135 || r.cStat == 136 || r.cStat == 155;
        const QString dh = now();
        // On a wrong organ the answer names the expected one, padded to two digits; otherwise it
        // takes the state from the first two digits of the key.
        QString inf = element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                      element(QStringLiteral("verAplic"), kVerAplic) +
                      element(QStringLiteral("cOrgao"),
                              wrongOrgan ? QString::number(organ->second).rightJustified(2, QLatin1Char('0'))
                                         : r.key.left(2)) +
                      element(QStringLiteral("cStat"), QString::number(r.cStat)) +
                      element(QStringLiteral("xMotivo"), motivo(r.cStat)) +
                      element(QStringLiteral("chNFe"), r.key) + element(QStringLiteral("tpEvento"), r.type) +
                      element(QStringLiteral("xEvento"),
                              text(child(child(child(ev, "infEvento"), "detEvento"), "descEvento"))) +
                      element(QStringLiteral("nSeqEvento"), QString::number(r.sequence)) +
                      element(QStringLiteral("dhRegEvento"), dh);
        QString id;
        if (accepted) {
            // The counter is shared with number voiding, so protocols do not collide between the
            // two services.
            r.nProt = QString::number(m_nextProtocol++);
            inf += element(QStringLiteral("nProt"), r.nProt);
            id = QStringLiteral(" Id=\"ID") + r.nProt + QLatin1Char('"');
        }
        const QString result = QStringLiteral("<retEvento versao=\"1.00\"><infEvento") + id +
                               QLatin1Char('>') + inf + QStringLiteral("</infEvento></retEvento>");
        xml += result;
        if (accepted) {
            // Registered for the situation answer of the key, as the authority keeps it.
            events[r.key].push_back(QStringLiteral("<procEventoNFe versao=\"1.00\">") +
                                    platform::XmlDoElemento(const_cast<xmlNode *>(ev)) + result +
                                    QStringLiteral("</procEventoNFe>"));
        }
        // Logged after the code and protocol are set, since the repetition test of later events
        // depends on nProt.
        eventLog.push_back(r);
    }
    return xml + QStringLiteral("</retEnvEvento>");
}

// Gives the code of a cancellation by substitution: 693 when the substitute does not qualify,
// otherwise 135 or 136 according to whether the replaced key was authorised here.
int SefazAuthority::substitution(const QString &key, const QString &substitute) const
{
    const auto held = m_authorised.find(substitute);
    // The lookup result is tested before held is read, so an unknown substitute stops the chain in
    // time. Counting from 0, characters 6 to 19 of both keys must agree (the issuer) and so must
    // 20 and 21 (the model). State and month may differ. Codes 100 and 150 count as authorised.
    if (substitute == key || held == m_authorised.end() || cancelledKey(substitute) ||
        (held->second.cStat != 100 && held->second.cStat != 150) || substitute.mid(20, 2) != key.mid(20, 2) ||
        substitute.mid(6, 14) != key.mid(6, 14))
        return kSubstitutaNaoAutorizada;
    return m_authorised.count(key) ? 135 : 136;
}

// Judges a voiding request by schema, repetition and numbers in use, and stores the Id of an
// accepted one so that the same request is refused next time.
QString SefazAuthority::voidingAnswer(const xmlNode *message)
{
    const xmlNode *inf = child(message, "infInut");
    SefazVoidingRecord r;
    // xmlGetProp returns an allocated copy, released once the QString has been made. Without the
    // attribute the record's id is left unset.
    if (xmlChar *id = xmlGetProp(const_cast<xmlNode *>(inf), BAD_CAST "Id")) {
        r.id = QString::fromUtf8(reinterpret_cast<const char *>(id));
        xmlFree(id);
    }
    const QString cUF = text(child(inf, "cUF"));
    // State 51 has a schema file of its own.
    r.schema = cUF == QLatin1String("51") ? QStringLiteral("MT_inutNFe_v4.00.xsd")
                                          : QStringLiteral("inutNFe_v4.00.xsd");
    r.schemaValid = platform::ValidaSchemaXml(platform::XmlDoElemento(const_cast<xmlNode *>(message)),
                                              schemasFolder + QLatin1Char('/') + r.schema, r.schemaMessage);
    // The whole Id is compared, so a range that merely overlaps an earlier voiding is not a
    // repetition.
    const bool repeated = std::find(m_voided.begin(), m_voided.end(), r.id) != m_voided.end();
    // A number of the range the authority authorised is in use.
    bool inUse = false;
    // Both ends belong to the range, so equal values void a single number.
    const int from = text(child(inf, "nNFIni")).toInt();
    const int to = text(child(inf, "nNFFin")).toInt();
    for (const auto &[key, protocol] : m_authorised) {
        // The number is the nine digits from position 25 and the series the three from position
        // 22. They are compared as integers, so series 001 in the key equals 1 in the request, and
        // 000000123 falls within 100 to 200.
        const int number = key.mid(25, 9).toInt();
        inUse = inUse || (key.mid(20, 2) == text(child(inf, "mod")) &&
                          key.mid(22, 3).toInt() == text(child(inf, "serie")).toInt() && number >= from &&
                          number <= to);
    }
    // All three checks have run by now and the first failure in this order gives the code: schema,
    // repetition, number in use.
    r.cStat = !r.schemaValid ? 215 : repeated ? 563 : inUse ? 241 : 102;
    const QString why = r.cStat == 102   ? QStringLiteral("Inutilização de número homologado")
                        : r.cStat == 241 ? QStringLiteral("Rejeição: Um número da faixa já foi utilizado")
                        : r.cStat == 563
                            ? QStringLiteral("Rejeição: Já existe pedido de Inutilização com a mesma "
                                             "faixa de inutilização")
                            : QStringLiteral("Rejeição: Falha no schema XML");
    // The counter is read here without moving it; the nProt element below writes the same value
    // and then advances it. Anything that drew a number in between would make the Id and nProt
    // disagree.
    QString xml =
        QStringLiteral("<retInutNFe xmlns=\"") + kNfe + QStringLiteral("\" versao=\"4.00\"><infInut") +
        (r.cStat == 102 ? QStringLiteral(" Id=\"ID") + QString::number(m_nextProtocol) + QLatin1Char('"')
                        : QString()) +
        QLatin1Char('>') + element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
        element(QStringLiteral("verAplic"), kVerAplic) +
        element(QStringLiteral("cStat"), QString::number(r.cStat)) + element(QStringLiteral("xMotivo"), why) +
        element(QStringLiteral("cUF"), cUF);
    if (r.cStat == 102) {
        for (const char *campo : {"ano", "CNPJ", "CPF", "mod", "serie", "nNFIni", "nNFFin"}) {
            // Absent fields are skipped, so the answer carries CNPJ or CPF just as the request
            // did.
            if (const xmlNode *n = child(inf, campo))
                xml += element(QString::fromLatin1(campo), text(n));
        }
        xml += element(QStringLiteral("dhRecbto"), now()) +
               element(QStringLiteral("nProt"), QString::number(m_nextProtocol++));
        // Refused requests are not remembered here, so one that failed its schema can be sent
        // again with the same Id.
        m_voided.push_back(r.id);
    } else {
        xml += element(QStringLiteral("dhRecbto"), now());
    }
    // The log takes refusals as well, with the schema message and the code answered.
    voidingLog.push_back(r);
    return xml + QStringLiteral("</infInut></retInutNFe>");
}

// Looks a taxpayer up by the identifier in the query and answers with the stored registry records.
// A code fixed for the state can replace the result.
QString SefazAuthority::registryAnswer(const xmlNode *message)
{
    // MT takes the query wrapped in nfeDadosMsg inside its own body element.
    const xmlNode *cons = message;
    if (xmlStrcmp(message->name, BAD_CAST "nfeDadosMsg") == 0)
        cons = child(message, "ConsCad");
    const xmlNode *inf = child(cons, "infCons");
    // An entry is added even when the wrapper holds no ConsCad, so the log keeps one entry per
    // request.
    registryLog.push_back(cons ? platform::XmlDoElemento(const_cast<xmlNode *>(cons)) : QString());
    QString identifier;
    QString idElement;
    // The first identifier present wins, in the order IE, CNPJ, CPF, and it is the one echoed in
    // the answer.
    for (const char *name : {"IE", "CNPJ", "CPF"}) {
        if (const xmlNode *n = child(inf, name)) {
            identifier = text(n);
            idElement = element(QString::fromLatin1(name), identifier);
            break;
        }
    }
    const QString uf = text(child(inf, "UF"));
    const std::vector<QString> *found = nullptr;
    // Entries valid for any state are tried first. The second map is keyed by state and
    // identifier, so a query for sp and 123 looks for SP|123.
    if (const auto any = registry.find(identifier); any != registry.end())
        found = &any->second;
    else if (const auto only = registryByState.find(uf.toUpper() + QLatin1Char('|') + identifier);
             only != registryByState.end())
        found = &only->second;
    const size_t n = found ? found->size() : 0;
    // No record gives 259, one gives 111, and two or more give 112.
    int cStat = n == 0 ? 259 : n == 1 ? 111 : 112;
    QString why = n == 0 ? QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF")
                  : n == 1 ? QStringLiteral("Consulta cadastro com uma ocorrência")
                           : QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    // The fixed code replaces the one computed from the count, but n keeps the real number of
    // records.
    if (const auto fixed = registryStateStatus.find(uf.toUpper()); fixed != registryStateStatus.end()) {
        cStat = fixed->second.first;
        why = fixed->second.second;
    }
    QString xml =
        QStringLiteral("<retConsCad xmlns=\"") + kNfe + QStringLiteral("\" versao=\"2.00\"><infCons>") +
        element(QStringLiteral("verAplic"), kVerAplic) +
        element(QStringLiteral("cStat"), QString::number(cStat)) + element(QStringLiteral("xMotivo"), why) +
        element(QStringLiteral("UF"), uf) + idElement + element(QStringLiteral("dhCons"), now()) +
        element(QStringLiteral("cUF"),
                uf.toUpper() == QLatin1String("MT") ? QStringLiteral("51") : QStringLiteral("35"));
    // The count must be tested as well as the code: a state fixed at 111 with nothing found would
    // otherwise dereference a null pointer. A state fixed at another code hides the records that
    // were found.
    if (n > 0 && (cStat == 111 || cStat == 112)) {
        for (const QString &cad : *found)
            xml += cad;
    }
    return xml + QStringLiteral("</infCons></retConsCad>");
}

// Answers a distribution request from the current script, after logging it and checking it against
// the schema of its own version.
QString SefazAuthority::distributionAnswer(const xmlNode *message)
{
    const xmlNode *dist =
        xmlStrcmp(message->name, BAD_CAST "distDFeInt") == 0 ? message : child(message, "distDFeInt");
    distributionLog.push_back(dist ? platform::XmlDoElemento(const_cast<xmlNode *>(dist)) : QString());
    // Each request takes one script from the queue, and the last one taken stays in force. With A
    // and B queued, three requests are answered by A, B and B.
    if (!distributionQueue.empty()) {
        distributionScript = distributionQueue.front();
        distributionQueue.erase(distributionQueue.begin());
    }
    // Works on a copy, so a refusal written into it below does not spoil the script for the next
    // request.
    SefazDistributionScript s = distributionScript;
    // A scripted HTTP status ends the request before the schema check. The queue entry is already
    // used up by then, and the body is a bare root element.
    if (s.httpStatus != 0) {
        pendingHttpStatus = s.httpStatus;
        return QStringLiteral("<retDistDFeInt/>");
    }
    // A request outside its schema is refused, as the authority does.
    xmlChar *versao = dist ? xmlGetProp(const_cast<xmlNode *>(dist), BAD_CAST "versao") : nullptr;
    QString why;
    // The entry just logged is the text validated, so the logging above has to come first. A
    // version of 1.01 selects distDFeInt_v1.01.xsd, and a missing distDFeInt fails without
    // reaching the validator.
    const bool valid =
        dist && platform::ValidaSchemaXml(distributionLog.back(),
                                          schemasFolder + QStringLiteral("/distDFeInt_v") +
                                              QString::fromUtf8(reinterpret_cast<const char *>(versao)) +
                                              QStringLiteral(".xsd"),
                                          why);
    // Freed after the validation because the schema's file name is built from it.
    xmlFree(versao);
    if (!valid) {
        // Replacing the code also drops the documents, since the batch is written for 138 alone.
        // ultNSU and maxNSU still come from the script.
        s.cStat = 215;
        s.xMotivo = QStringLiteral("Rejeição: Falha no schema XML: ") + why;
    }
    QString xml = QStringLiteral("<retDistDFeInt xmlns=\"") + kNfe + QStringLiteral("\" versao=\"1.01\">") +
                  element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                  element(QStringLiteral("verAplic"), QStringLiteral("1.7.6")) +
                  element(QStringLiteral("cStat"), QString::number(s.cStat)) +
                  element(QStringLiteral("xMotivo"), s.xMotivo) + element(QStringLiteral("dhResp"), now()) +
                  element(QStringLiteral("ultNSU"), s.ultNSU) + element(QStringLiteral("maxNSU"), s.maxNSU);
    if (s.cStat == 138) {
        xml += QStringLiteral("<loteDistDFeInt>");
        // Counts back so that the last document gets ultNSU: with 50 and two documents, nsu starts
        // at 48 and they are numbered 000000000000049 and 000000000000050.
        int nsu = s.ultNSU.toInt() - int(s.documents.size());
        for (const auto &[schema, document] : s.documents) {
            xml += QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">")
                       .arg(++nsu, 15, 10, QLatin1Char('0'))
                       .arg(schema) +
                   QString::fromLatin1(gzip(document).toBase64()) + QStringLiteral("</docZip>");
        }
        xml += QStringLiteral("</loteDistDFeInt>");
    }
    return xml + QStringLiteral("</retDistDFeInt>");
}

// Keeps the security codes in cscCodes between requests: operation 1 lists them, 2 adds one, and
// other values revoke the code named in the request.
QString SefazAuthority::cscAnswer(const xmlNode *message)
{
    // No schema of this message in the layout package: the tests compare the requests with golden files.
    const QString op = text(child(message, "indOp"));
    QString xml = QStringLiteral("<retAdmCscNFCe xmlns=\"") + kNfe + QStringLiteral("\" versao=\"1.00\">") +
                  element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                  element(QStringLiteral("indOp"), op);
    const auto codes = [&](const std::vector<std::pair<int, QString>> &list) {
        QString r;
        for (const auto &[id, code] : list)
            r += QStringLiteral("<dadosCsc>") + element(QStringLiteral("idCsc"), QString::number(id)) +
                 element(QStringLiteral("codigoCsc"), code) + QStringLiteral("</dadosCsc>");
        return r;
    };
    if (op == QLatin1String("1")) {
        xml += element(QStringLiteral("cStat"), QStringLiteral("150")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Consulta realizada com sucesso")) +
               codes(cscCodes);
    } else if (op == QLatin1String("2")) {
        // The new id follows that of the last entry, or is 1 for an empty list. After ids 1 and 2,
        // revoking 2 makes the next request hand out 2 again.
        const int id = cscCodes.empty() ? 1 : cscCodes.back().first + 1;
        // The id is written with two digits inside the text, which makes the codes of different
        // ids differ.
        cscCodes.emplace_back(
            id, QStringLiteral("NOVO%1CODIGO0123456789ABCDEF0123456").arg(id, 2, 10, QLatin1Char('0')));
        // The new code is returned by itself, not with the list.
        xml += element(QStringLiteral("cStat"), QStringLiteral("151")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Novo CSC gerado com sucesso")) +
               codes({cscCodes.back()});
    } else {
        // A missing or non-numeric idCsc becomes 0, which matches nothing unless the list was
        // filled with that id.
        const int id = text(child(child(message, "dadosCsc"), "idCsc")).toInt();
        const auto it =
            std::find_if(cscCodes.begin(), cscCodes.end(), [id](const auto &c) { return c.first == id; });
        if (it == cscCodes.end()) {
            xml += element(QStringLiteral("cStat"), QStringLiteral("465")) +
                   element(QStringLiteral("xMotivo"), QStringLiteral("Rejeição: CSC não encontrado"));
        } else {
            // Revoking removes the entry, so asking for the same id again answers 465.
            cscCodes.erase(it);
            xml += element(QStringLiteral("cStat"), QStringLiteral("152")) +
                   element(QStringLiteral("xMotivo"), QStringLiteral("CSC revogado com sucesso"));
        }
    }
    return xml + QStringLiteral("</retAdmCscNFCe>");
}

} // namespace tavil::test
