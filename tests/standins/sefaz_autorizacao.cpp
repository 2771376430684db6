#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_regras_documento.h"
#include "standins/sefaz_regras_valores.h"
#include "standins/sefaz_xml.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/tree.h>

#include "platform/xml/signature_verifier.h"
#include "platform/xml/xml_fragmento.h"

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
        return QStringLiteral("Rejeição: Duplicidade de NF-e");
    case 150:
        return QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo");
    case 297:
        return QStringLiteral("Rejeição: Assinatura difere do calculado");
    case 301:
        return QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente");
    case 557:
        return QStringLiteral("Rejeição: A Justificativa de entrada em contingência deve ser informada");
    case 397:
        return QStringLiteral("Rejeição: Parâmetro do QR-Code divergente da Nota Fiscal");
    case 464:
        return QStringLiteral("Rejeição: Código de Hash no QR-Code difere do calculado");
    case 539:
        return QStringLiteral("Rejeição: Duplicidade de NF-e, com diferenca na Chave de Acesso");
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

// The digits of a key that name its number: issuer's CNPJ, model, series and number.
QString numberOf(const QString &key)
{
    return key.mid(6, 28);
}

} // namespace

int SefazAuthority::duplicate(const QString &key, QString &why) const
{
    const auto known = m_authorised.find(key);
    if (known != m_authorised.end()) {
        why = QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:%1][dhAut:%2]")
                  .arg(known->second.nProt, known->second.dhRecbto);
        return 204;
    }
    const auto number = m_numbers.find(numberOf(key));
    if (number == m_numbers.end())
        return 0;
    const Protocol &other = m_authorised.at(number->second);
    why =
        QStringLiteral("Rejeição: Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:%1][nProt:%2]"
                       "[dhAut:%3]")
            .arg(other.key, other.nProt, other.dhRecbto);
    return 539;
}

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

