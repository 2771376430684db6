#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

namespace tavil::test {

// The card acquirer's three services on one HTTPS server of 127.0.0.1: the maker's relay (an order's
// events, a merchant's statement of a day), the conciliation API (access status and grant, a day's gzip
// statement) and the order API (create, get, close with PATCH, print). Orders live in memory: created
// "pending", paid by the test (`paga`: a charge and its "charge.paid" event), closed once (a second close
// answers 400 "this order is closed"). A forced answer for a path prefix takes the place of all of that.
class StoneStandIn
{
public:
    using Answer = HttpsStandIn::Answer;

    struct Cobranca
    {
        qint64 centavos = 0;
        QString status = QStringLiteral("paid");
        QString bandeira = QStringLiteral("VISA");
        QString funding = QStringLiteral("credit");
        QString parcelas = QStringLiteral("1");
    };

    StoneStandIn();

    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }
    std::vector<ReceivedRequest> requests() const { return m_servidor.requests(); }
    std::vector<ReceivedRequest> requests(const QByteArray &prefixo) const;

    // Writes the [STONE] section of tavil.ini in `pasta` pointing every service at this server.
    void configura(const QString &pasta) const;

    // Forces the answer of every request whose path starts with `prefixo` (an empty status removes it).
    void forca(const QByteArray &prefixo, std::optional<Answer> resposta);

    // Requests whose path starts with `prefixo` are answered only after `ms` milliseconds (0 removes it).
    void silencio(const QByteArray &prefixo, int ms);

    // Orders.
    void paga(const QString &id, const Cobranca &cobranca);
    // Leaves the order's charges alone and gives the relay these events instead (a JSON text).
    void eventosRelay(const QString &id, const QByteArray &json);
    QString statusPedido(const QString &id) const;
    bool fechado(const QString &id) const;
    QStringList pedidos() const;
    // An order made by the test (not through a create request).
    void criaPedido(const QString &id, qint64 centavos);

    // Conciliation.
    QString acesso = QStringLiteral("Allowed");
    int statusConcessao = 200;
    void extrato(const QString &dia, const QByteArray &xml); // the API's file of that day (gzip'ed when sent)
    void extratoCompactado(const QString &dia, const QByteArray &gzip);
    void extratoRelay(const QString &codigo, const QString &dia, const QByteArray &xml);

    static QByteArray gzip(const QByteArray &dados);

private:
    struct Pedido
    {
        qint64 centavos = 0;
        QString status = QStringLiteral("pending");
        bool fechado = false;
        std::vector<Cobranca> cobrancas;
        std::optional<QByteArray> eventos;
    };
    Answer atende(const ReceivedRequest &r);
    QByteArray jsonPedido(const QString &id, const Pedido &p) const;
    QByteArray eventosDe(const QString &id, const Pedido &p) const;

    mutable std::mutex m_mutex;
    std::map<QString, Pedido> m_pedidos;
    std::map<QByteArray, Answer> m_forcadas;
    std::map<QByteArray, int> m_silencios;
    std::map<QString, QByteArray> m_extratos;
    std::map<QString, QByteArray> m_extratosRelay;
    int m_proximo = 1;
    HttpsStandIn m_servidor;
};

} // namespace tavil::test
