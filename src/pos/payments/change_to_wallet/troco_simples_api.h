#pragma once

#include <stdexcept>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The client of Troco Simples, the service that keeps a wallet per consumer CPF: the store's login, a sale
// charged from the consumer's wallet and the change deposited into it. The store's state lives in
// [TROCO_SIMPLES] of tavil_local.ini (the token and the password scrambled); the service's address in
// [TROCO_SIMPLES] ENDERECO of tavil.ini. The token and the password never reach a log or a message.
namespace tavil::pos::troco {

// A failure of the service, with the message the caller shows as it stands.
class ETrocoSimples : public std::runtime_error
{
public:
    explicit ETrocoSimples(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The local settings (tavil_local.ini, section TROCO_SIMPLES).
QString EmailTrocoSimples();
QString SenhaTrocoSimples();
void GravaLoginTrocoSimples(const QString &email, const QString &senha);

// The service's amounts: two decimals, "." for decimals, no thousands separator (1234.56).
QString ValorTrocoSimples(platform::Currency valor);

class TTrocoFacilApi
{
public:
    explicit TTrocoFacilApi(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The service is on: an enterprise id above 0 and a token.
    static bool isActive();
    // Logs the store in with the stored e-mail and password, finds its enterprise by the CNPJ and switches
    // the wallet payment form on. The service is off until it succeeds; a failure raises.
    bool doLogin();
    // Charges the consumer's wallet: the payment request id (0 when the answer holds no number).
    int doCobranca(const QString &cpf, const QString &motivo, platform::Currency valor);
    // True when paid, false while pending; raises when refused.
    bool checkCobranca(int idPagamento);
    // Deposits the value into the consumer's wallet; raises when it failed.
    bool doEntrega(const QString &cpf, platform::Currency valor);

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos::troco
