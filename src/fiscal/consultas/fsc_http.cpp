#include "fiscal/consultas/fsc_http.h"

#include <zlib.h>

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

QByteArray DescompactaResposta(const QByteArray &corpo)
{
    const bool gzip = corpo.size() > 2 && uchar(corpo[0]) == 0x1f && uchar(corpo[1]) == 0x8b;
    const bool zlib =
        corpo.size() > 2 && uchar(corpo[0]) == 0x78 && ((uchar(corpo[0]) << 8) | uchar(corpo[1])) % 31 == 0;
    if (!gzip && !zlib)
        return corpo;
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) // either header
        throw EFscException(QStringLiteral("Não foi possível descompactar a resposta."));
    QByteArray saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(corpo.constData()));
    z.avail_in = uInt(corpo.size());
    int r = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    } while (r != Z_STREAM_END);
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EFscException(QStringLiteral("Não foi possível descompactar a resposta."));
    return saida;
}

platform::net::HttpClientOptions TFscHTTP::opcoes() const
{
    platform::net::HttpClientOptions o;
    o.extraCaFile = ArquivoCAs;
    o.timeoutMilliseconds = TimeOut;
    if (!ProxyHost.trimmed().isEmpty()) {
        o.proxy = ProxyHost.trimmed() +
                  (ProxyPort.trimmed().isEmpty() ? QString() : QLatin1Char(':') + ProxyPort.trimmed());
        o.proxyUser = ProxyUser;
        o.proxyPassword = ProxyPass;
    }
    return o;
}

void TFscHTTP::HTTPGet(const QString &url, const platform::net::HttpHeaders &cabecalhos)
{
    RespHTTP.clear();
    HTTPResultCode = 0;
    ContentType.clear();
    if (OnAntesAbrirHTTP)
        OnAntesAbrirHTTP(url);
    platform::net::HttpResponse resposta;
    try {
        platform::net::HttpClient cliente(opcoes());
        resposta = cliente.get(url, cabecalhos);
    } catch (const platform::net::HttpError &e) {
        throw EFscException(e.message());
    }
    HTTPResultCode = resposta.status;
    ContentType = resposta.header("Content-Type");
    RespHTTP = DescompactaResposta(resposta.body);
    if (resposta.status < 200 || resposta.status > 202)
        throw EFscException(QStringLiteral("Erro HTTP: %1\r\nURL: %2").arg(resposta.status).arg(url));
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
