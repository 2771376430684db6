#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/webservices/configuracoes.h"
#include "fiscal/webservices/tabela_servicos.h"
#include "fiscal/webservices/transporte.h"

namespace tavil::fiscal {

class TFscIntegrador;

// Errors of the fiscal-document components.
using EFscDFeException = EFscException;

// Replaces the transport of every call: (envelope, URL, action, content type) -> answer, HTTP status
// and internal error code.
using TOnTransmit = std::function<void(const QString &dados, const QString &url, const QString &soapAction,
                                       const QString &mimeType, QString &resposta, int &httpResultCode,
                                       int &internalErrorCode)>;
// Consulted when a transport fails: set `retentar` to send again, `tratado` to go on with an empty answer.
using TOnTransmitError =
    std::function<void(int httpError, int internalError, const QString &url, const QString &dadosEnviados,
                       const QString &soapAction, bool &retentar, bool &tratado)>;
using TOnGerarLog = std::function<void(const QString &linha, bool &tratado)>;

// Base of the fiscal-document components: configuration, transport, service-address table, schema
// finder, saving and the single exit of errors.
class TFscDFe
{
public:
    explicit TFscDFe(TConfiguracoesNFe &dados);
    // Makes the component's configuration (a descendant of TConfiguracoes for components that add
    // settings of their own), given the document settings and the component.
    using TCriarConfiguracoes =
        std::function<std::unique_ptr<TConfiguracoes>(TConfiguracoesNFe &dados, const TFscDFe *owner)>;
    TFscDFe(TConfiguracoesNFe &dados, const TCriarConfiguracoes &criarConfiguracoes);
    virtual ~TFscDFe();
    TFscDFe(const TFscDFe &) = delete;
    TFscDFe &operator=(const TFscDFe &) = delete;

    TConfiguracoes &Config() { return *m_configuracoes; }
    const TConfiguracoes &Config() const { return *m_configuracoes; }
    TDFeTransporte &Transporte() { return m_transporte; }

    // The fiscal integrator the calls go through instead of HTTPS (not owned; null: none).
    TFscIntegrador *Integrador = nullptr;

    TOnTransmit OnTransmit;
    TOnTransmitError OnTransmitError;
    TOnGerarLog OnGerarLog;
    std::function<void()> OnStatusChange;

    virtual QString GetNomeModeloDFe() const { return {}; }
    virtual QString GetNameSpaceURI() const { return {}; }
    virtual QString NomeSchemaDoServico(const QString &) const { return {}; }
    // The CNPJ of the configured certificate; empty when there is none or it cannot be read.
    QString CNPJCertificadoCarregado() const;

    // Resolving a service through the table (with Usar redirections) and the schema folder.
    void LerServicoDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                            const QString &nomeServico, double &versao, QString &url, QString &servico,
                            QString &soapAction);
    double LerVersaoDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                             const QString &nomeServico, double versaoBase);
    QString LerURLDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                           const QString &nomeServico, double versaoBase);
    // One section only.
    void LerServicoChaveDeParams(const QString &nomeSessao, const QString &nomeServico, double &versao,
                                 QString &url);
    // (Re)loads the table from the configuration (file, else built-in).
    void CarregarParamsServicos(bool apenasSeNaoLido);

    // The schema file of that name and version (the highest version not above it when that one is
    // missing); empty when none. Raises when the schema folder holds no schema at all.
    QString LocalizarSchema(const QString &nomeSchema, double &versao);
    static QString FormatarVersao(double versao);
    static double ConverterVersao(const QString &texto);
    static QString ExtrairVersaoSchema(const QString &nomeArquivo);

    // Saves an XML text in UTF-8 (Algorithms of the base component); false when the log handler took
    // the error.
    bool GravarDFe(const QString &nomeArquivo, const QString &conteudoXML, const QString &aPath = {},
                   bool conteudoEhUTF8 = true);

    void FazerLog(const QString &msg, bool &tratado);
    // Logs "ERRO: " + text and raises it unless the log handler took it.
    void GerarException(const QString &msg, const std::exception *e = nullptr);

private:
    std::unique_ptr<TConfiguracoes> m_configuracoes; // built before the transport that reads it
    mutable TDFeTransporte m_transporte;
    TTabelaServicos m_tabela;
    bool m_tabelaLida = false;
    QStringList m_schemas;
    QString m_pastaSchemas;
};

} // namespace tavil::fiscal
