/*
 * Shortens an address by posting JSON to one of two web services. TShortenerFactory picks the
 * service by the token and hands it a new HTTP client and the settings. Both Shorten methods build
 * an endpoint, refuse it when RecusaSemHttps objects, and let postaJson send the request and read
 * one member of the answer. postaJson reports failures as std::runtime_error, which the Shorten
 * methods turn into EEncurtador with a text for the user.
 */
#include "shared/routines/messaging/url_shortener.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/net/http_client.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// Ends with a line break because the technical cause is appended directly to it.
const QString kFalhaGeral =
    QStringLiteral("Não foi possível gerar o link de consulta no momento, tente novamente "
                   "mais tarde.\r\n\r\nExceção ao encurtar a URL:\r\n");
// Serves as a marker as well as a text: postaJson throws it and both Shorten methods compare the
// caught text with it, so the two sides must share this constant.
const QString kProibido = QStringLiteral("HTTP/1.0 403 Forbidden");

// Lets a setting be written with or without closing slashes: "host//" becomes "host", and adding
// "/v4/bitlinks" then gives a single slash.
QString semBarraFinal(QString endereco)
{
    endereco = endereco.trimmed();
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco;
}

// The headers common to both services; each Shorten adds its own authorization header to the
// returned copy.
platform::net::HttpHeaders cabecalhosJson()
{
    return {{"Accept", "application/json"},
            {"Content-Type", "application/json"},
            {"Content-Encoding", "utf-8"},
            {"User-Agent", "Mozilla/3.0 (compatible;Indy Library)"}};
}

// Posts the JSON object and reads the string member `membro` of the answer; any failure raises the
// error's text (an answer of 403 as "HTTP/1.0 403 Forbidden").
QString postaJson(platform::net::HttpClient &cliente, const QString &url, const QJsonObject &corpo,
                  platform::net::HttpHeaders cabecalhos, const QString &membro)
{
    platform::net::HttpResponse resposta;
    try {
        resposta = cliente.post(url, QJsonDocument(corpo).toJson(QJsonDocument::Compact), cabecalhos);
    } catch (const platform::net::HttpError &e) {
        // Converts the client's error to the type the callers catch, keeping only its message.
        throw std::runtime_error(e.message().toStdString());
    }
    // Must come before the range test below, which would also catch 403 but with the text
    // "HTTP/1.1 403", and the callers would no longer recognise the refusal.
    if (resposta.status == 403)
        throw std::runtime_error(kProibido.toStdString());
    if (resposta.status < 200 || resposta.status >= 300)
        throw std::runtime_error(QStringLiteral("HTTP/1.1 %1").arg(resposta.status).toStdString());
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body, &erro);
    // An answer that is not a JSON object leaves an undefined value, so broken JSON, an array, a
    // missing member, a non-string and an empty string all end in the same error.
    const QJsonValue valor = doc.isObject() ? doc.object().value(membro) : QJsonValue();
    if (erro.error != QJsonParseError::NoError || !valor.isString() || valor.toString().isEmpty())
        throw std::runtime_error(QStringLiteral("Resposta sem o campo %1.").arg(membro).toStdString());
    return valor.toString();
}

std::shared_ptr<platform::net::HttpClient> clienteHttp(const TConfiguracaoEncurtador &c)
{
    platform::net::HttpClientOptions o;
    o.extraCaFile = c.caBundle;
    o.timeoutMilliseconds = c.timeoutMilissegundos;
    return std::make_shared<platform::net::HttpClient>(o);
}

} // namespace

TConfiguracaoEncurtador LeConfiguracaoEncurtador()
{
    // The timeout is not among the settings read here and keeps the structure's default of 30000
    // ms.
    auto le = [](const char *chave) {
        return LeConfiguracaoInstalacao(QStringLiteral("ENCURTADOR"), QString::fromLatin1(chave)).trimmed();
    };
    TConfiguracaoEncurtador c;
    c.bitlyApi = le("BITLY_API");
    c.bitlyDominio = le("BITLY_DOMINIO");
    c.tavilUrl = le("SERVICO");
    c.tavilToken = le("TOKEN_SERVICO");
    c.caBundle = le("CA");
    return c;
}

