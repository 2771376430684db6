#pragma once

#include <vector>

#include <QString>

#include "backoffice/finance/boleto/engine/boleto_enums.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"
#include "platform/net/http_client.h"

// The OAuth 2 access token of one send call: asked of the bank's token endpoint, kept with its expiry and
// reused by the following titles until a minute before it expires.
namespace tavil::backoffice::boleto {

class TFscBoleto;

enum class TpAuthorizationType : std::uint8_t { atNoAuth, atBearer };

struct TParams
{
    QString prName;
    QString PrValue;
};

class TOAuth
{
public:
    // The client is the bank-interface object's (shared); the credentials come from the assignor's
    // CedenteWS, the environment from the component's web-service settings.
    TOAuth(platform::net::HttpClient *ASSL, TFscBoleto &AFscBoleto);

    // Getters that raise their message when the value is empty (URL, Scope, ClientID, ClientSecret) or
    // give their default (ContentType, GrantType).
    QString URL() const;
    void SetURL(const QString &valor) { FURL = valor; }
    QString ContentType() const;
    void SetContentType(const QString &valor) { FContentType = valor; }
    QString GrantType() const;
    void SetGrantType(const QString &valor) { FGrantType = valor; }
    QString Scope() const;
    void SetScope(const QString &valor) { FScope = valor; }
    QString ClientID() const;
    void SetClientID(const QString &valor) { FClientID = valor; }
    QString ClientSecret() const;
    void SetClientSecret(const QString &valor) { FClientSecret = valor; }
    fiscal::TfscTipoAmbiente Ambiente() const { return FAmbiente; }

    QString Token;
    platform::TDateTime Expire;
    QString ErroComunicacao;
    bool Payload = false;
    QString ParamsOAuth;
    TpAuthorizationType AuthorizationType = TpAuthorizationType::atBearer;

    TOAuth &AddHeaderParam(const QString &AParamName, const QString &AParamValue);
    TOAuth &ClearHeaderParams();
    const std::vector<TParams> &HeaderParams() const { return FHeaderParamsList; }

    // Makes sure Token holds a token valid for at least another minute; a failed request raises
    // EFscBoletoWSException "Falha na Autenticação: ...".
    bool GerarToken();
    void DoLog(const QString &AString, TNivelLog ANivelSeveridadeLog);

    // Requests taken of the token endpoint so far.
    int Pedidos() const { return m_pedidos; }

private:
    bool Executar(const QString &credenciais);
    void LeResposta(int status, const QByteArray &corpo);

    platform::net::HttpClient *FHTTPSend;
    TFscBoleto &FFscBoleto;
    fiscal::TfscTipoAmbiente FAmbiente;
    QString FURL, FContentType, FGrantType, FScope, FClientID, FClientSecret;
    std::vector<TParams> FHeaderParamsList;
    QString FArqLOG;
    int m_pedidos = 0;
};

// How long before its expiry a token is renewed, in days (one minute).
inline constexpr double kMargemRenovacaoToken = 60.0 / 86400.0;

} // namespace tavil::backoffice::boleto
