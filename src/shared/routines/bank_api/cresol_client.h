#pragma once

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"
#include "shared/routines/bank_api/cresol_json.h"

// The client of the Cresol cooperative bank's boleto REST API: the password-grant token, the
// registration of one title, the query of one title and the settlement occurrences of a period. One
// client per operation, one request at a time on the calling thread; every failure is a false result
// with its reason in `responseError`, never an exception.
namespace tavil::shared {

// The installation's side of the client: tavil.ini [CRESOL] (shipped values in config/padrao.ini).
struct ConfiguracaoCresol
{
    QString baseUrl;         // the API base, ending in "/"
    QString urlAuth;         // the token endpoint
    QString clientSecretApi; // the API client's secret (not the wallet's), plain, in memory only
    bool salvarLog = false;
    QString pastaLog; // the log folder: "apiCresol" in the program folder
    platform::net::HttpClientOptions opcoesHttp;
    // The settings of [CRESOL] the two addresses came from (named when one is not https).
    QString chaveEndereco = QStringLiteral("ENDERECO");
    QString chaveAutenticacao = QStringLiteral("ENDERECO_AUTENTICACAO");
};

// The settings of this installation: the homologation hosts when `homologacao` (the parameter
// CRESOL_API_HOMOLOG is "S"), the log when `salvarLog` (LOG_CRESOL_API is "S").
ConfiguracaoCresol LeConfiguracaoCresol(bool homologacao, bool salvarLog);

// The token endpoint's path on the authentication host.
inline const QString kCaminhoTokenCresol = QStringLiteral("auth/realms/cresol/protocol/openid-connect/token");

class TClasseBancoCresol
{
public:
    enum class TipoRequisicao { Get, PostJson, PostToken };

    explicit TClasseBancoCresol(ConfiguracaoCresol configuracao);

    QString baseUrl;
    QString urlAuth;
    QString username; // the wallet's client id
    QString password; // the wallet's client secret
    QString accessToken;
    QString refreshToken; // kept, never used
    QString response;
    QString responseError;
    int ResponseCode = 0;
    cresol_json::TContent titulos;
    cresol_json::TCresolJsonError RetornoError;
    bool SalvarLog = false;
    QString dataInicio; // "yyyy-mm-dd"
    QString dataFim;
    std::vector<cresol_json::TItemsRetOcorr> titulosRet;

    bool auth();
    // Registers the title of `titulos` (sent once: never retried) and replaces it with the bank's answer.
    bool postTitulos();
    bool getTitulo(long long AIdParcela);
    bool consultaOcorrencias();

    // One request; true when it succeeded (status 2xx, `responseError` empty).
    bool executaRequisicao(TipoRequisicao tipo, const QString &url, const QByteArray &corpo = {});
    // Appends the log entry of a request (secrets and tokens masked).
    void gravaLog(const QString &url, const QByteArray &corpo);

    const ConfiguracaoCresol &configuracao() const { return m_configuracao; }

private:
    QByteArray formularioToken() const;
    ConfiguracaoCresol m_configuracao;
    platform::net::HttpClient m_http;
    bool m_tempoEsgotado = false;
};

} // namespace tavil::shared
