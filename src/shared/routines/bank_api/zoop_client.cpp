/*
 * Loads the store's card-platform settings and asks the data API for transfers and transactions.
 * Carregar fills the static members of TZoopDados, which every TZoopApi in the program shares, and
 * must run before the first request because pede takes the credential from there. Transferencias
 * and Transacao only build the path; pede sends it, checks the answer and returns its JSON object.
 * Failures found on the way leave pede as std::runtime_error with a readable text.
 */
#include "shared/routines/bank_api/zoop_client.h"

#include <stdexcept>

#include <QJsonDocument>
#include <QUrl>

#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

ConfiguracaoZoop LeConfiguracaoZoop()
{
    ConfiguracaoZoop c;
    c.endereco =
        ComBarraFinal(LeEnderecoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("ENDERECO_CONCILIACAO")));
    c.plataformaId = LeEnderecoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("PLATAFORMA_ID"));
    c.marketplaceId = LeEnderecoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("MARKETPLACE_ID"));
    c.opcoesHttp = OpcoesHttpBanco(LeEnderecoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("CA_BUNDLE")));
    return c;
}

void TZoopDados::Carregar(const std::function<QString(const QString &)> &leParametro,
                          const ConfiguracaoZoop &configuracao)
{
    SellerID = leParametro(QStringLiteral("ZOOP_SELLER_ID")).trimmed();
    PublishableKey = leParametro(QStringLiteral("ZOOP_PUBLISHABLE_KEY")).trimmed();
    Email = leParametro(QStringLiteral("ZOOP_EMAIL")).trimmed();
    // Both values are needed: the key signs the requests and the seller id names the owner in the
    // store's transfer list. Callers must go by this flag, since pede does not test it.
    Habilitado = !SellerID.isEmpty() && !PublishableKey.isEmpty();
    if (!Habilitado)
        return;
    // HTTP Basic encodes "user:password"; the key is the user and the password is empty, hence the
    // final colon. A key "k" gives "k:" and so "azo=".
    Autorizacao = QString::fromLatin1((PublishableKey + QLatin1Char(':')).toUtf8().toBase64());
    MarketplaceID = configuracao.marketplaceId;
}

TZoopApi::TZoopApi(ConfiguracaoZoop configuracao) : m_configuracao(std::move(configuracao)) {}

QJsonObject TZoopApi::pede(const QString &caminho)
{
    const QString endereco = ComBarraFinal(m_configuracao.endereco) + caminho;
    // Checked before the client is created, so the credential does not go out to a refused
    // address.
    if (const QString recusa = RecusaSemHttps(endereco, QStringLiteral("à API de conciliação"));
        !recusa.isEmpty())
        throw std::runtime_error(recusa.toStdString());
    platform::net::HttpClient http(m_configuracao.opcoesHttp);
    const platform::net::HttpHeaders cabecalhos = {
        {"Authorization", "Basic " + TZoopDados::Autorizacao.toLatin1()},
        {"Accept", "application/json"},
        {"User-Agent", kAgenteUsuarioBancos}};
    platform::net::HttpResponse r;
    try {
        r = http.get(endereco, cabecalhos);
    } catch (const platform::net::HttpError &e) {
        // Turned into the type the other failures use, so callers need a single catch.
        throw std::runtime_error(
            TextoFalhaComunicacao(e, QStringLiteral("da API de conciliação")).toStdString());
    }
    // Stored before the status and the JSON are checked, so the body of a refused answer can still
    // be read after the exception. When no answer came, it keeps the previous one.
    ultimaResposta = r.body;
    if (r.status < 200 || r.status > 299)
        throw std::runtime_error(
            (QStringLiteral("A API de conciliação respondeu ") + TextoStatusHttp(r.status)).toStdString());
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(r.body, &erro);
    // An array at the top level is refused as well, because callers get an object.
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        throw std::runtime_error(QStringLiteral("A resposta da API de conciliação não pôde ser lida (%1).")
                                     .arg(erro.errorString())
                                     .toStdString());
    return d.object();
}

QJsonObject TZoopApi::Transferencias(int deslocamento, TOrigemZoop origem, qint64 fim, qint64 inicio)
{
    // The owner must fit the origin: the store's seller id for its own transfers, the configured
    // app id otherwise.
    const QString dono = origem == TOrigemZoop::Direta ? TZoopDados::SellerID : m_configuracao.plataformaId;
    // The path wants the start before the end, the reverse of the parameters; both are qint64, so
    // a swap would compile. Origin Direta, owner "abc", start 100, end 200 and offset 0 give
    // "ZoopPay/transfers/1/abc/100/200/0".
    return pede(QStringLiteral("ZoopPay/transfers/%1/%2/%3/%4/%5")
                    .arg(int(origem))
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(dono)))
                    .arg(inicio)
                    .arg(fim)
                    .arg(deslocamento));
}

QJsonObject TZoopApi::Transacao(const QString &id, TOrigemZoop origem)
{
    // Encoding keeps the id a single path segment: "a/b" under origin 2 gives
    // "ZoopPay/transaction/2/a%2Fb".
    return pede(QStringLiteral("ZoopPay/transaction/%1/%2")
                    .arg(int(origem))
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(id))));
}

} // namespace tavil::shared
