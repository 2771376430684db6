#pragma once

#include <exception>
#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"

// The request routine the relay and the conciliation clients share: one HTTPS exchange (TLS 1.2 or later,
// the peer verified) and the failure text their users are shown. No header value reaches the text.
namespace tavil::shared::acquirer {

struct TPedidoHttpStone
{
    QByteArray metodo;  // "GET", "POST", "PUT"
    QString endereco;   // the endpoint's address, without the parameters
    QString chave;      // the setting of [STONE] the address came from (named when it is not https)
    QString parametros; // appended to the address when `comParametros`
    bool comParametros = true;
    QByteArray corpo;
    platform::net::HttpHeaders cabecalhos;
    QString caBundle;
    qint64 limiteCorpo = 0; // 0: the client's default
    int tempoLimiteSegundos = 60;
};

struct TRespostaHttpStone
{
    bool ok = false;
    platform::net::HttpResponse resposta;
    int codigo = 0; // the HTTP status of an error answer; 0 for a transport failure
    QString linhaStatus; // the status line of an error answer
    QString
        primeiroBloco; // the status line and the first 500 characters of the body, or the failure's message
};

// Runs the request. An answer with a status of 300 or above is a failure (no redirect is followed); an
// address that is not https is refused before anything is sent.
TRespostaHttpStone ExecutaHttpStone(const TPedidoHttpStone &pedido);

// The failure text: `codigo` + " - " + `primeiroBloco` + `extra`, then the "URL: " block with the address
// (never the parameters) and, when there are parameters, the "Parâmetros: " block.
QString TextoFalhaStone(int codigo, const QString &primeiroBloco, const QString &extra,
                        const QString &endereco, const QString &parametros);

// A new answer object filled from the text; a failure while filling leaves its message in `erro` and the
// object as far as it was filled.
template <typename T> std::unique_ptr<T> LeRespostaJson(const QString &texto, QString &erro)
{
    auto objeto = std::make_unique<T>();
    try {
        objeto->LerJson(texto.toUtf8());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    return objeto;
}

// The headers every request sends (before the client's own ones).
platform::net::HttpHeaders CabecalhosBaseStone();

} // namespace tavil::shared::acquirer
