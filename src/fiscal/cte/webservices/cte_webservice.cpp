/*
 * Runs the SOAP calls of the CT-e services on top of TDFeWebService: the base class supplies
 * status, address, version and answer extraction, and a derived class overrides the steps that
 * differ. TWebServices builds one object per service over the same TFscCTe and drives the sending
 * and voiding calls through Executar, turning a false result into an exception with that service's
 * Msg. The fields a call needs are set before Executar. The component's status is shared state: it
 * is set when a service is prepared and goes back to idle when it ends.
 */
#include "fiscal/cte/webservices/cte_webservice.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_consulta.h"
#include "fiscal/cte/webservices/cte_consulta_cadastro.h"
#include "fiscal/cte/webservices/cte_distribuicao.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_inutilizacao.h"
#include "fiscal/cte/webservices/cte_recepcao.h"
#include "fiscal/cte/webservices/cte_status_servico.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/xml_documento.h"
#include "platform/xml/xml_fragmento.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

TCTeWebService::TCTeWebService(TFscCTe &owner)
    : TDFeWebService(owner), m_cte(owner), m_confCTe(owner.Configuracoes())
{
    HeaderElement = QStringLiteral("cteCabecMsg");
    BodyElement = QStringLiteral("cteDadosMsg");
    // Inside a constructor a virtual call does not reach a derived override, so a derived class
    // has to call its own Clear from its own constructor, as TCTeEnvioWebService does.
    TCTeWebService::Clear();
}

void TCTeWebService::Clear()
{
    TDFeWebService::Clear();
    m_status = TStatusFscCTe::stCTeIdle;
}

bool TCTeWebService::Layout4() const
{
    // Depends on the order of the TVersaoCTe values: ve300 itself gives false, and a value
    // declared after it gives true.
    return m_confCTe.GeralCTe.VersaoDF > TVersaoCTe::ve300;
}

void TCTeWebService::DefinirCabecalho()
{
    HeaderElement = Layout4() ? QString() : QStringLiteral("cteCabecMsg");
}

void TCTeWebService::PrepararServico()
{
    TDFeWebService::PrepararServico();
    m_cte.SetStatus(m_status);
}

