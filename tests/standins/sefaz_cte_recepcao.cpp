/*
 * Answers CT-e reception, number voiding and document distribution with SOAP texts. The reception
 * class routes a message by service name to a synchronous answer, a batch that hands out a
 * receipt, or a receipt query that later returns the batch's protocols. Its script, received
 * documents, batches, query counts and number counters live in the object, so a receipt is known
 * only to the object that issued it. The voiding and distribution functions are free of that state
 * and write what their arguments say. The answers share one envelope builder.
 */
#include "standins/sefaz_cte_recepcao.h"

#include "standins/sefaz_xml.h"

namespace tavil::test::sefaz {

namespace {

const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Depth-first search in document order over n, its later siblings and their descendants, comparing
// local names without regard to namespace. Callers pass doc->children, which keeps the search
// inside one document; passing the document element itself would run on into the next CTe of a
// batch.
const xmlNode *deep(const xmlNode *n, const char *localName)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST localName) == 0)
            return n;
        if (const xmlNode *found = deep(n->children, localName))
            return found;
    }
    return nullptr;
}

// Codes without a text of their own get the bare word. Voiding supplies the text of 102 itself
// before it falls back here.
QString motivo(int cStat)
{
    switch (cStat) {
    case 100:
        return QStringLiteral("Autorizado o uso do CT-e");
    case 103:
        return QStringLiteral("Lote recebido com sucesso");
    case 104:
        return QStringLiteral("Lote processado");
    case 105:
        return QStringLiteral("Lote em processamento");
    case 204:
        return QStringLiteral("Rejeição: Duplicidade de CT-e");
    case 215:
        return QStringLiteral("Rejeição: Falha no schema XML");
    case 248:
        return QStringLiteral("Rejeição: Recibo não encontrado");
    default:
        return QStringLiteral("Rejeição");
    }
}

// The same resultado opens and closes the result element, so the two tags cannot differ. xml is
// inserted as it is and must be complete markup.
QString envelope(const QString &resultado, const QString &service, const QString &xml)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") +
           resultado + QStringLiteral(" xmlns=\"") + kCte + QStringLiteral("/wsdl/") + service +
           QStringLiteral("\">") + xml + QStringLiteral("</") + resultado +
           QStringLiteral("></soap:Body></soap:Envelope>");
}

} // namespace

bool CteRecepcao::handles(const QString &s)
{
    // The comparison is case-sensitive and the names mix CTe and Cte, so a new entry needs the
    // exact spelling of its service.
    static const QStringList servicos = {
        QStringLiteral("CTeRecepcaoSincV4"), QStringLiteral("CteRecepcaoSinc"),
        QStringLiteral("CTeRecepcaoOSV4"),   QStringLiteral("CteRecepcaoOS"),
        QStringLiteral("CTeRecepcaoGTVeV4"), QStringLiteral("CTeRecepcaoGTVe"),
        QStringLiteral("CteRecepcao"),       QStringLiteral("CteRetRecepcao")};
    return servicos.contains(s);
}

// doc must not be null, because its children are read directly: reception tests it first, and
// batch passes elements it has just matched.
CteRecebido CteRecepcao::recebe(const xmlNode *doc)
{
    CteRecebido d;
    const xmlNode *inf = child(doc, "infCte");
    // The Id is the three letters CTe followed by the key, so dropping three characters leaves the
    // key.
    d.chave = attribute(inf, "Id").mid(3);
    // The digest sits deep inside the signature, hence the search through descendants. The first
    // one in document order is taken.
    d.digVal = text(deep(doc->children, "DigestValue"));
    d.tpAmb = text(deep(doc->children, "tpAmb"));
    // Recorded before the schema verdict is applied, so recebidos() also lists documents that end
    // up refused with 215.
    m_recebidos.push_back(d);
    return d;
}

QString CteRecepcao::protocolo(const QString &versao, const CteRecebido &d, int cStat)
{
    // Five padded digits after a fixed ten: the first number is 135240000000001. Synchronous
    // answers and receipt queries share the counter, so a number is not handed out twice by one
    // object.
    const QString nProt =
        QStringLiteral("1352400000") + QString::number(++m_nProt).rightJustified(5, QLatin1Char('0'));
    QString xml = QStringLiteral("<protCTe versao=\"") + versao + QStringLiteral("\"><infProt Id=\"CTe") +
                  nProt + QStringLiteral("\">") + element(QStringLiteral("tpAmb"), d.tpAmb) +
                  element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_") + versao) +
                  element(QStringLiteral("chCTe"), d.chave) + element(QStringLiteral("dhRecbto"), now());
    // A rejected document still uses up a number for the group's Id, but has no nProt element.
    if (cStat == 100)
        xml += element(QStringLiteral("nProt"), nProt);
    // A scripted digest replaces the received one, which lets a test answer with a digest that
    // does not match the document sent.
    xml += element(QStringLiteral("digVal"), m_script.digVal.isEmpty() ? d.digVal : m_script.digVal) +
           element(QStringLiteral("cStat"), QString::number(cStat)) +
           element(QStringLiteral("xMotivo"), motivo(cStat)) + QStringLiteral("</infProt></protCTe>");
    return xml;
}

