/*
 * Asks an authoriser whether it is running and turns the answer into fields the caller can read.
 * DefinirDadosMsg fills a TConsStatServ from the configuration and stores its XML as the message;
 * TratarResposta hands the returned XML to a TRetConsStatServ and copies the parsed values into
 * the service object. The message needs VersaoServico, which the inherited DefinirURL sets, so the
 * address step has to run first. Clear restores the identity and configured defaults of the
 * service between calls.
 */
#include "fiscal/webservices/nfe_status_servico.h"

#include <cmath>
#include <memory>

#include <QDateTime>
#include <QTimeZone>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

// libxml2 allocates the buffer and the caller owns it, so the text is copied into a QString before
// xmlFree releases it.
QString textoDe(const xmlNode *n)
{
    xmlChar *c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return r;
}

// "yyyy-mm-ddThh:nn:ss" with or without offset, read as the wall-clock value written; 0 when empty or
// not a date-time.
platform::TDateTime lerDataHora(const QString &texto)
{
    // Cutting at 19 characters drops the offset: "2024-05-10T14:30:00-03:00" is read as 14:30:00,
    // with no conversion to local time. A date without a time fails the pattern and gives the zero
    // value.
    const QDateTime dt = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return dt.isValid() ? platform::TDateTime::fromDateTime(dt) : platform::TDateTime();
}

// A zero date becomes an empty text, so the log does not show a date that was never received.
QString formataDataHora(platform::TDateTime dt)
{
    return dt.isZero() ? QString() : dt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

TConsStatServ::TConsStatServ(const QString &versao, const QString &nameSpace, const QString &tagGrupoMsg,
                             bool gerarCUF)
    : m_versao(versao), m_nameSpace(nameSpace), m_tagGrupoMsg(tagGrupoMsg), m_gerarCUF(gerarCUF)
{
}

QString TConsStatServ::GerarXML() const
{
    const QString nome = QStringLiteral("consStatServ") + m_tagGrupoMsg;
    // m_nameSpace is inserted as it stands, so it must be the complete attribute (xmlns="...") and
    // not just the URI.
    QString xml = QLatin1Char('<') + nome + QLatin1Char(' ') + m_nameSpace + QStringLiteral(" versao=\"") +
                  m_versao + QStringLiteral("\">") + QStringLiteral("<tpAmb>") + TipoAmbienteToStr(tpAmb) +
                  QStringLiteral("</tpAmb>");
    if (m_gerarCUF)
        xml += QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
    xml += QStringLiteral("<xServ>STATUS</xServ></") + nome + QLatin1Char('>');
    return xml;
}

QString TConsStatServ::ObterNomeArquivo()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("-ped-sta.xml");
}

// Returns false for blank text or XML that yields no root. True means only that a tree was walked:
// elements that are absent leave their fields untouched, so a reused object would keep older
// values.
bool TRetConsStatServ::LerXml()
{
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    const platform::XmlDocPtr doc = platform::LeXmlDeFora(XmlRetorno.toUtf8());
    if (!doc)
        return false;
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    if (!raiz)
        return false;
    if (xmlChar *v = xmlGetProp(raiz, BAD_CAST "versao")) {
        versao = QString::fromUtf8(reinterpret_cast<const char *>(v));
        xmlFree(v);
    }
    // Only direct children of the root are read; the type test skips the whitespace nodes between
    // them.
    for (const xmlNode *n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(n->name));
        const QString valor = textoDe(n);
        // Any value other than "1", even an empty one, reads as homologation. The numeric fields
        // below become 0 when their text is not a number.
        if (nome == QLatin1String("tpAmb"))
            tpAmb =
                valor == QLatin1String("1") ? TfscTipoAmbiente::taProducao : TfscTipoAmbiente::taHomologacao;
        else if (nome == QLatin1String("verAplic"))
            verAplic = valor;
        else if (nome == QLatin1String("cStat"))
            cStat = valor.toInt();
        else if (nome == QLatin1String("xMotivo"))
            xMotivo = valor;
        else if (nome == QLatin1String("cUF"))
            cUF = valor.toInt();
        else if (nome == QLatin1String("dhRecbto"))
            dhRecbto = lerDataHora(valor);
        else if (nome == QLatin1String("tMed"))
            tMed = valor.toInt();
        else if (nome == QLatin1String("dhRetorno"))
            dhRetorno = lerDataHora(valor);
        else if (nome == QLatin1String("xObs"))
            xObs = valor;
    }
    return true;
}

TNFeStatusServico::TNFeStatusServico(TFscNFe &owner) : TNFeWebService(owner)
{
    // The qualified name states which version runs: during construction, virtual calls do not
    // reach a class derived further.
    TNFeStatusServico::Clear();
}

