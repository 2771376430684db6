#pragma once

#include <functional>

#include <QJsonObject>
#include <QString>

#include "platform/net/http_client.h"

// The card-payment platform (Zoop) as the back office and the till share it: the store's settings
// (`TZoopDados`, one copy per program) and the two calls of the maker's data API that list a day's transfers
// and read one transaction. No widgets and no database: the caller hands in the parameter reader. Every call
// goes over verified TLS with the publishable key as an HTTP Basic credential; nothing is logged.
namespace tavil::shared {

// The installation's side: tavil.ini [ZOOP] (shipped values in config/padrao.ini).
struct ConfiguracaoZoop
{
    QString endereco;      // the data API's base ("https://host/"); the paths are appended
    QString plataformaId;  // the maker's app on the platform (32 lower-case hexadecimal digits)
    QString marketplaceId; // the platform's marketplace (32 lower-case hexadecimal digits)
    platform::net::HttpClientOptions opcoesHttp;
};
// [ZOOP] ENDERECO_CONCILIACAO, PLATAFORMA_ID, MARKETPLACE_ID, CA_BUNDLE.
ConfiguracaoZoop LeConfiguracaoZoop();

class TZoopDados
{
public:
    static inline QString SellerID;
    static inline QString PublishableKey;
    static inline QString Email;
    static inline bool Habilitado = false;
    static inline QString Autorizacao; // base64 of the publishable key and ":"
    static inline QString MarketplaceID;

    // Reads ZOOP_SELLER_ID, ZOOP_PUBLISHABLE_KEY and ZOOP_EMAIL through `leParametro` (the shared rows);
    // without both the seller id and the key, the authorisation and the marketplace keep their values.
    static void Carregar(const std::function<QString(const QString &)> &leParametro,
                         const ConfiguracaoZoop &configuracao);
};

// Where a transfer list or a transaction is read: the store's own ("1") or the maker's app ("2").
enum class TOrigemZoop { Direta = 1, Pravelo = 2 };

class TZoopApi
{
public:
    explicit TZoopApi(ConfiguracaoZoop configuracao);

    // The day's transfers from `deslocamento` entries on; `inicio` and `fim` in Unix seconds. An HTTP or
    // reading failure raises std::runtime_error with its message.
    QJsonObject Transferencias(int deslocamento, TOrigemZoop origem, qint64 fim, qint64 inicio);
    QJsonObject Transacao(const QString &id, TOrigemZoop origem);
    // The body of the last answer, as it came.
    QByteArray ultimaResposta;

private:
    QJsonObject pede(const QString &caminho);
    ConfiguracaoZoop m_configuracao;
};

} // namespace tavil::shared
