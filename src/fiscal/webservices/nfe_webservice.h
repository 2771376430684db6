#pragma once

#include <memory>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "fiscal/webservices/dfe_webservice.h"

namespace tavil::fiscal {

class TFscNFe;
class TNotasFiscais;
class TNFeStatusServico;
class TNFeRecepcao;
class TNFeRetRecepcao;
class TNFeRecibo;
class TNFeConsulta;
class TNFeEnvEvento;
class TNFeInutilizacao;
class TNFeConsultaCadastro;
class TAdministrarCSCNFCe;
class TDistribuicaoDFe;

// An NF-e web service: address, version, namespace and action from the component's service table; no
// SOAP header with layout 4.00; the running service shown in the component's Status.
class TNFeWebService : public TDFeWebService
{
public:
    explicit TNFeWebService(TFscNFe &owner);

    void Clear() override;

    TStatusFscNFe Status = TStatusFscNFe::stIdle;
    TLayOut Layout = TLayOut::LayNfeStatusServico;

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeWebService"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void EncerrarServico() override;
    QString GerarVersaoDadosSoap() override;
    void DefinirParamsIntegrador() override;
    // With an integrator: the base parameters, "versaoDados" = the configured version and the
    // method (with "H" in front in homologation).
    void ParamsIntegrador(const QString &metodo);
    // With an integrator and a loaded document: "versaoDados", "NumeroNFCe", "DataHoraNFCeGerado" and
    // "ValorNFCe" of the first document.
    void ParamsIntegradorDoDocumento(TNotasFiscais &notas);
    // NF-e traffic never goes through the integrator (NFC-e's).
    void Transmitir() override;
    // "WebService: " + the service + "- Inativo ou Inoperante tente novamente."
    QString MontarMsgErro(const std::exception *) override;
    // The model of an access key ("55"/"65"); an empty key or another code gives the configured model.
    TfscModeloDF ModeloDFDaChave(const QString &chave) const;
    // The state key of a service that follows the emission form: "SVC-AN" / "SVC-RS" under those forms,
    // else `uf`.
    QString UFDoServico(const QString &uf) const;
    // Looks the layout's service up (address, namespace, action) for the model name, state key and
    // environment with the configured document version; VersaoServico as "x.yy".
    void LerServico(const QString &modelo, const QString &uf, TfscTipoAmbiente ambiente);
    // Signs `xml` on `elementoDocumento` (its signed part `elementoInfo`) with the component's signer and
    // keeps the result in DadosMsg, which it returns; a failure goes through GerarErro with `msgErro`,
    // a line break when that is not empty, and the signer's message.
    QString AssinarDadosMsg(const QString &xml, const QString &elementoDocumento, const QString &elementoInfo,
                            const QString &msgErro);

    TFscNFe &m_nfe;
    // The header element before the preparation (restored when the call ends).
    QString m_headerAnterior;
};

// Sends a message that the caller supplies, to the address and with the action the caller gives.
class TNFeEnvioWebService : public TNFeWebService
{
public:
    explicit TNFeEnvioWebService(TFscNFe &owner);

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    const QString &Versao() const { return m_versao; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    QString GerarVersaoDadosSoap() override;
    bool TratarResposta() override;

private:
    QString m_versao;
};

// The set of service objects of an NF-e component.
class TWebServices
{
    // Declared first: built before the references below.
    std::unique_ptr<TNFeStatusServico> m_status;
    std::unique_ptr<TNFeEnvioWebService> m_envio;
    std::unique_ptr<TNFeRecepcao> m_enviar;
    std::unique_ptr<TNFeRetRecepcao> m_retorno;
    std::unique_ptr<TNFeRecibo> m_recibo;
    std::unique_ptr<TNFeConsulta> m_consulta;
    std::unique_ptr<TNFeEnvEvento> m_envEvento;
    std::unique_ptr<TNFeInutilizacao> m_inutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> m_consultaCadastro;
    std::unique_ptr<TAdministrarCSCNFCe> m_admCSC;
    std::unique_ptr<TDistribuicaoDFe> m_distribuicao;

public:
    explicit TWebServices(TFscNFe &owner);
    ~TWebServices();

    TFscNFe &FscNFe;
    TNFeStatusServico &StatusServico;
    TNFeEnvioWebService &EnvioWebService;
    TNFeRecepcao &Enviar;
    TNFeRetRecepcao &Retorno;
    TNFeRecibo &Recibo;
    TNFeConsulta &Consulta;
    TNFeEnvEvento &EnvEvento;
    TNFeInutilizacao &Inutilizacao;
    TNFeConsultaCadastro &ConsultaCadastro;
    TAdministrarCSCNFCe &AdministrarCSCNFCe;
    TDistribuicaoDFe &DistribuicaoDFe;

    // Sends the batch and, when the answer is a receipt, waits for its result; raises with the
    // service's message when the batch or its result is not a success.
    bool Envia(const QString &lote, bool sincrono = false, bool zipado = false);
    bool Envia(qint64 lote, bool sincrono = false, bool zipado = false);
    // Voids a range of numbers; raises with the check's or the authority's message unless voided (102).
    void Inutiliza(const QString &cnpj, const QString &justificativa, int ano, int modelo, int serie,
                   int numeroInicial, int numeroFinal);
};

} // namespace tavil::fiscal
