#pragma once

#include <atomic>

#include <QByteArray>
#include <QString>

#include "standins/bank_standins.h"

// The boleto interfaces of Sicredi (version 2 with its password-grant token, and the older e-commerce
// one with a transaction key per request) and of Sicoob (client-credentials token, production and
// sandbox), on one HTTPS server of the test authority that demands a client certificate of the same
// authority. Each endpoint checks the credentials it is sent and answers like the bank; a test scripts
// other answers per path (RoteiroStandIn::roteiro) or holds every answer (Modo::Silencio).
namespace tavil::test {

class BoletoBancosStandIn : public RoteiroStandIn
{
public:
    explicit BoletoBancosStandIn(const TestPki &pki);

    // Sicredi V2: the account the token endpoint accepts.
    static inline const QByteArray kSicrediUsuario = "cooperado748";
    static inline const QByteArray kSicrediSenha = "a&b=c+d";
    static inline const QByteArray kSicrediApiKey = "key-748-9f8e7d";
    // Tokens handed out are "tok-sicredi-<n>" ("tok-sicoob-<n>"), n counting from 1; each answer carries
    // "expires_in" = expiraEm unless comExpiracao is false.
    std::atomic<int> expiraEm{300};
    std::atomic<bool> comExpiracao{true};

    // Sicredi e-commerce: the access code and the keys handed out ("chave-ecomm-<n>").
    static inline const QByteArray kSicrediCodigoAcesso = "acesso-ecomm-5511";

    // Sicoob: the client id (also its secret) and the sandbox's fixed token.
    static inline const QByteArray kSicoobClientId = "cli-756-4c3b2a";
    static inline const QByteArray kSicoobTokenSandbox = "1301865f-c6bc-38f3-9f49-666dbcfc59c3";

    int tokensSicredi() const { return m_tokensSicredi; }
    int chavesEcomm() const { return m_chavesEcomm; }
    int tokensSicoob() const { return m_tokensSicoob; }

private:
    std::atomic<int> m_tokensSicredi{0};
    std::atomic<int> m_chavesEcomm{0};
    std::atomic<int> m_tokensSicoob{0};
};

} // namespace tavil::test