void TNFeStatusServico::Clear()
{
    // The base goes first because it resets Status to stIdle; the assignments after it give the
    // service its own status and layout.
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeStatusServico;
    Layout = TLayOut::LayNfeStatusServico;
    ArqEnv = QStringLiteral("ped-sta");
    ArqResp = QStringLiteral("sta");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    TMed = 0;
    dhRetorno = {};
    xObs.clear();
    tpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
}

void TNFeStatusServico::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const auto &geral = m_conf.Dados.Geral;
    // Below 4.00 the names are always overwritten, whatever the service table supplied. From 4.00
    // on, the table's values win and only empty ones are filled in.
    if (geral.VersaoDF < TfscVersaoDF::ve400) {
        if (m_conf.UFCodigo() == 29 && geral.ModeloDF == TfscModeloDF::moNFe &&
            geral.VersaoDF == TfscVersaoDF::ve310 && geral.FormaEmissao == TfscTipoEmissao::teNormal) {
            Servico = RaizWsdl() + QStringLiteral("NfeStatusServico");
            SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
        } else {
            Servico = RaizWsdl() + QStringLiteral("NfeStatusServico2");
            SoapAction = Servico;
        }
        return;
    }
    if (Servico.isEmpty())
        Servico = RaizWsdl() + QStringLiteral("NFeStatusServico4");
    // The fallback action is built on Servico, so Servico must be settled before this test.
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
}

void TNFeStatusServico::DefinirDadosMsg()
{
    // The empty group suffix gives the plain element name consStatServ, and the last argument
    // makes GerarXML write cUF.
    TConsStatServ cons(VersaoServico, QStringLiteral("xmlns=\"") + m_nfe.GetNameSpaceURI() + QLatin1Char('"'),
                       {}, true);
    cons.tpAmb = m_conf.Dados.WebServices.Ambiente;
    cons.cUF = m_conf.UFCodigo();
    DadosMsg = cons.GerarXML();
}

bool TNFeStatusServico::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("nfeStatusServicoNF2Result"),
                              QStringLiteral("NfeStatusServicoNFResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    TRetConsStatServ ret;
    ret.XmlRetorno = RetWS;
    // The result is not tested here: if nothing could be read, cStat stays 0 and the comparison
    // with 107 at the end reports failure.
    ret.LerXml();
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    const QString host = m_conf.WebServices.HostSVRS;
    // For an address on the configured SVRS host, a receipt time far from the local clock is moved
    // back one hour. Date differences are in days, hence the factor 24 * 60: an answer of 15:00 at
    // 14:00 local time differs by 60 minutes, exceeds 50 and is stored as 14:00. A difference of
    // 10 minutes changes nothing.
    if (!host.isEmpty() && URL.contains(host, Qt::CaseInsensitive) && !ret.dhRecbto.isZero()) {
        const platform::TDateTime agora = Agora();
        const double diferencaMinutos = std::abs(ret.dhRecbto - agora) * 24 * 60;
        // The zone comes from the state in the answer, not the configured one. An invalid zone
        // counts as having no daylight saving time, so the correction still applies.
        const QTimeZone zona(FusoHorarioUF(CodigoUFToUF(ret.cUF)).toUtf8());
        const bool horarioVerao = zona.isValid() && zona.isDaylightTime(agora.toDateTime());
        if (diferencaMinutos > 50 && !horarioVerao)
            dhRecbto = ret.dhRecbto - 1.0 / 24.0;
    }
    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    // TMed is scaled by 1000, so 3 becomes 3000. Clamping at zero comes first because a negative
    // number converted to unsigned would wrap to a huge wait.
    if (m_conf.WebServices.AjustaAguardaConsultaRet)
        m_conf.WebServices.AguardarConsultaRet = unsigned(std::max(0, TMed)) * 1000u;
    return cStat == 107;
}

QString TNFeStatusServico::MontarMsgLog()
{
    // The first arg call replaces %1 to %9 in one pass, leaving %10 as the lowest marker for the
    // second call.
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2\r\nVersão Aplicativo: %3 \r\nStatus Código: %4\r\n"
               "Status Descrição: %5\r\nUF: %6\r\nRecebimento: %7\r\nTempo Médio: %8\r\nRetorno: %9\r\n"
               "Observação: %10\r\n")
        .arg(versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoUFToUF(cUF),
             formataDataHora(dhRecbto), QString::number(TMed), formataDataHora(dhRetorno))
        .arg(xObs);
}

QString TNFeStatusServico::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace tavil::fiscal
