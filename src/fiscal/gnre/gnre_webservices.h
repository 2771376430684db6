#pragma once

#include <memory>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/gnre/gnre_config_uf.h"
#include "fiscal/gnre/gnre_enums.h"
#include "fiscal/gnre/gnre_retorno_lote.h"
#include "fiscal/webservices/dfe_webservice.h"

// The GNRE portal's services: batch reception, batch result (polled until the batch is processed),
// result by receipt number and state configuration.
namespace tavil::fiscal::gnre {

class TFscGNRE;
class TGuias;
class TConfiguracoesGNRE;

// What the three portal services share: the address from the portal's section of the table (always
// "PE"), header gnreCabecMsg with cUF and versaoDados, body gnreDadosMsg, service and SOAP action =
// the GNRE namespace + "/webservice/" + the service name.
class TGNREWebService : public TDFeWebService
{
public:
    explicit TGNREWebService(TFscGNRE &owner);

    void Clear() override;
    TStatusFscGNRE Status() const { return m_status; }
    TLayOutGNRE Layout() const { return m_layout; }
    int tempoEstimadoProc = 0;

    // Raises (through the owner's error path) with the message.
    void Erro(const QString &msg) { GerarErro(msg); }

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNREWebService"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void EncerrarServico() override;
    QString RaizWsdl() const override;
    QString GerarVersaoDadosSoap() override;
    // The first answer element's content (any case, any prefix), kept as RetWS.
    void ExtrairRetorno(const QString &elemento);
    // The three log lines of an answer's environment, code and description.
    static QString LinhasLog(TfscTipoAmbiente ambiente, int codigo, const QString &descricao);

    virtual QString NomeServico() const = 0;

    TFscGNRE &m_gnre;
    TConfiguracoesGNRE &m_confGNRE;
    TStatusFscGNRE m_status = TStatusFscGNRE::stGNREIdle;
    TLayOutGNRE m_layout = TLayOutGNRE::LayGNRERecepcao;
};

class TGNRERecepcao : public TGNREWebService
{
public:
    TGNRERecepcao(TFscGNRE &owner, TGuias &guias);

    void Clear() override;

    QString numero;
    int codigo = 0;
    QString descricao;
    TDateTime dataHoraRecibo;
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int cUF = 0;
    TTretLote_GNRE &GNRERetorno() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNRERecepcao"); }
    QString NomeServico() const override { return QStringLiteral("GnreLoteRecepcao"); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    TGuias &m_guias;
    std::unique_ptr<TTretLote_GNRE> m_retorno;
};

// What the batch-result queries share: the request by receipt number and the reading of the answer.
class TGNREConsultaLote : public TGNREWebService
{
public:
    explicit TGNREConsultaLote(TFscGNRE &owner);

    void Clear() override;

    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    QString numeroRecibo;
    int codigo = 0;
    QString resultado;
    QString descricao;
    QString protocolo;
    int cUF = 0;
    TTResultLote_GNRE &GNRERetorno() { return *m_retorno; }

protected:
    QString NomeServico() const override { return QStringLiteral("GnreResultadoLote"); }
    void DefinirDadosMsg() override;
    // Reads the answer into GNRERetorno and the fields.
    void LerResposta();
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return numeroRecibo; }
    virtual bool PedirPDF() const { return false; }

    std::unique_ptr<TTResultLote_GNRE> m_retorno;
};

// The result query of the batch just sent: waits, polls while the batch is being processed, and on a
// processed batch saves the returned guides.
class TGNRERetRecepcao : public TGNREConsultaLote
{
public:
    TGNRERetRecepcao(TFscGNRE &owner, TGuias &guias) : TGNREConsultaLote(owner), m_guias(guias) {}

    bool Executar() override;

    bool IncluirPDFGuias = false;

    bool SalvarTXT(const QString &aResultado, int item);
    bool SalvarXML(const QString &aGuia, const QString &aNumero, TDateTime aData, const QString &aCNPJ,
                   const QString &aIE, int item);
    bool SalvarPDF(const QString &aGuia, const QString &aNumero, TDateTime aData, const QString &aCNPJ,
                   const QString &aIE);

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNRERetRecepcao"); }
    bool TratarResposta() override;
    void EncerrarServico() override {}
    bool PedirPDF() const override { return IncluirPDFGuias; }

private:
    bool salvarGuias();
    QString caminhoGuia(const QString &aNumero, TDateTime aData, const QString &aCNPJ, const QString &aIE,
                        const QString &sufixo);

    TGuias &m_guias;
};

// The result of an earlier batch by its receipt number (one call).
class TGNRERecibo : public TGNREConsultaLote
{
public:
    TGNRERecibo(TFscGNRE &owner, TGuias &) : TGNREConsultaLote(owner) {}

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNRERecibo"); }
    bool TratarResposta() override;
};

// Which data a state requires on its guides, in general or for one revenue code.
class TGNREConsultaUF : public TGNREWebService
{
public:
    explicit TGNREConsultaUF(TFscGNRE &owner);

    void Clear() override;

    int codigo = 0;
    QString descricao;
    int receita = 0;
    QString Uf;
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int cUF = 0;
    QString exigeReceita, exigeUfFavorecida, exigeContribuinteEmitente, exigeDataVencimento,
        exigeDocumentoOrigem, exigePeriodoApuracao, exigeDetalhamentoReceita, exigeDataPagamento,
        exigePeriodoReferencia, exigeContribuinteDestinatario, exigeParcela, exigeProduto, exigeConvenio;
    TTConfigUf &GNRERetorno() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNREConsultaUF"); }
    QString NomeServico() const override { return QStringLiteral("GnreConfigUF"); }
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    std::unique_ptr<TTConfigUf> m_retorno;
};

// Sends a message that the caller supplies (XMLEnvio) to the address (URLEnvio) with the service and SOAP
// action the caller gives (SoapActionEnvio); the answer is the SOAP body's content, always accepted.
class TGNREEnvioWebService : public TGNREWebService
{
public:
    explicit TGNREEnvioWebService(TFscGNRE &owner);

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    const QString &Versao() const { return m_versao; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TGNREEnvioWebService"); }
    QString NomeServico() const override { return {}; }
    void DefinirURL() override { URL = URLEnvio; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgErro(const std::exception *) override;
    QString GerarVersaoDadosSoap() override;

private:
    QString m_versao;
};

// The service set of the GNRE component.
class TWebServices
{
    std::unique_ptr<TGNRERecepcao> m_enviar;
    std::unique_ptr<TGNRERetRecepcao> m_retorno;
    std::unique_ptr<TGNRERecibo> m_recibo;
    std::unique_ptr<TGNREConsultaUF> m_consultaUF;

public:
    TWebServices(TFscGNRE &owner, TGuias &guias);
    ~TWebServices();

    TFscGNRE &FscGNRE;
    TGNRERecepcao &Enviar;
    TGNRERetRecepcao &Retorno;
    TGNRERecibo &Recibo;
    TGNREConsultaUF &ConsultaUF;

    // Sends the batch, hands its receipt number to the result query and polls it; raises on failure.
    bool Envia();
    bool ConsultaResultadoLote(const QString &numRecibo);
};

} // namespace tavil::fiscal::gnre