int SefazAuthority::nfceStatus(const xmlNode *nfe, const QString &digest) const
{
    const xmlNode *ide = child(child(nfe, "infNFe"), "ide");
    if (text(child(ide, "mod")) != QLatin1String("65"))
        return 0;
    const bool offline = text(child(ide, "tpEmis")) == QLatin1String("9");
    // (the entry time without its justification, or the other way round, fails the schema first)
    if (offline && text(child(ide, "xJust")).isEmpty())
        return 557;
    if (script.nfceCsc.isEmpty())
        return 0;
    QString qr = text(child(child(nfe, "infNFeSupl"), "qrCode")).trimmed();
    qr = qr.mid(qr.indexOf(QLatin1String("p=")) + 2);
    const qsizetype last = qr.lastIndexOf(QLatin1Char('|'));
    const QString data = qr.left(last);
    const QString hash = qr.mid(last + 1);
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((data + script.nfceCsc).toLatin1(), QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
    if (hash.compare(expected, Qt::CaseInsensitive) != 0)
        return 464;
    const QStringList fields = data.split(QLatin1Char('|'));
    if (offline &&
        (fields.size() != 7 || QString::fromUtf8(QByteArray::fromHex(fields.at(5).toLatin1())) != digest))
        return 397;
    return 0;
}

QString SefazAuthority::signatureProblem(const xmlNode *nfe) const
{
    QString why;
    if (!platform::VerificaAssinaturaXml(platform::XmlDoElemento(const_cast<xmlNode *>(nfe)),
                                         QStringLiteral("infNFe"), why))
        return why.isEmpty() ? QStringLiteral("assinatura inválida") : why;
    QByteArray carried =
        text(child(child(child(child(nfe, "Signature"), "KeyInfo"), "X509Data"), "X509Certificate"))
            .toLatin1();
    carried.replace('\n', "").replace('\r', "").replace(' ', "");
    if (!peerCertificate.isEmpty() && carried != peerCertificate)
        return QStringLiteral("assinado com outro certificado");
    return {};
}

SefazAuthority::Protocol SefazAuthority::process(const QString &key, const QString &digest, int refusal,
                                                 const QString &why)
{
    Protocol p;
    p.key = key;
    p.dhRecbto = now();
    if (refusal != 0) {
        p.cStat = refusal;
    } else {
        const auto s = script.keyStatus.find(key);
        p.cStat = s == script.keyStatus.end() ? 100 : s->second;
    }
    QString inner = element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                    element(QStringLiteral("verAplic"), kVerAplic) + element(QStringLiteral("chNFe"), key) +
                    element(QStringLiteral("dhRecbto"), p.dhRecbto);
    const bool authorised = p.cStat == 100 || p.cStat == 150 || p.cStat == 110 || p.cStat == 301 ||
                            p.cStat == 302 || p.cStat == 303;
    if (authorised) {
        p.nProt = QString::number(m_nextProtocol++);
        p.digVal = script.wrongDigest ? QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=") : digest;
        inner += element(QStringLiteral("nProt"), p.nProt) + element(QStringLiteral("digVal"), p.digVal);
    } else if (!digest.isEmpty()) {
        inner += element(QStringLiteral("digVal"), digest);
    }
    inner += element(QStringLiteral("cStat"), QString::number(p.cStat)) +
             element(QStringLiteral("xMotivo"), why.isEmpty() ? motivo(p.cStat) : why);
    const QString id =
        p.nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID") + p.nProt + QLatin1Char('"');
    p.xml = QStringLiteral("<protNFe versao=\"4.00\"><infProt") + id + QLatin1Char('>') + inner +
            QStringLiteral("</infProt></protNFe>");
    if (authorised) {
        m_authorised[key] = p;
        m_numbers[numberOf(key)] = key;
    }
    return p;
}

QString SefazAuthority::batchAnswer(const xmlNode *message, const QByteArray &raw, bool schemaValid)
{
    for (const auto &[key, bytes] : rawDocuments(raw)) {
        receivedNFe[key] = bytes;
        receptions.emplace_back(key, bytes);
    }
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
        // Every document's signature, of either model, over the document as received.
        int refusal = signatureProblem(n).isEmpty() ? nfceStatus(n, digest) : 297;
        // A number the authority holds already; then the arithmetic rules and the rules on what the document
        // declares, read from the document as received.
        QString why;
        if (refusal == 0)
            refusal = duplicate(key, why);
        if (refusal == 0) {
            SefazRecusa r = RegrasDeValoresNFe(n);
            if (r.cStat == 0)
                r = RegrasDoDocumentoNFe(n);
            refusal = r.cStat;
            why = r.xMotivo;
        }
        if (refusal == 0 && script.keyStatus.find(key) == script.keyStatus.end()) {
            const xmlNode *ide = child(child(n, "infNFe"), "ide");
            // The stand-in's clock writes local time with the authority's offset: compared the same way.
            const QDateTime emitted = QDateTime::fromString(text(child(ide, "dhEmi")).left(19),
                                                            QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            if (text(child(ide, "mod")) == QLatin1String("65") &&
                text(child(ide, "tpEmis")) == QLatin1String("9") && emitted.isValid() &&
                emitted.secsTo(QDateTime::currentDateTime()) > qint64(script.lateHours) * 3600)
                refusal = 150;
        }
        protocols.push_back(process(key, digest, refusal, why));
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

bool SefazAuthority::cancelledKey(const QString &key) const
{
    const auto registered = events.find(key);
    if (registered == events.end())
        return false;
    for (const QString &e : registered->second)
        if (e.contains(QLatin1String("<tpEvento>110111</tpEvento>")) ||
            e.contains(QLatin1String("<tpEvento>110112</tpEvento>")))
            return true;
    return false;
}

QString SefazAuthority::authoriseElsewhere(const QString &key, const QString &digest)
{
    return process(key, digest).xml;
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
    const bool cancelled = cancelledKey(key);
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
