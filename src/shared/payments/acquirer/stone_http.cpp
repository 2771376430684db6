/*
 * Runs one HTTPS request for the STONE clients and reports the outcome as a value: `ok` with the
 * answer, an error status with its code, or an HttpError with code 0. TextoFalhaStone then builds
 * the user's message from the code and first block of such a result.
 */
#include "shared/payments/acquirer/stone_http.h"

#include "shared/routines/settings/system_settings.h"

namespace tavil::shared::acquirer {

namespace {
constexpr int kCurlHostNaoEncontrado = 6; // CURLE_COULDNT_RESOLVE_HOST
}

platform::net::HttpHeaders CabecalhosBaseStone()
{
    return {{"Accept", "*/*"}, {"Connection", "keep-alive"}, {"Cache-Control", "no-cache"}};
}

TRespostaHttpStone ExecutaHttpStone(const TPedidoHttpStone &pedido)
{
    TRespostaHttpStone r;
    const QString url = pedido.comParametros ? pedido.endereco + pedido.parametros : pedido.endereco;
    // A non-empty text is the refusal; `ok` stays false and `codigo` 0, as for a transport
    // failure.
    r.primeiroBloco = RecusaEnderecoSemHttps(url, QStringLiteral("STONE"), pedido.chave);
    if (!r.primeiroBloco.isEmpty())
        return r;
    try {
        platform::net::HttpClientOptions opcoes;
        opcoes.caBundle = pedido.caBundle;
        opcoes.minimumTlsVersion = 12;
        opcoes.timeoutSeconds = pedido.tempoLimiteSegundos;
        // Zero or less keeps the client's own limit.
        if (pedido.limiteCorpo > 0)
            opcoes.maxBodyBytes = pedido.limiteCorpo;
        platform::net::HttpClient cliente(opcoes);
        r.resposta = cliente.request(pedido.metodo, url, pedido.corpo, pedido.cabecalhos);
        if (r.resposta.status >= 300) {
            r.codigo = r.resposta.status;
            // An answer without a status line gets a built one, for instance "HTTP/1.1 404".
            r.linhaStatus = r.resposta.statusLine.isEmpty()
                                ? QStringLiteral("HTTP/1.1 ") + QString::number(r.resposta.status)
                                : QString::fromUtf8(r.resposta.statusLine);
            // Cut after decoding, so no multi-byte character is split; the full body remains in
            // `resposta`.
            r.primeiroBloco =
                r.linhaStatus + QStringLiteral("\r\n") + QString::fromUtf8(r.resposta.body).left(500);
            return r;
        }
        r.ok = true;
    } catch (const platform::net::HttpError &e) {
        r.codigo = 0;
        r.primeiroBloco = e.message();
        // The name of the service that could not be found: the callers' no-internet hint looks for it.
        if (e.code() == kCurlHostNaoEncontrado)
            r.primeiroBloco += QStringLiteral(" (Host not found)");
    }
    return r;
}

QString TextoFalhaStone(int codigo, const QString &primeiroBloco, const QString &extra,
                        const QString &endereco, const QString &parametros)
{
    // With code 404 the text starts "404 - " and the address follows on its own line.
    QString texto = primeiroBloco + extra + QStringLiteral("\r\n\r\n") + QStringLiteral("URL: ") +
                    QStringLiteral("\r\n") + endereco;
    if (!parametros.isEmpty())
        texto +=
            QStringLiteral("\r\n\r\n") + QStringLiteral("Parâmetros: ") + QStringLiteral("\r\n") + parametros;
    return QString::number(codigo) + QStringLiteral(" - ") + texto;
}

} // namespace tavil::shared::acquirer