QString CteRecepcao::reception(const QString &service, const xmlNode *doc, bool schemaChecked,
                               bool schemaValid)
{
    // This must stay case-sensitive: CTeRecepcaoSincV4 contains "oS", and a loose match would
    // answer it as the OS model.
    const bool os = service.contains(QLatin1String("OS"));
    const bool gtve = service.contains(QLatin1String("GTVe"));
    const QString raiz = os     ? QStringLiteral("retCTeOS")
                         : gtve ? QStringLiteral("retGTVe")
                                : QStringLiteral("retCTe");
    const QString resultado = os     ? QStringLiteral("cteRecepcaoOSResult")
                              : gtve ? QStringLiteral("cteRecepcaoGTVeResult")
                                     : QStringLiteral("cteRecepcaoResult");
    const QString versao =
        service.endsWith(QLatin1String("V4")) ? QStringLiteral("4.00") : QStringLiteral("3.00");
    const CteRecebido d = doc ? recebe(doc) : CteRecebido{};
    // A refusal code takes the place of the document's code and drops the protocol, so the client
    // sees it at the root alone.
    int cStat = m_script.recusa > 0 ? m_script.recusa : m_script.cStat;
    bool comProtocolo = m_script.recusa == 0;
    // A missing message or a failed schema overrides the script. When the schema was not checked,
    // schemaValid is ignored.
    if (!doc || (schemaChecked && !schemaValid)) {
        cStat = 215;
        comProtocolo = false;
    }
    // The state is the first two digits of the key, with 35 when there is no key to take it from.
    const QString cUF = d.chave.left(2).isEmpty() ? QStringLiteral("35") : d.chave.left(2);
    QString xml = QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"") + kCte +
                  QStringLiteral("\" versao=\"") + versao + QStringLiteral("\">") +
                  element(QStringLiteral("tpAmb"), d.tpAmb.isEmpty() ? QStringLiteral("2") : d.tpAmb) +
                  element(QStringLiteral("cUF"), cUF) +
                  element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_") + versao) +
                  element(QStringLiteral("cStat"), QString::number(cStat)) +
                  element(QStringLiteral("xMotivo"), motivo(cStat));
    // Root and protocol carry the same code here, unlike a receipt query, where the root says 104
    // and each protocol has its own.
    if (comProtocolo)
        xml += protocolo(versao, d, cStat);
    xml += QStringLiteral("</") + raiz + QLatin1Char('>');
    return envelope(resultado, service, xml);
}

// enviCTe must not be null. The schema flags do not reach this path, so the batch is accepted with
// 103 and its documents are judged at the receipt query.
QString CteRecepcao::batch(const xmlNode *enviCTe)
{
    // Seven padded digits after a fixed eight: the first receipt is 351000000000001.
    const QString nRec =
        QStringLiteral("35100000") + QString::number(++m_nRec).rightJustified(7, QLatin1Char('0'));
    // Indexing creates the batch at once, so even a message without CTe elements leaves a receipt
    // that can be queried. The reference stays valid while the loop fills it, as nothing else
    // changes the map.
    std::vector<CteRecebido> &lote = m_lotes[nRec];
    QString tpAmb = QStringLiteral("2");
    for (const xmlNode *n = enviCTe->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "CTe") == 0) {
            lote.push_back(recebe(n));
            // The last document's environment is the one answered; the default 2 stays when there
            // are no documents.
            tpAmb = lote.back().tpAmb;
        }
    }
    const QString xml =
        QStringLiteral("<retEnviCte xmlns=\"") + kCte + QStringLiteral("\" versao=\"3.00\">") +
        element(QStringLiteral("tpAmb"), tpAmb) + element(QStringLiteral("cUF"), QStringLiteral("35")) +
        element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_3.00")) +
        element(QStringLiteral("cStat"), QStringLiteral("103")) +
        element(QStringLiteral("xMotivo"), motivo(103)) + QStringLiteral("<infRec>") +
        element(QStringLiteral("nRec"), nRec) + element(QStringLiteral("dhRecbto"), now()) +
        element(QStringLiteral("tMed"), QStringLiteral("1")) + QStringLiteral("</infRec></retEnviCte>");
    return envelope(QStringLiteral("cteRecepcaoLoteResult"), QStringLiteral("CteRecepcao"), xml);
}

