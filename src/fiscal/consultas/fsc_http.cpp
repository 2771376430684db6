/*
 * Carries out the HTTP exchanges of the look-up components and keeps the last answer in the
 * object's fields. HTTPGet and HTTPPost go through HTTPMetodo, which builds the client from
 * opcoes, sends the request and stores the code, phrase, content type and unpacked body; the two
 * then add their check of the code. TextoResposta reads those fields, so it needs a request before
 * it.
 */
#include "fiscal/consultas/fsc_http.h"

#include "fiscal/dfe/fsc_exception.h"
#include "platform/net/inflate.h"

namespace tavil::fiscal {

QByteArray DescompactaResposta(const QByteArray &corpo, qint64 limite)
{
    const bool gzip = corpo.size() > 2 && uchar(corpo[0]) == 0x1f && uchar(corpo[1]) == 0x8b;
    // The two header bytes of zlib, read as one big-endian number, are a multiple of 31: 0x789C is
    // 30876, or 31 times 996. A text that merely starts with "x", also 0x78, is therefore not
    // enough.
    const bool zlib =
        corpo.size() > 2 && uchar(corpo[0]) == 0x78 && ((uchar(corpo[0]) << 8) | uchar(corpo[1])) % 31 == 0;
    if (!gzip && !zlib) {
        if (corpo.size() > limite)
            throw EFscException(
                QStringLiteral("A resposta passou do tamanho máximo de %1 bytes.").arg(limite));
        return corpo;
    }
    QByteArray saida;
    switch (platform::net::inflateLimited(corpo, limite, saida)) {
    case platform::net::InflateResult::Ok:
        return saida;
    case platform::net::InflateResult::TooLarge:
        throw EFscException(
            QStringLiteral("A resposta descompactada passou do tamanho máximo de %1 bytes.").arg(limite));
    case platform::net::InflateResult::Damaged:
        break;
    }
    throw EFscException(QStringLiteral("Não foi possível descompactar a resposta."));
}

platform::net::HttpClientOptions TFscHTTP::opcoes() const
{
    platform::net::HttpClientOptions o;
    o.extraCaFile = ArquivoCAs;
    o.timeoutMilliseconds = TimeOut;
    o.maxBodyBytes = kMaxRespostaConsulta;
    // A blank host means no proxy, and the port and credentials are then left out as well. Host
    // "proxy" with port "8080" gives "proxy:8080"; without a port the host stands alone.
    if (!ProxyHost.trimmed().isEmpty()) {
        o.proxy = ProxyHost.trimmed() +
                  (ProxyPort.trimmed().isEmpty() ? QString() : QLatin1Char(':') + ProxyPort.trimmed());
        o.proxyUser = ProxyUser;
        o.proxyPassword = ProxyPass;
    }
    return o;
}

int TFscHTTP::HTTPMetodo(const QByteArray &metodo, const QString &url,
                         const platform::net::HttpHeaders &cabecalhos, const QByteArray &corpo)
{
    // Cleared before anything can fail, so an exchange that raises does not leave the previous
    // answer to be read as the new one.
    RespHTTP.clear();
    HTTPResultCode = 0;
    HTTPResultText.clear();
    ContentType.clear();
    if (OnAntesAbrirHTTP)
        OnAntesAbrirHTTP(url);
    platform::net::HttpResponse resposta;
    try {
        platform::net::HttpClient cliente(opcoes());
        resposta = cliente.request(metodo, url, corpo, cabecalhos);
    } catch (const platform::net::HttpError &e) {
        throw EFscException(e.message());
    }
    HTTPResultCode = resposta.status;
    // "HTTP/1.1 404 Not Found": the phrase is what follows the code.
    const QList<QByteArray> partes = resposta.statusLine.trimmed().split(' ');
    // In that example the first two parts have 8 and 3 characters, and with the two blanks the
    // phrase starts at 13. A line without a phrase leaves the text empty.
    if (partes.size() > 2)
        HTTPResultText =
            QString::fromLatin1(resposta.statusLine.trimmed().mid(partes[0].size() + partes[1].size() + 2));
    ContentType = resposta.header("Content-Type");
    RespHTTP = DescompactaResposta(resposta.body);
    return HTTPResultCode;
}

void TFscHTTP::HTTPGet(const QString &url, const platform::net::HttpHeaders &cabecalhos)
{
    const int status = HTTPMetodo("GET", url, cabecalhos);
    if (status < 200 || status > 202)
        throw EFscException(QStringLiteral("Erro HTTP: %1\r\nURL: %2").arg(status).arg(url));
}

void TFscHTTP::HTTPPost(const QString &url, const QByteArray &corpo,
                        const platform::net::HttpHeaders &cabecalhos)
{
    const int status = HTTPMetodo("POST", url, cabecalhos, corpo);
    if (status < 200 || status > 202)
        throw EFscException(QStringLiteral("Erro HTTP: %1\r\nURL: %2").arg(status).arg(url));
}

bool TFscHTTP::RespIsUTF8() const
{
    return ContentType.toLower().contains("utf-8") || ContentType.toLower().contains("json");
}

QString TFscHTTP::TextoResposta() const
{
    return RespIsUTF8() ? QString::fromUtf8(RespHTTP) : QString::fromLatin1(RespHTTP);
}

} // namespace tavil::fiscal