// The settings are read once, at construction; a later change is seen only by a new factory.
TShortenerFactory::TShortenerFactory() : m_configuracao(LeConfiguracaoEncurtador()) {}

TShortenerFactory::TShortenerFactory(TConfiguracaoEncurtador configuracao)
    : m_configuracao(std::move(configuracao))
{
}

// The shortener receives its own copy of the settings and shares ownership of its client, so it
// may outlive the factory.
std::unique_ptr<IShortener> TShortenerFactory::Shortener(const QString &Token)
{
    if (!Token.isEmpty())
        return std::make_unique<TShortenerBitly>(Token, clienteHttp(m_configuracao), m_configuracao);
    return std::make_unique<TShortenerTavil>(clienteHttp(m_configuracao), m_configuracao);
}

TShortenerBitly::TShortenerBitly(const QString &token, std::shared_ptr<platform::net::HttpClient> cliente,
                                 TConfiguracaoEncurtador configuracao)
    : m_token(token), FIdHTTP(std::move(cliente)), m_configuracao(std::move(configuracao))
{
    // Raised at creation, so callers must expect EEncurtador from the factory's Shortener as well
    // as from Shorten.
    if (token.trimmed().isEmpty())
        throw EEncurtador(QStringLiteral("Bitly Token é inválido"));
}

QString TShortenerBitly::Shorten(const QString &LongURL, const QString &Title)
{
    platform::net::HttpHeaders cabecalhos = cabecalhosJson();
    const QString endereco = semBarraFinal(m_configuracao.bitlyApi) + QStringLiteral("/v4/bitlinks");
    // The refusal comes before the token is put in a header and before anything is sent. It is
    // thrown outside the try below, so its text reaches the user without the general failure
    // prefix.
    if (const QString recusa = RecusaSemHttps(endereco, QStringLiteral("ao encurtador de links"));
        !recusa.isEmpty())
        throw EEncurtador(recusa);
    cabecalhos.emplace_back("Authorization", "Bearer " + m_token.toUtf8());
    QJsonObject corpo;
    corpo.insert(QStringLiteral("domain"), m_configuracao.bitlyDominio);
    corpo.insert(QStringLiteral("title"), Title);
    corpo.insert(QStringLiteral("long_url"), LongURL);
    try {
        return postaJson(*FIdHTTP, endereco, corpo, cabecalhos, QStringLiteral("link"));
    } catch (const std::runtime_error &e) {
        // toStdString wrote UTF-8 and fromUtf8 reads it back, so accents survive and the
        // comparison with kProibido is exact.
        const QString texto = QString::fromUtf8(e.what());
        if (texto == kProibido)
            throw EEncurtador(QStringLiteral("Acesso negado. Verifique o Token Bitly.\r") + texto);
        throw EEncurtador(kFalhaGeral + texto);
    }
}

TShortenerTavil::TShortenerTavil(std::shared_ptr<platform::net::HttpClient> cliente,
                                 TConfiguracaoEncurtador configuracao)
    : FIdHTTP(std::move(cliente)), m_configuracao(std::move(configuracao))
{
}

// The title is ignored: this service is sent the address only.
QString TShortenerTavil::Shorten(const QString &LongURL, const QString &)
{
    platform::net::HttpHeaders cabecalhos = cabecalhosJson();
    const QString endereco =
        semBarraFinal(m_configuracao.tavilUrl) + QStringLiteral("/rpc/v1/shorten.short-url");
    if (const QString recusa = RecusaSemHttps(endereco, QStringLiteral("ao encurtador de links"));
        !recusa.isEmpty())
        throw EEncurtador(recusa);
    cabecalhos.emplace_back("shorten-authorization", m_configuracao.tavilToken.toUtf8());
    QJsonObject corpo;
    corpo.insert(QStringLiteral("url"), LongURL);
    try {
        return postaJson(*FIdHTTP, endereco, corpo, cabecalhos, QStringLiteral("shortUrl"));
    } catch (const std::runtime_error &e) {
        const QString texto = QString::fromUtf8(e.what());
        // Here the token comes from the installation settings, and the message does not ask the
        // user to check it.
        if (texto == kProibido)
            throw EEncurtador(QStringLiteral("Acesso negado.\r") + texto);
        throw EEncurtador(kFalhaGeral + texto);
    }
}

} // namespace tavil::shared
