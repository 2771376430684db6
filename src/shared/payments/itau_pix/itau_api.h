#pragma once

#include <QByteArray>
#include <QString>

#include "shared/payments/itau_pix/itau_documents.h"

namespace tavil::platform::db {
class Connection;
}

// The client of the Itaú PIX connection (REST with a bearer token): the request object, its failure
// messages and the token refresh. Tokens and the secret key never reach a log or a message.
namespace tavil::shared::pix {

// The service's base address (no trailing slash) every path is appended to. Until set, the installation
// setting [CONEXAO_ITAU] ENDERECO of tavil.ini, or ENDERECO_HOMOLOGACAO while [CONFIG] MODO_DIAGNOSTICO is
// "S".
QString EnderecoConexaoItau();
void DefineEnderecoConexaoItau(const QString &endereco); // empty: back to the settings
QString EnderecoConexaoItauConfigurado();

// The stored access token (the one settings row; empty when there is none).
QString LeTokenItau(platform::db::Connection &conexao);

class TAPI
{
public:
    QString Method = QStringLiteral("GET"); // "POST", "GET" or "DELETE"
    QString URL;                            // the full address of a POST
    QString AccessToken;                    // empty: no Authorization header
    QByteArray Json;                        // the POST body, UTF-8

    // Runs the request (a POST to `URL` with `Json`; a GET or DELETE to `url`) and returns the answer's body.
    // A failure is shown here (caption "Atenção") and gives empty text; nothing is raised.
    QString APIEnv(const QString &url = QString());
    // Shows "Erro ao processar os dados: " and the message from its first "\"message\": " on, cut to 1000
    // characters.
    static void TrataErro(const QString &mensagem);
    // Makes sure the stored token is accepted: a probe of /v1/wallets; on 401 or 403 a new /pdvauth whose
    // tokens are stored (in a transaction of its own).
    void AtualizaTokenItau(platform::db::Connection &conexao);
};

// A message with the caption "Atenção" and the information icon (the connection's messages).
void MensagemAtencao(const QString &texto);

// The text TrataErro shows for `mensagem`.
QString TextoTrataErro(const QString &mensagem);

// Writes an order's state (status, created and paid dates) to its row, by the order id, in a transaction of
// its own. An answer without an order id changes nothing.
void GravaEstadoPedidoItau(platform::db::Connection &conexao, const TRetornoPagPIX &estado);

} // namespace tavil::shared::pix
