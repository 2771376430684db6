/*
 * Supplies what the NF-e services share and the entry points that drive them. A call takes its
 * address and version from the component's service table, swaps the SOAP header and visible status
 * for its duration, and restores them in EncerrarServico. TNFeEnvioWebService replaces the table
 * lookup with values given by the caller. TWebServices owns one object per service and chains
 * them: Envia runs the batch and then, if needed, the receipt query, while Inutiliza checks its
 * input before running the voiding service. The service objects are reused, so they are cleared
 * before being filled.
 */
#include "fiscal/webservices/nfe_webservice.h"

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/integrador.h"
#include "fiscal/webservices/nfe_adm_csc.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "fiscal/webservices/nfe_consulta_cadastro.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "fiscal/webservices/nfe_env_evento.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "platform/xml/xml_fragmento.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

TNFeWebService::TNFeWebService(TFscNFe &owner) : TDFeWebService(owner), m_nfe(owner)
{
    // Virtual dispatch stops at this class while it is being constructed, so a derived class must
    // apply its own defaults in its own constructor.
    TNFeWebService::Clear();
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    Status = TStatusFscNFe::stIdle;
}

void TNFeWebService::PrepararServico()
{
    TDFeWebService::PrepararServico();
    // The header is saved before it can be emptied, since EncerrarServico puts this copy back.
    // Running that without this step would restore a stale value.
    m_headerAnterior = HeaderElement;
    if (m_conf.Dados.Geral.VersaoDF == TfscVersaoDF::ve400)
        HeaderElement.clear();
    m_nfe.SetStatus(Status);
}

