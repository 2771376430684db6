#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

namespace tavil::test {

// ShiPay on an HTTPS server of 127.0.0.1. POST /pdvauth issues "tok-<client_id>" for a register's keys
// given by `registra` (else 401). Every other call needs the bearer token last issued (else 401): GET
// /wallets answers `carteiras` (a list "wallets" with pix, PicPay and an inactive one by default); POST
// /order answers the next scripted status (200 by default) with order "shp-N", status "pending", its QR and
// QR text; GET /order/<id> answers the next scripted status of that order ("pending" once the script ran
// out); DELETE /order/<id> answers 200, or 404 for an unknown order. POST /api/produto_marketplace
// (the maker's usage notice) answers 200.
class ShiPayStandIn
{
public:
    ShiPayStandIn();

    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }
    std::vector<ReceivedRequest> requests() const { return m_servidor.requests(); }
    std::vector<ReceivedRequest> requests(const QByteArray &metodo, const QByteArray &caminho) const;
    // Writes [SHIPAY] ENDERECO, AVISO and CA_BUNDLE into the tavil.ini of `pasta`.
    void configura(const QString &pasta) const;

    void registra(const QString &accessKey, const QString &clientId, const QString &secretKey);
    void carteiras(const QByteArray &corpo);
    void statusPedido(int status); // the next POST /order
    void estados(const QString &orderId, const std::vector<QString> &estados);
    void falhaConsulta(int status); // every GET /order/<id> answers this status (0: back to normal)

private:
    HttpsStandIn::Answer atende(const ReceivedRequest &r);
    HttpsStandIn m_servidor;
    mutable std::mutex m_mutex;
    struct Chaves
    {
        QString accessKey, secretKey;
    };
    std::map<QString, Chaves> m_registros; // by client id
    QString m_token;
    QByteArray m_carteiras;
    std::deque<int> m_statusPedidos;
    int m_criados = 0;
    std::map<QString, std::deque<QString>> m_estados;
    std::map<QString, bool> m_pedidos;
    int m_falhaConsulta = 0;
};

} // namespace tavil::test
