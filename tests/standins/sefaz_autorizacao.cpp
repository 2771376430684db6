#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_xml.h"

#include <QDateTime>
#include <QRegularExpression>

#include <libxml/tree.h>

namespace tavil::test {

using namespace sefaz;

namespace {

const QString kVerAplic = QStringLiteral("SP_NFE_PL009_V4");

QString motivo(int cStat)
{
    switch (cStat) {
    case 100:
        return QStringLiteral("Autorizado o uso da NF-e");
    case 110:
        return QStringLiteral("Uso Denegado");
    case 204:
        return QStringLiteral("Rejeição: Duplicidade de NF-e [nRec:351000000000000]");
    case 301:
        return QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente");
    case 539:
        return QStringLiteral("Rejeição: Duplicidade de NF-e");
    default:
        return QStringLiteral("Rejeição: código %1").arg(cStat);
    }
}

// The NFe elements of the raw message, by access key, as the bytes stand.
std::map<QString, QByteArray> rawDocuments(const QByteArray &raw)
{
    std::map<QString, QByteArray> r;
    static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
    for (qsizetype start = raw.indexOf("<NFe"); start >= 0; start = raw.indexOf("<NFe", start + 1)) {
        const qsizetype end = raw.indexOf("</NFe>", start);
        if (end < 0)
            break;
        const QByteArray nfe = raw.mid(start, end + 6 - start);
        const auto m = id.match(QString::fromUtf8(nfe.left(2000)));
        if (m.hasMatch())
            r[m.captured(1)] = nfe;
        start = end;
    }
    return r;
}

} // namespace

bool SefazAuthority::handles(const QString &service) const
{
    return service == QLatin1String("NFeAutorizacao4") || service == QLatin1String("NFeRetAutorizacao4") ||
           service == QLatin1String("NFeConsultaProtocolo4") || service == QLatin1String("NfeConsulta2") ||
           service == QLatin1String("NFeRecepcaoEvento4") || service == QLatin1String("NFeInutilizacao4") ||
           service == QLatin1String("CadConsultaCadastro4") || service == QLatin1String("CscNFCe") ||
           service == QLatin1String("NFeDistribuicaoDFe");
}

QString SefazAuthority::answer(const QString &service, const xmlNode *message, const QByteArray &raw,
                               bool schemaValid, const QString &schemaMessage)
{
    if (service == QLatin1String("NFeAutorizacao4"))
        return batchAnswer(message, raw, schemaValid);
    if (service == QLatin1String("NFeRetAutorizacao4"))
        return receiptAnswer(message);
    if (service == QLatin1String("NFeDistribuicaoDFe"))
        return distributionAnswer(message);
    if (service == QLatin1String("CscNFCe"))
        return cscAnswer(message);
    if (service == QLatin1String("CadConsultaCadastro4"))
        return registryAnswer(message);
    if (service == QLatin1String("NFeInutilizacao4"))
        return voidingAnswer(message);
    if (service == QLatin1String("NFeRecepcaoEvento4"))
        return eventAnswer(message, schemaValid, schemaMessage);
    return situationAnswer(message, attribute(message, "versao"));
}

SefazAuthority::Protocol SefazAuthority::process(const QString &key, const QString &digest)
{
    Protocol p;
    p.key = key;
    p.dhRecbto = now();
    const auto known = m_authorised.find(key);
    if (known != m_authorised.end()) {
        p.cStat = 539;
    } else {
        const auto s = script.keyStatus.find(key);
        p.cStat = s == script.keyStatus.end() ? 100 : s->second;
    }
    QString inner = element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                    element(QStringLiteral("verAplic"), kVerAplic) + element(QStringLiteral("chNFe"), key) +
                    element(QStringLiteral("dhRecbto"), p.dhRecbto);
    const bool authorised =
        p.cStat == 100 || p.cStat == 110 || p.cStat == 301 || p.cStat == 302 || p.cStat == 303;
    if (authorised) {
        p.nProt = QString::number(m_nextProtocol++);
        p.digVal = script.wrongDigest ? QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=") : digest;
        inner += element(QStringLiteral("nProt"), p.nProt) + element(QStringLiteral("digVal"), p.digVal);
    } else if (!digest.isEmpty()) {
        inner += element(QStringLiteral("digVal"), digest);
    }
    inner += element(QStringLiteral("cStat"), QString::number(p.cStat)) +
             element(QStringLiteral("xMotivo"), motivo(p.cStat));
    const QString id =
        p.nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID") + p.nProt + QLatin1Char('"');
    p.xml = QStringLiteral("<protNFe versao=\"4.00\"><infProt") + id + QLatin1Char('>') + inner +
            QStringLiteral("</infProt></protNFe>");
    if (authorised)
        m_authorised[key] = p;
    return p;
}

QString SefazAuthority::batchAnswer(const xmlNode *message, const QByteArray &raw, bool schemaValid)
{
    for (const auto &[key, bytes] : rawDocuments(raw))
        receivedNFe[key] = bytes;
    const QString head = QStringLiteral("<retEnviNFe xmlns=\"") + kNfe +
                         QStringLiteral("\" versao=\"4.00\">") +
                         element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                         element(QStringLiteral("verAplic"), kVerAplic);
    const auto refuse = [&](int cStat, const QString &why) {
        return head + element(QStringLiteral("cStat"), QString::number(cStat)) +
               element(QStringLiteral("xMotivo"), why) +
               element(QStringLiteral("cUF"), QStringLiteral("35")) +
               element(QStringLiteral("dhRecbto"), now()) + QStringLiteral("</retEnviNFe>");
    };
    if (!schemaValid)
        return refuse(225, QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe"));
    if (script.batchCStat != 0)
        return refuse(script.batchCStat, script.batchMotivo);
    std::vector<Protocol> protocols;
    for (const xmlNode *n = message->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, BAD_CAST "NFe") != 0)
            continue;
        const QString key = attribute(child(n, "infNFe"), "Id").mid(3);
        const QString digest =
            text(child(child(child(child(n, "Signature"), "SignedInfo"), "Reference"), "DigestValue"));
        protocols.push_back(process(key, digest));
    }
    const bool sync = text(child(message, "indSinc")) == QLatin1String("1");
    if (sync && !script.syncWithReceipt && protocols.size() == 1) {
        return head + element(QStringLiteral("cStat"), QStringLiteral("104")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Lote processado")) +
               element(QStringLiteral("cUF"), QStringLiteral("35")) +
               element(QStringLiteral("dhRecbto"), now()) + protocols.front().xml +
               QStringLiteral("</retEnviNFe>");
    }
    const QString receipt = QString::number(m_nextReceipt++);
    m_batches[receipt] = Batch{protocols, script.processingRounds};
    return head + element(QStringLiteral("cStat"), QStringLiteral("103")) +
           element(QStringLiteral("xMotivo"), QStringLiteral("Lote recebido com sucesso")) +
           element(QStringLiteral("cUF"), QStringLiteral("35")) + element(QStringLiteral("dhRecbto"), now()) +
           QStringLiteral("<infRec>") + element(QStringLiteral("nRec"), receipt) +
           element(QStringLiteral("tMed"), QStringLiteral("1")) + QStringLiteral("</infRec></retEnviNFe>");
}

QString SefazAuthority::receiptAnswer(const xmlNode *message)
{
    const QString receipt = text(child(message, "nRec"));
    QString xml = QStringLiteral("<retConsReciNFe xmlns=\"") + kNfe + QStringLiteral("\" versao=\"4.00\">") +
                  element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                  element(QStringLiteral("verAplic"), kVerAplic) + element(QStringLiteral("nRec"), receipt);
    const auto batch = m_batches.find(receipt);
    if (batch == m_batches.end())
        return xml + element(QStringLiteral("cStat"), QStringLiteral("106")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Lote não localizado")) +
               element(QStringLiteral("cUF"), QStringLiteral("35")) +
               element(QStringLiteral("dhRecbto"), now()) + QStringLiteral("</retConsReciNFe>");
    if (batch->second.roundsLeft > 0) {
        --batch->second.roundsLeft;
        return xml + element(QStringLiteral("cStat"), QStringLiteral("105")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Lote em processamento")) +
               element(QStringLiteral("cUF"), QStringLiteral("35")) +
               element(QStringLiteral("dhRecbto"), now()) + QStringLiteral("</retConsReciNFe>");
    }
    xml += element(QStringLiteral("cStat"), QStringLiteral("104")) +
           element(QStringLiteral("xMotivo"), QStringLiteral("Lote processado")) +
           element(QStringLiteral("cUF"), QStringLiteral("35")) + element(QStringLiteral("dhRecbto"), now());
    for (const Protocol &p : batch->second.protocols)
        xml += p.xml;
    return xml + QStringLiteral("</retConsReciNFe>");
}

QString SefazAuthority::situationAnswer(const xmlNode *message, const QString &versao)
{
    const QString key = text(child(message, "chNFe"));
    QString xml = QStringLiteral("<retConsSitNFe xmlns=\"") + kNfe + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") + element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                  element(QStringLiteral("verAplic"), kVerAplic);
    const auto known = m_authorised.find(key);
    if (known == m_authorised.end())
        return xml + element(QStringLiteral("cStat"), QStringLiteral("217")) +
               element(QStringLiteral("xMotivo"),
                       QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")) +
               element(QStringLiteral("cUF"), key.left(2)) + element(QStringLiteral("dhRecbto"), now()) +
               element(QStringLiteral("chNFe"), key) + QStringLiteral("</retConsSitNFe>");
    const std::vector<QString> &registered = events[key];
    bool cancelled = false;
    for (const QString &e : registered)
        cancelled = cancelled || e.contains(QLatin1String("<tpEvento>110111</tpEvento>"));
    const int cStat = cancelled ? 101 : known->second.cStat;
    xml += element(QStringLiteral("cStat"), QString::number(cStat)) +
           element(QStringLiteral("xMotivo"), cancelled ? QStringLiteral("Cancelamento de NF-e homologado")
                                                        : motivo(known->second.cStat)) +
           element(QStringLiteral("cUF"), key.left(2)) + element(QStringLiteral("dhRecbto"), now()) +
           element(QStringLiteral("chNFe"), key) + known->second.xml;
    for (const QString &e : registered)
        xml += e;
    return xml + QStringLiteral("</retConsSitNFe>");
}

} // namespace tavil::test