void TNFeWebService::DefinirURL()
{
    // Everything is emptied first so that no address or action from an earlier call survives the
    // lookup. The version is then written with two decimals: 4 becomes "4.00".
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = 0;
    m_nfe.LerServicoDeParams(Layout, versao, URL, Servico, SoapAction);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TNFeWebService::EncerrarServico()
{
    HeaderElement = m_headerAnterior;
    m_nfe.SetStatus(TStatusFscNFe::stIdle);
}

void TNFeWebService::DefinirParamsIntegrador()
{
    TDFeWebService::DefinirParamsIntegrador();
    // The integrator pointer is used only after UsaIntegrador confirms it; the same guard protects
    // the two methods below.
    if (UsaIntegrador())
        m_nfe.Integrador->NomeComponente = m_conf.Dados.Geral.ModeloDF == TfscModeloDF::moNFCe
                                               ? QStringLiteral("NFCE")
                                               : QStringLiteral("NFE");
}

void TNFeWebService::ParamsIntegrador(const QString &metodo)
{
    // The qualified call is essential: overrides of DefinirParamsIntegrador, such as the one in
    // TNFeStatusServico, call this method, so a virtual call here would recurse without end.
    TNFeWebService::DefinirParamsIntegrador();
    if (!UsaIntegrador())
        return;
    m_nfe.Integrador->AdicionarParametro(QStringLiteral("versaoDados"),
                                         VersaoDFToStr(m_conf.Dados.Geral.VersaoDF));
    m_nfe.Integrador->SetNomeMetodo(metodo,
                                    m_conf.Dados.WebServices.Ambiente == TfscTipoAmbiente::taHomologacao);
}

void TNFeWebService::ParamsIntegradorDoDocumento(TNotasFiscais &notas)
{
    if (!UsaIntegrador() || notas.Count() == 0)
        return;
    // Only the first document is described, even when several are loaded; the count test above
    // protects this access.
    const auto &nfe = notas.Items(0).NFe();
    TFscIntegrador &integrador = *m_nfe.Integrador;
    integrador.AdicionarParametro(QStringLiteral("versaoDados"), QString::number(nfe.infNFe.Versao, 'f', 2));
    QString numero;
    // Keeps just the digits of the identifier, so a prefix of letters is dropped: "NFe3525" gives
    // "3525".
    for (const QChar c : nfe.infNFe.ID) {
        if (c.isDigit())
            numero += c;
    }
    integrador.AdicionarParametro(QStringLiteral("NumeroNFCe"), numero);
    integrador.AdicionarParametro(QStringLiteral("DataHoraNFCeGerado"),
                                  nfe.Ide.dEmi.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    integrador.AdicionarParametro(QStringLiteral("ValorNFCe"),
                                  QString::number(nfe.Total.ICMSTot.vNF.toDouble(), 'f', 2));
}

void TNFeWebService::Transmitir()
{
    if (!UsaIntegrador() || m_conf.Dados.Geral.ModeloDF != TfscModeloDF::moNFe) {
        TDFeWebService::Transmitir();
        return;
    }
    // The integrator is detached from the component while NF-e traffic is sent. The destructor of
    // this local object reattaches it on every way out, including an exception thrown by the
    // transmission.
    struct Religa
    {
        TFscNFe &nfe;
        TFscIntegrador *integrador;
        ~Religa() { nfe.Integrador = integrador; }
    } religa{m_nfe, m_nfe.Integrador};
    // Must follow the initialisation of religa, which has just saved the pointer; reversed, null
    // would be restored.
    m_nfe.Integrador = nullptr;
    TDFeWebService::Transmitir();
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    // Fills the version from the layout only when no earlier step has set it, so a looked-up
    // version is kept.
    if (VersaoServico.isEmpty())
        VersaoServico = m_nfe.LerVersaoDeParams(Layout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

QString TNFeWebService::AssinarDadosMsg(const QString &xml, const QString &elementoDocumento,
                                        const QString &elementoInfo, const QString &msgErro)
{
    try {
        if (!m_nfe.SSL)
            throw EFscNFeException(QStringLiteral("Componente de assinatura não associado."));
        DadosMsg = m_nfe.SSL->Assinar(xml, elementoDocumento, elementoInfo);
    } catch (const EFscException &e) {
        // Emptied before the error is raised, so an older message cannot remain in DadosMsg after
        // a failed signature.
        DadosMsg.clear();
        GerarErro(msgErro + (msgErro.isEmpty() ? QString() : QStringLiteral("\r\n")) + e.mensagem());
    }
    return DadosMsg;
}

TfscModeloDF TNFeWebService::ModeloDFDaChave(const QString &chave) const
{
    const QString modelo = ExtraiModeloChave(chave.trimmed());
    if (modelo == QLatin1String("55"))
        return TfscModeloDF::moNFe;
    if (modelo == QLatin1String("65"))
        return TfscModeloDF::moNFCe;
    return m_conf.Dados.Geral.ModeloDF;
}

QString TNFeWebService::UFDoServico(const QString &uf) const
{
    switch (m_conf.Dados.Geral.FormaEmissao) {
    case TfscTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    case TfscTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    default:
        return uf;
    }
}

void TNFeWebService::LerServico(const QString &modelo, const QString &uf, TfscTipoAmbiente ambiente)
{
    // The configured version is passed into the lookup, unlike in DefinirURL, which starts from 0;
    // VersaoServico is formatted from the variable afterwards.
    double versao = VersaoDFToDbl(m_conf.Dados.Geral.VersaoDF);
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    // The qualified name selects the TFscDFe lookup that takes model, state and environment
    // explicitly, instead of the one by layout used in DefinirURL.
    m_nfe.TFscDFe::LerServicoDeParams(modelo, uf, ambiente, LayOutToServico(Layout), versao, URL, Servico,
                                      SoapAction);
    VersaoServico = QString::number(versao, 'f', 2);
}

TNFeEnvioWebService::TNFeEnvioWebService(TFscNFe &owner) : TNFeWebService(owner)
{
    Status = TStatusFscNFe::stEnvioWebService;
}

void TNFeEnvioWebService::DefinirURL()
{
    // No table is consulted, so VersaoServico is not set here; the version for the SOAP header
    // comes from the message itself.
    URL = URLEnvio;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
    // The caller's action is the action and the service namespace of the call.
    SoapAction = SoapActionEnvio;
    Servico = SoapAction;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    // Cleared first, so a message that cannot be parsed, or whose root has no versao, gives an
    // empty versaoDados element rather than the previous version. The message is passed on
    // unchanged in either case.
    m_versao.clear();
    if (const platform::XmlDocPtr doc = platform::LeXmlDeFora(XMLEnvio.toUtf8())) {
        if (xmlNode *raiz = xmlDocGetRootElement(doc.get())) {
            if (xmlChar *v = xmlGetProp(raiz, BAD_CAST "versao")) {
                m_versao = QString::fromUtf8(reinterpret_cast<const char *>(v));
                xmlFree(v);
            }
        }
    }
    DadosMsg = XMLEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta()
{
    // The whole SOAP body is kept, because the shape of the answer depends on the caller's
    // message. The status inside it is not examined: interpreting RetWS is left to the caller.
    RetWS = ExtrairResultado({QStringLiteral("Body")});
    VerificarRetornoVazio();
    return true;
}

QString TNFeWebService::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n") +
           QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// Members are initialised in declaration order, so each pointer already holds its object when the
// matching reference is bound to it. The references stay valid as long as this object lives.
TWebServices::TWebServices(TFscNFe &owner)
    : m_status(std::make_unique<TNFeStatusServico>(owner)),
      m_envio(std::make_unique<TNFeEnvioWebService>(owner)),
      m_enviar(std::make_unique<TNFeRecepcao>(owner, owner.NotasFiscais)),
      m_retorno(std::make_unique<TNFeRetRecepcao>(owner, owner.NotasFiscais)),
      m_recibo(std::make_unique<TNFeRecibo>(owner, owner.NotasFiscais)),
      m_consulta(std::make_unique<TNFeConsulta>(owner, owner.NotasFiscais)),
      m_envEvento(std::make_unique<TNFeEnvEvento>(owner, owner.EventoNFe)),
      m_inutilizacao(std::make_unique<TNFeInutilizacao>(owner)),
      m_consultaCadastro(std::make_unique<TNFeConsultaCadastro>(owner)),
      m_admCSC(std::make_unique<TAdministrarCSCNFCe>(owner)),
      m_distribuicao(std::make_unique<TDistribuicaoDFe>(owner)), FscNFe(owner), StatusServico(*m_status),
      EnvioWebService(*m_envio), Enviar(*m_enviar), Retorno(*m_retorno), Recibo(*m_recibo),
      Consulta(*m_consulta), EnvEvento(*m_envEvento), Inutilizacao(*m_inutilizacao),
      ConsultaCadastro(*m_consultaCadastro), AdministrarCSCNFCe(*m_admCSC), DistribuicaoDFe(*m_distribuicao)
{
}

// Defined here because the header only forward-declares the services, and unique_ptr needs the
// complete types to delete them.
TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const QString &lote, bool sincrono, bool zipado)
{
    // Both services are cleared before the first call, so no receipt or status of an earlier batch
    // can influence this one.
    Enviar.Clear();
    Retorno.Clear();
    Enviar.setLote(lote);
    Enviar.Sincrono = sincrono;
    Enviar.Zipado = zipado;
    if (!Enviar.Executar())
        FscNFe.GerarException(Enviar.Msg);
    // A synchronous answer is final unless it carries a receipt with status 103. Synchronous with
    // 104 ends here; synchronous with 103 and a receipt goes on to the query, as does every
    // asynchronous batch that was accepted.
    if (Enviar.Sincrono && (Enviar.Recibo().isEmpty() || Enviar.cStat != 103))
        return true;
    Retorno.setRecibo(Enviar.Recibo());
    if (!Retorno.Executar())
        FscNFe.GerarException(Retorno.Msg);
    return true;
}

bool TWebServices::Envia(qint64 lote, bool sincrono, bool zipado)
{
    return Envia(QString::number(lote), sincrono, zipado);
}

void TWebServices::Inutiliza(const QString &cnpj, const QString &justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal)
{
    // Every check before any call: the document, the justification and the model.
    const QString documento = shared::ApenasNumeros(cnpj);
    if (!CNPJCPFValido(documento))
        FscNFe.GerarException(QStringLiteral("CNPJ: ") + documento + QStringLiteral(", inválido."));
    if (modelo != 55 && modelo != 65)
        FscNFe.GerarException(QStringLiteral("Modelo Inválido: ") + QString::number(modelo));
    // Clear must precede the assignments or it would wipe them. setJustificativa comes next and
    // raises on a text that is too short, so a bad justification still stops before Executar.
    Inutilizacao.Clear();
    Inutilizacao.setJustificativa(justificativa);
    Inutilizacao.CNPJ = documento;
    Inutilizacao.Modelo = modelo;
    Inutilizacao.Serie = serie;
    Inutilizacao.Ano = ano;
    Inutilizacao.NumeroInicial = numeroInicial;
    Inutilizacao.NumeroFinal = numeroFinal;
    // A range already voided (563) also raises here, because the service counts only 102 as
    // success.
    if (!Inutilizacao.Executar())
        FscNFe.GerarException(Inutilizacao.Msg);
}

} // namespace tavil::fiscal