void TCTeWebService::DefinirURL()
{
    // Both are emptied first so that nothing of an earlier call survives the lookup. The table
    // gives the version as a number, and two fixed decimals turn 3 into "3.00" and 4 into "4.00".
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    m_cte.LerServicoDeParams(m_layout, versao, URL);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TCTeWebService::EncerrarServico()
{
    m_cte.SetStatus(TStatusFscCTe::stCTeIdle);
}

QString TCTeWebService::GerarVersaoDadosSoap()
{
    // Falls back to the version table when no earlier step has filled VersaoServico, and keeps the
    // result there for later use.
    if (VersaoServico.isEmpty())
        VersaoServico = m_cte.LerVersaoDeParams(m_layout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

QString TCTeWebService::ConteudoDaResposta(const QString &elemento)
{
    // The check takes no argument, so the extracted text has to be in RetWS before it runs.
    RetWS = ExtrairResultado({elemento}, Qt::CaseInsensitive);
    VerificarRetornoVazio();
    return RetWS;
}

TCTeEnvioWebService::TCTeEnvioWebService(TFscCTe &owner) : TCTeWebService(owner)
{
    TCTeEnvioWebService::Clear();
}

void TCTeEnvioWebService::Clear()
{
    TCTeWebService::Clear();
    // Must follow the base Clear, which sets the status to idle. XMLEnvio, URLEnvio and
    // SoapActionEnvio are not touched, so the caller's input survives a Clear.
    m_status = TStatusFscCTe::stCTeEnvioWebService;
    ArqEnv.clear();
    ArqResp.clear();
    m_versao.clear();
}

void TCTeEnvioWebService::DefinirURL()
{
    URL = URLEnvio;
}

void TCTeEnvioWebService::DefinirServicoEAction()
{
    SoapAction = SoapActionEnvio;
    // Servico takes the action as its name, which is what MontarMsgErro later shows.
    Servico = SoapActionEnvio;
}

void TCTeEnvioWebService::DefinirDadosMsg()
{
    m_versao.clear();
    if (const platform::XmlDocPtr doc = platform::LeXmlDeFora(XMLEnvio.toUtf8())) {
        xmlNode *raiz = xmlDocGetRootElement(doc.get());
        // Walks the elements from the root until one has a non-empty versao: a root without it and
        // a child with "3.00" give "3.00". Text that cannot be parsed leaves m_versao empty, and
        // the message is still passed on unchanged.
        for (xmlNode *n = raiz; n && m_versao.isEmpty(); n = proximoElemento(n, raiz)) {
            if (xmlChar *v = xmlGetProp(n, BAD_CAST "versao")) {
                m_versao = QString::fromUtf8(reinterpret_cast<const char *>(v));
                // xmlGetProp returns an allocated copy that the caller must free; m_versao already
                // holds its own text by then.
                xmlFree(v);
            }
        }
    }
    DadosMsg = XMLEnvio;
}

QString TCTeEnvioWebService::GerarVersaoDadosSoap()
{
    // Relies on DefinirDadosMsg having run for this message, since m_versao comes from there.
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TCTeEnvioWebService::TratarResposta()
{
    // The content stays in RetWS for the caller; no status code inside it is interpreted here.
    ConteudoDaResposta(QStringLiteral("Body"));
    return true;
}

QString TCTeEnvioWebService::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n") +
           QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// The owning pointers are declared before the references, so they exist when the references bind
// to them. The owner's Conhecimentos and EventoCTe are requested here, so they must be available
// before this object is made.
TWebServices::TWebServices(TFscCTe &owner)
    : m_status(std::make_unique<TCTeStatusServico>(owner)),
      m_enviar(std::make_unique<TCTeRecepcao>(owner, owner.Conhecimentos())),
      m_retorno(std::make_unique<TCTeRetRecepcao>(owner, owner.Conhecimentos())),
      m_recibo(std::make_unique<TCTeRecibo>(owner, owner.Conhecimentos())),
      m_inutilizacao(std::make_unique<TCTeInutilizacao>(owner)),
      m_distribuicao(std::make_unique<TDistribuicaoDFe>(owner)),
      m_envio(std::make_unique<TCTeEnvioWebService>(owner)),
      m_envEvento(std::make_unique<TCTeEnvEvento>(owner, owner.EventoCTe())),
      m_consulta(std::make_unique<TCTeConsulta>(owner, owner.Conhecimentos())),
      m_consultaCadastro(std::make_unique<TCTeConsultaCadastro>(owner)), FscCTe(owner),
      StatusServico(*m_status), Enviar(*m_enviar), Retorno(*m_retorno), Recibo(*m_recibo),
      Inutilizacao(*m_inutilizacao), DistribuicaoDFe(*m_distribuicao), EnvioWebService(*m_envio),
      EnvEvento(*m_envEvento), Consulta(*m_consulta), ConsultaCadastro(*m_consultaCadastro)
{
}

// Defined here because unique_ptr needs the complete service types to delete them, and the header
// just forward-declares them.
TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const QString &lote, bool sincrono)
{
    Enviar.Clear();
    Retorno.Clear();
    Enviar.setLote(lote);
    Enviar.Sincrono = sincrono;
    if (!Enviar.Executar())
        FscCTe.GerarException(Enviar.Msg);
    // A synchronous call goes on to the receipt query when it has both a receipt and cStat 103;
    // with cStat 100, or with no receipt, it ends here. An asynchronous call goes on regardless.
    if (Enviar.Sincrono && (Enviar.Recibo().isEmpty() || Enviar.cStat != 103))
        return true;
    Retorno.setRecibo(Enviar.Recibo());
    if (!Retorno.Executar())
        FscCTe.GerarException(Retorno.Msg);
    return true;
}

bool TWebServices::EnviaOS(const QString &lote)
{
    Enviar.Clear();
    Retorno.Clear();
    Enviar.setLote(lote);
    if (!Enviar.Executar())
        FscCTe.GerarException(Enviar.Msg);
    return true;
}

} // namespace tavil::fiscal::cte

namespace tavil::fiscal::cte {

void TWebServices::Inutiliza(const QString &cnpj, const QString &justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal)
{
    const QString digitos = shared::ApenasNumeros(cnpj);
    // Checked before any field of Inutilizacao changes, so a bad CNPJ leaves that object as it
    // was.
    if (!CNPJValido(digitos))
        throw EFscCTeException(QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido."));
    Inutilizacao.CNPJ = digitos;
    Inutilizacao.Modelo = modelo;
    Inutilizacao.Serie = serie;
    Inutilizacao.Ano = ano;
    Inutilizacao.NumeroInicial = numeroInicial;
    Inutilizacao.NumeroFinal = numeroFinal;
    Inutilizacao.setJustificativa(justificativa);
    if (!Inutilizacao.Executar())
        FscCTe.GerarException(Inutilizacao.Msg);
}

} // namespace tavil::fiscal::cte
