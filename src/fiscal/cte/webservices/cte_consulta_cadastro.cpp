#include "fiscal/cte/webservices/cte_consulta_cadastro.h"

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/enums/state_codes.h"

namespace tavil::fiscal::cte {

namespace {

const QString kWsdlNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");

} // namespace

TCTeConsultaCadastro::TCTeConsultaCadastro(TFscCTe &owner) : TCTeWebService(owner)
{
    TCTeConsultaCadastro::Clear();
}

void TCTeConsultaCadastro::Clear()
{
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeCadastro;
    m_layout = TLayOutCTe::LayCTeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    LimpaDadosCadastro(m_conf.UFCodigo());
}

void TCTeConsultaCadastro::DefinirURL()
{
    DefinirCabecalho();
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = NumeroDaVersaoCTe(m_confCTe.GeralCTe.VersaoDF);
    if (UF.isEmpty())
        UF = m_conf.WebServices.UF;
    m_cte.TFscDFe::LerServicoDeParams(m_cte.GetNomeModeloDFe(), UF.toUpper(),
                                      m_conf.Dados.WebServices.Ambiente, NomeDoServicoCTe(m_layout), versao,
                                      URL, Servico, SoapAction);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TCTeConsultaCadastro::DefinirServicoEAction()
{
    if (m_confCTe.GeralCTe.VersaoDF < TVersaoCTe::ve300) {
        Servico = kWsdlNFe + QStringLiteral("CadConsultaCadastro2");
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = kWsdlNFe + QStringLiteral("CadConsultaCadastro4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/consultaCadastro");
}

void TCTeConsultaCadastro::DefinirDadosMsg()
{
    DadosMsg = XmlConsultaCadastro(VersaoServico);
    if (m_confCTe.GeralCTe.VersaoDF >= TVersaoCTe::ve300 &&
        UF.compare(QLatin1String("MT"), Qt::CaseInsensitive) == 0)
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

void TCTeConsultaCadastro::MontarEnvelopeSoap()
{
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                  "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                  "<nfeDadosMsg xmlns=\"") +
                   Servico + QStringLiteral("\">") + DadosMsg +
                   QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

bool TCTeConsultaCadastro::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("consultaCadastro2Result"), QStringLiteral("nfeResultMsg"),
                              QStringLiteral("consultaCadastro4Result")});
    VerificarRetornoVazio();
    const bool encontrados = LeRetornoCadastro(RetWS);
    Msg = xMotivo;
    return encontrados;
}

QString TCTeConsultaCadastro::MontarMsgLog()
{
    return MsgLogCadastro();
}

} // namespace tavil::fiscal::cte
