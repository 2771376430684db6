/*
 * Builds the SOAP text that answers a CT-e status query by joining strings, without building an
 * XML tree. Version, key and environment are read from the request and echoed back, while codes
 * and protocols come from the situation record, where a null pointer means an unknown key. The
 * answer grows in a fixed order: root fields, protocol group, cancellation group, registered
 * events, then the envelope around them. The code keeps no state between calls.
 */
#include "standins/sefaz_cte_consulta.h"

#include "standins/sefaz_xml.h"

namespace tavil::test::sefaz {

namespace {

const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Root codes whose answer carries the protocol group. The cancellation and event groups do not
// look at this list; they follow the record's own fields.
bool comProtocolo(int cStat)
{
    return cStat == 100 || cStat == 101 || cStat == 104 || cStat == 110 || cStat == 129 || cStat == 301;
}

} // namespace

QString cteConsultaAnswer(const QString &service, const xmlNode *cons, const CteSituacao *s)
{
    const QString versao =
        attribute(cons, "versao").isEmpty() ? QStringLiteral("4.00") : attribute(cons, "versao");
    const QString chave = text(child(cons, "chCTe"));
    const QString tpAmb =
        text(child(cons, "tpAmb")).isEmpty() ? QStringLiteral("2") : text(child(cons, "tpAmb"));
    // Without a record the code becomes 217, and the later blocks test s again before they read
    // it.
    const int cStat = s ? s->cStat : 217;
    QString motivo = s ? s->xMotivo : QString();
    // The record's own text wins. The fallbacks name three codes, and the rest get the bare word.
    if (motivo.isEmpty()) {
        motivo = cStat == 100   ? QStringLiteral("Autorizado o uso do CT-e")
                 : cStat == 101 ? QStringLiteral("Cancelamento de CT-e homologado")
                 : cStat == 217 ? QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ")
                                : QStringLiteral("Rejeição");
    }
    const QString verAplic = QStringLiteral("STANDIN_") + versao;
    QString xml = QStringLiteral("<retConsSitCTe xmlns=\"") + kCte + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") + element(QStringLiteral("tpAmb"), tpAmb) +
                  element(QStringLiteral("verAplic"), verAplic) +
                  element(QStringLiteral("cStat"), QString::number(cStat)) +
                  element(QStringLiteral("xMotivo"), motivo) + element(QStringLiteral("cUF"), chave.left(2));
    // The root code and protocolo_cStat are separate: a cancelled key can answer 101 at the root
    // while its protocol still says 100. Two protCTe elements are nested, so a reader goes down
    // two levels to reach infProt.
    if (s && comProtocolo(cStat)) {
        xml += QStringLiteral("<protCTe versao=\"") + versao + QStringLiteral("\"><protCTe versao=\"") +
               versao + QStringLiteral("\"><infProt Id=\"CTe") + s->nProt + QStringLiteral("\">") +
               element(QStringLiteral("tpAmb"), tpAmb) + element(QStringLiteral("verAplic"), verAplic) +
               element(QStringLiteral("chCTe"), chave) + element(QStringLiteral("dhRecbto"), now()) +
               element(QStringLiteral("nProt"), s->nProt) + element(QStringLiteral("digVal"), s->digVal) +
               element(QStringLiteral("cStat"), QString::number(s->protocolo_cStat)) +
               element(QStringLiteral("xMotivo"), s->protocolo_cStat == 100
                                                      ? QStringLiteral("Autorizado o uso do CT-e")
                                                      : QStringLiteral("Cancelamento de CT-e homologado")) +
               QStringLiteral("</infProt></protCTe></protCTe>");
    }
    // Driven by the cancellation protocol alone and fixed at 101, whatever the root code says.
    if (s && !s->nProtCancelamento.isEmpty()) {
        xml += QStringLiteral("<retCancCTe versao=\"") + versao + QStringLiteral("\"><infCanc Id=\"ID") +
               s->nProtCancelamento + QStringLiteral("\">") + element(QStringLiteral("tpAmb"), tpAmb) +
               element(QStringLiteral("verAplic"), verAplic) +
               element(QStringLiteral("cStat"), QStringLiteral("101")) +
               element(QStringLiteral("xMotivo"), QStringLiteral("Cancelamento de CT-e homologado")) +
               element(QStringLiteral("cUF"), chave.left(2)) + element(QStringLiteral("chCTe"), chave) +
               element(QStringLiteral("dhRecbto"), now()) +
               element(QStringLiteral("nProt"), s->nProtCancelamento) +
               QStringLiteral("</infCanc></retCancCTe>");
    }
    if (s) {
        // The event text goes in as raw markup, so it must be a well-formed fragment without an
        // XML declaration.
        for (const QString &evento : s->procEventoCTe)
            xml += QStringLiteral("<procEventoCTe versao=\"") + versao + QStringLiteral("\">") + evento +
                   QStringLiteral("</procEventoCTe>");
    }
    xml += QStringLiteral("</retConsSitCTe>");
    // The service name ends the result's namespace, so the caller's spelling of it reaches the
    // client unchanged.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                          "<cteConsultaCTResult xmlns=\"") +
           kCte + QStringLiteral("/wsdl/") + service + QStringLiteral("\">") + xml +
           QStringLiteral("</cteConsultaCTResult></soap:Body></soap:Envelope>");
}

} // namespace tavil::test::sefaz
