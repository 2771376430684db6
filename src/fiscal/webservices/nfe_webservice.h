#pragma once

#include <memory>

#include "fiscal/nfe/model/nfe_enums.h"
#include "fiscal/webservices/dfe_webservice.h"

namespace tavil::fiscal {

class TFscNFe;
class TNFeStatusServico;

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
    // NF-e traffic never goes through the integrator (NFC-e's).
    void Transmitir() override;
    // The model of an access key ("55"/"65"); an empty key or another code gives the configured model.
    TfscModeloDF ModeloDFDaChave(const QString &chave) const;

    TFscNFe &m_nfe;

private:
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
    QString MontarMsgErro(const std::exception *) override;

private:
    QString m_versao;
};

// The set of service objects of an NF-e component.
class TWebServices
{
    // Declared first: built before the references below.
    std::unique_ptr<TNFeStatusServico> m_status;
    std::unique_ptr<TNFeEnvioWebService> m_envio;

public:
    explicit TWebServices(TFscNFe &owner);
    ~TWebServices();

    TFscNFe &FscNFe;
    TNFeStatusServico &StatusServico;
    TNFeEnvioWebService &EnvioWebService;
};

} // namespace tavil::fiscal