QString CteRecepcao::receipt(const xmlNode *consReci)
{
    const QString nRec = text(child(consReci, "nRec"));
    const QString tpAmb = text(child(consReci, "tpAmb"));
    const auto lote = m_lotes.find(nRec);
    int cStat = 248;
    // The count is compared before it is raised. With emProcessamento 2 the first and second
    // queries see 0 and 1 and answer 105, and the third sees 2 and answers 104. Counts are kept
    // per receipt, and an unknown receipt answers 248 without starting one.
    if (lote != m_lotes.end())
        cStat = m_consultas[nRec]++ < m_script.emProcessamento ? 105 : 104;
    QString xml = QStringLiteral("<retConsReciCTe xmlns=\"") + kCte + QStringLiteral("\" versao=\"3.00\">") +
                  element(QStringLiteral("tpAmb"), tpAmb) +
                  element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_3.00")) +
                  element(QStringLiteral("nRec"), nRec) +
                  element(QStringLiteral("cStat"), QString::number(cStat)) +
                  element(QStringLiteral("xMotivo"), motivo(cStat)) +
                  element(QStringLiteral("cUF"), QStringLiteral("35"));
    // The protocols are written at query time, so the script in force now decides the codes, and
    // another query of the same receipt numbers them afresh.
    if (cStat == 104) {
        for (const CteRecebido &d : lote->second) {
            // A code set for the key wins over the general one, so one batch can mix authorised
            // and rejected documents.
            const auto c = m_script.cStatPorChave.find(d.chave);
            xml += protocolo(QStringLiteral("3.00"), d,
                             c == m_script.cStatPorChave.end() ? m_script.cStat : c->second);
        }
    }
    xml += QStringLiteral("</retConsReciCTe>");
    return envelope(QStringLiteral("cteRetRecepcaoResult"), QStringLiteral("CteRetRecepcao"), xml);
}

// Two exact names select the batch and the receipt query; the remaining names are treated as
// synchronous, so callers should ask handles() first.
QString CteRecepcao::answer(const QString &service, const xmlNode *message, bool schemaChecked,
                            bool schemaValid)
{
    if (service == QLatin1String("CteRecepcao"))
        return batch(message);
    if (service == QLatin1String("CteRetRecepcao"))
        return receipt(message);
    return reception(service, message, schemaChecked, schemaValid);
}

QString cteVoidingAnswer(const xmlNode *inut, int cStat, const QString &xMotivo)
{
    const xmlNode *inf = child(inut, "infInut");
    const QString versao = attribute(inut, "versao");
    // The request's Id loses its first two characters, the ID prefix, which is written again in
    // front of the rest.
    QString xml =
        QStringLiteral("<retInutCTe xmlns=\"") + kCte + QStringLiteral("\" versao=\"") + versao +
        QStringLiteral("\"><infInut Id=\"ID") + attribute(inf, "Id").mid(2) + QStringLiteral("\">") +
        element(QStringLiteral("tpAmb"), text(child(inf, "tpAmb"))) +
        element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_") + versao) +
        element(QStringLiteral("cStat"), QString::number(cStat)) +
        element(QStringLiteral("xMotivo"),
                xMotivo.isEmpty()
                    ? (cStat == 102 ? QStringLiteral("Inutilização de número homologado") : motivo(cStat))
                    : xMotivo) +
        element(QStringLiteral("cUF"), text(child(inf, "cUF")));
    // The range is copied from the request in the order of this list, and the protocol is a
    // constant, the same for each voiding.
    if (cStat == 102) {
        for (const char *nome : {"ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin"})
            xml += element(QString::fromLatin1(nome), text(child(inf, nome)));
        xml += element(QStringLiteral("dhRecbto"), now()) +
               element(QStringLiteral("nProt"), QStringLiteral("135240000099999"));
    }
    xml += QStringLiteral("</infInut></retInutCTe>");
    return envelope(QStringLiteral("cteInutilizacaoCTResult"), QStringLiteral("CteInutilizacao"), xml);
}

QString cteDistributionAnswer(int cStat, const QString &xMotivo,
                              const std::vector<std::pair<QString, QByteArray>> &documents,
                              const QString &ultNSU, const QString &maxNSU)
{
    QString xml = QStringLiteral("<retDistDFeInt xmlns=\"") + kCte + QStringLiteral("\" versao=\"1.00\">") +
                  element(QStringLiteral("tpAmb"), QStringLiteral("2")) +
                  element(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.00")) +
                  element(QStringLiteral("cStat"), QString::number(cStat)) +
                  element(QStringLiteral("xMotivo"), xMotivo) + element(QStringLiteral("dhResp"), now()) +
                  element(QStringLiteral("ultNSU"), ultNSU) + element(QStringLiteral("maxNSU"), maxNSU);
    if (cStat == 138) {
        xml += QStringLiteral("<loteDistDFeInt>");
        // Numbers are counted back from ultNSU so that the last document carries it: with ultNSU
        // 10 and three documents, nsu starts at 7 and the documents get 8, 9 and 10, each padded
        // to fifteen digits.
        int nsu = ultNSU.toInt() - int(documents.size());
        for (const auto &[schema, document] : documents)
            xml += QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">")
                       .arg(++nsu, 15, 10, QLatin1Char('0'))
                       .arg(schema) +
                   QString::fromLatin1(gzipBytes(document).toBase64()) + QStringLiteral("</docZip>");
        xml += QStringLiteral("</loteDistDFeInt>");
    }
    xml += QStringLiteral("</retDistDFeInt>");
    return envelope(QStringLiteral("cteDistDFeInteresseResult"), QStringLiteral("CTeDistribuicaoDFe"), xml);
}

} // namespace tavil::test::sefaz
