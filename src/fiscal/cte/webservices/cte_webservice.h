#pragma once

#include <memory>

#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/webservices/dfe_webservice.h"

namespace tavil::fiscal::cte {

class TFscCTe;
class TConfiguracoesCTe;
class TCTeStatusServico;
class TCTeEnvEvento;
class TCTeConsulta;
class TCTeConsultaCadastro;
class TCTeRecepcao;
class TCTeRetRecepcao;
class TCTeRecibo;
class TCTeInutilizacao;
class TDistribuicaoDFe;

// A CT-e web service: the component's status while the call runs, the layout whose service name is
// looked up in the services table, the SOAP elements of the CT-e services (body "cteDadosMsg"; header
// "cteCabecMsg" with cUF and versaoDados under layouts 2.00 and 3.00, none under 4.00).
class TCTeWebService : public TDFeWebService
{
public:
    explicit TCTeWebService(TFscCTe &owner);

    void Clear() override;

    TStatusFscCTe Status() const { return m_status; }
    TLayOutCTe Layout() const { return m_layout; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeWebService"); }
    void PrepararServico() override;
    // Address and version from the services table for the layout; VersaoServico as "0.00".
    void DefinirURL() override;
    void EncerrarServico() override;
    QString GerarVersaoDadosSoap() override;
    // True under layout 4.00 (the configured version later than 3.00).
    bool Layout4() const;
    // The header element by the configured layout: "cteCabecMsg" before 4.00, none under 4.00.
    void DefinirCabecalho();
    // The answer's content inside the first element of that name (any case, any prefix), trimmed; an
    // empty or unreadable answer raises.
    QString ConteudoDaResposta(const QString &elemento);

    TFscCTe &m_cte;
    TConfiguracoesCTe &m_confCTe;
    TStatusFscCTe m_status = TStatusFscCTe::stCTeIdle;
    TLayOutCTe m_layout = TLayOutCTe::LayCTeStatusServico;
};

// Sends a message that the caller prepares, to the address and with the action the caller gives.
class TCTeEnvioWebService : public TCTeWebService
{
public:
    explicit TCTeEnvioWebService(TFscCTe &owner);

    void Clear() override;

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    // The first "versao" attribute of XMLEnvio.
    const QString &Versao() const { return m_versao; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeEnvioWebService"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    QString GerarVersaoDadosSoap() override;
    bool TratarResposta() override;
    QString MontarMsgErro(const std::exception *) override;

private:
    QString m_versao;
};

// The CT-e component's service objects, made with it and reused for every call.
class TWebServices
{
    std::unique_ptr<TCTeStatusServico> m_status;
    std::unique_ptr<TCTeRecepcao> m_enviar;
    std::unique_ptr<TCTeRetRecepcao> m_retorno;
    std::unique_ptr<TCTeRecibo> m_recibo;
    std::unique_ptr<TCTeInutilizacao> m_inutilizacao;
    std::unique_ptr<TDistribuicaoDFe> m_distribuicao;
    std::unique_ptr<TCTeEnvioWebService> m_envio;
    std::unique_ptr<TCTeEnvEvento> m_envEvento;
    std::unique_ptr<TCTeConsulta> m_consulta;
    std::unique_ptr<TCTeConsultaCadastro> m_consultaCadastro;

public:
    explicit TWebServices(TFscCTe &owner);
    ~TWebServices();

    TFscCTe &FscCTe;
    TCTeStatusServico &StatusServico;
    TCTeRecepcao &Enviar;
    TCTeRetRecepcao &Retorno;
    TCTeRecibo &Recibo;
    TCTeInutilizacao &Inutilizacao;
    TDistribuicaoDFe &DistribuicaoDFe;
    TCTeEnvioWebService &EnvioWebService;
    TCTeEnvEvento &EnvEvento;
    TCTeConsulta &Consulta;
    TCTeConsultaCadastro &ConsultaCadastro;

    // Sends the loaded documents (synchronously under layout 4.00) and, for a batch answered with a
    // receipt, queries the receipt; a refusal raises with the authority's reason. True.
    bool Envia(const QString &lote, bool sincrono = false);
    bool Envia(qint64 lote, bool sincrono = false) { return Envia(QString::number(lote), sincrono); }
    // Sends the loaded CT-e OS (no receipt query); a refusal raises with the authority's reason. True.
    bool EnviaOS(const QString &lote);
    bool EnviaOS(qint64 lote) { return EnviaOS(QString::number(lote)); }
    // Voids the range (layout 3.00): the CNPJ's digits are checked ("CNPJ: <digits>, inválido.") and the
    // reason by its setter before anything is sent; a refusal raises with the authority's reason.
    void Inutiliza(const QString &cnpj, const QString &justificativa, int ano, int modelo, int serie,
                   int numeroInicial, int numeroFinal);
};

} // namespace tavil::fiscal::cte
