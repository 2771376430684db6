#pragma once

#include <memory>
#include <stdexcept>

#include <QString>

namespace tavil::platform::net {
class HttpClient;
}

// Short links for long consultation addresses: the Bitly service with the user's token (the general
// parameter URL_SHORTENER_TOKEN) or, without one, the maker's short-URL service. Both speak JSON over
// verified TLS.
namespace tavil::shared {

// The services' addresses and the maker's authorization token: installation settings of [ENCURTADOR].
struct TConfiguracaoEncurtador
{
    QString bitlyApi;     // e.g. "https://api-ssl.bitly.com"; "/v4/bitlinks" is added
    QString bitlyDominio; // the short-link domain asked of Bitly
    QString tavilUrl;     // the maker's service; "/rpc/v1/shorten.short-url" is added
    QString tavilToken;   // its authorization token, the same on every installation
    QString caBundle;     // further trusted authorities (PEM); empty: the system's only
    int timeoutMilissegundos = 30000;
};
TConfiguracaoEncurtador LeConfiguracaoEncurtador();

// The failure of a shortening; its text is the user's message.
class EEncurtador : public std::runtime_error
{
public:
    explicit EEncurtador(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

class IShortener
{
public:
    virtual ~IShortener() = default;
    // The short address of `LongURL`; raises EEncurtador.
    virtual QString Shorten(const QString &LongURL, const QString &Title) = 0;
};

class IFactoryMethod
{
public:
    virtual ~IFactoryMethod() = default;
    virtual std::unique_ptr<IShortener> Shortener(const QString &Token) = 0;
};

// Bitly when the token is not empty (a token of blanks included: its creation then raises "Bitly Token é
// inválido"), the maker's service when it is.
class TShortenerFactory : public IFactoryMethod
{
public:
    TShortenerFactory();
    explicit TShortenerFactory(TConfiguracaoEncurtador configuracao);
    std::unique_ptr<IShortener> Shortener(const QString &Token) override;

private:
    TConfiguracaoEncurtador m_configuracao;
};

class TShortenerBitly : public IShortener
{
public:
    TShortenerBitly(const QString &token, std::shared_ptr<platform::net::HttpClient> cliente,
                    TConfiguracaoEncurtador configuracao);
    QString Shorten(const QString &LongURL, const QString &Title) override;

private:
    QString m_token;
    std::shared_ptr<platform::net::HttpClient> FIdHTTP;
    TConfiguracaoEncurtador m_configuracao;
};

class TShortenerTavil : public IShortener
{
public:
    TShortenerTavil(std::shared_ptr<platform::net::HttpClient> cliente, TConfiguracaoEncurtador configuracao);
    QString Shorten(const QString &LongURL, const QString &Title) override;

private:
    std::shared_ptr<platform::net::HttpClient> FIdHTTP;
    TConfiguracaoEncurtador m_configuracao;
};

} // namespace tavil::shared
