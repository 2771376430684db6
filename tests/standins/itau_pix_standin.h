#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

namespace tavil::test {

// The Itaú PIX connection on an HTTPS server of 127.0.0.1. GET /v1/wallets answers 401 unless the bearer
// token is the one last issued; POST /pdvauth issues "token-N"/"refresh-N" for the accepted credentials
// (else 401). Orders live in memory: POST /order creates one "pending"; GET /order/<id> turns it "approved"
// at the read given by `aprovaNaLeitura`; DELETE /order/<id> cancels it, DELETE /order/<id>/refund refunds
// it. An order request with a token other than the issued one is answered 401. The forced answer of the
// longest matching path prefix takes the place of all of that. The store's registration: POST /pdvsysauth
// issues "sys-token-N" for the partner key and POS product given by `parceiro` (else 401); POST
// /registration/pub with that bearer answers the credentials "ak-N", "sk-N" and the client id "cid-N".
class ItauPixStandIn
{
public:
    using Answer = HttpsStandIn::Answer;

    struct Pedido
    {
        QString status = QStringLiteral("pending");
        int leituras = 0;
        int aprovaNaLeitura = 0; // 0: never by reading
        QString criadoEm = QStringLiteral("Tue, 05 Mar 2024 13:00:00 GMT");
        QString pagoEm;
        double total = 0;
    };

    ItauPixStandIn();

    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }
    std::vector<ReceivedRequest> requests() const { return m_servidor.requests(); }
    // Writes [CONEXAO_ITAU] ENDERECO and CA_BUNDLE into the tavil.ini of `pasta`.
    void configura(const QString &pasta) const;

    void credenciais(const QString &accessKey, const QString &clientId, const QString &secretKey);
    void recusaCredenciais(bool recusa);
    void parceiro(const QString &chaveAcesso, const QString &produtoPdv);
    void emiteToken(const QString &token); // the token the probe accepts
    QString tokenValido() const;
    void cria(const QString &orderId, const Pedido &pedido);
    std::optional<Pedido> pedido(const QString &orderId) const;
    void forca(const QByteArray &prefixo, std::optional<Answer> resposta);

private:
    Answer atende(const ReceivedRequest &r);
    QByteArray estado(const QString &id, const Pedido &p) const;
    HttpsStandIn m_servidor;
    mutable std::mutex m_mutex;
    QString m_accessKey = QStringLiteral("chave-acesso");
    QString m_clientId = QStringLiteral("cliente-1");
    QString m_secretKey = QStringLiteral("segredo-1");
    bool m_recusa = false;
    QString m_token;
    int m_emitidos = 0;
    int m_registros = 0;
    QString m_chaveParceiro = QStringLiteral("chave-parceiro");
    QString m_produtoPdv = QStringLiteral("produto-pdv");
    QString m_tokenParceiro;
    int m_criados = 0;
    std::map<QString, Pedido> m_pedidos;
    std::map<QByteArray, Answer> m_forcadas;
};

} // namespace tavil::test
