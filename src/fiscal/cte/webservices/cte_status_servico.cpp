/*
 * Asks the authority whether its CT-e services are running and keeps the answer in the object's
 * public fields. The service name, request and reader are all chosen by layout or configuration,
 * and the answer is turned into a true or false result, a message and a log text. The
 * configuration is shared state: environment and state code are read from it, and an answer may
 * write a new receipt waiting time back to it.
 */
#include "fiscal/cte/webservices/cte_status_servico.h"

#include <algorithm>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/nfe_status_servico.h"

namespace tavil::fiscal::cte {

namespace {

QString formataDataHora(platform::TDateTime dt)
{
    // A zero date gives empty text, so the log shows a blank for a time the answer left out.
    return dt.isZero() ? QString() : dt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

TCTeStatusServico::TCTeStatusServico(TFscCTe &owner) : TCTeWebService(owner)
{
    TCTeStatusServico::Clear();
}

void TCTeStatusServico::Clear()
{
    // The base runs first so that the values set below are the ones that stand. Environment and
    // state start from the configuration, not from the defaults in the class.
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeStatusServico;
    m_layout = TLayOutCTe::LayCTeStatusServico;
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

void TCTeStatusServico::DefinirURL()
{
    TCTeWebService::DefinirURL();
    DefinirCabecalho();
}

void TCTeStatusServico::DefinirServicoEAction()
{
    Servico =
        RaizWsdl() + (Layout4() ? QStringLiteral("CTeStatusServicoV4") : QStringLiteral("CteStatusServico"));
    SoapAction = Servico + QStringLiteral("/cteStatusServicoCT");
}

void TCTeStatusServico::DefinirDadosMsg()
{
    const bool v4 = Layout4();
    TConsStatServ cons(VersaoServico, QStringLiteral("xmlns=\"") + m_cte.GetNameSpaceURI() + QLatin1Char('"'),
                       v4 ? QStringLiteral("CTe") : QStringLiteral("Cte"), v4);
    cons.tpAmb = m_conf.Dados.WebServices.Ambiente;
    cons.cUF = m_conf.UFCodigo();
    DadosMsg = cons.GerarXML();
}

bool TCTeStatusServico::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteStatusServicoCTResult"));
    // The reader is built for the "CTe" spelling, so the older root name is changed to it before
    // reading.
    RetWS.replace(QStringLiteral("retConsStatServCte"), QStringLiteral("retConsStatServCTe"));
    TRetConsStatServ ret(QStringLiteral("CTe"));
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        throw EFscCTeException(QStringLiteral("Resposta do serviço de status ilegível:\r\n") + RetWS);
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    // TMed is in seconds and the wait in milliseconds: 2 becomes 2000. A negative value counts as
    // 0, since the unsigned conversion would make it huge. This happens whatever cStat says.
    if (m_conf.WebServices.AjustaAguardaConsultaRet)
        m_conf.WebServices.AguardarConsultaRet = unsigned(std::max(0, TMed)) * 1000u;
    return cStat == 107 || cStat == 113;
}

QString TCTeStatusServico::MontarMsgLog()
{
    // The multi-argument arg takes at most nine strings, so the tenth value needs its own call.
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2\r\nVersão Aplicativo: %3 \r\nStatus Código: %4\r\n"
               "Status Descrição: %5\r\nUF: %6\r\nRecebimento: %7\r\nTempo Médio: %8\r\nRetorno: %9\r\n"
               "Observação: %10\r\n")
        .arg(versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoUFToUF(cUF),
             formataDataHora(dhRecbto), QString::number(TMed), formataDataHora(dhRetorno))
        .arg(xObs);
}

QString TCTeStatusServico::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace tavil::fiscal::cte
