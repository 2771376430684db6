#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

// Stand-ins of the bank and PIX services on 127.0.0.1, over HttpsStandIn with a certificate of the test
// authority: the Cresol boleto API (password-grant token, titles, sequential occurrences), Banco Inter's
// boleto API (mutual TLS, token, registration, query, paid list in pages, 401 and 429) and the PIX charge
// service (its five calls). Each answers from scripts per path; any of them can answer an HTML page or
// hold its answer (a time-out for a client with a short one).
namespace tavil::test {

class TestPki;

// An HTTPS server answering by path: first the answers scripted for the path (in order), then the route
// given for it (exact path, else the longest route ending in "/" that starts the path), else 404.
class RoteiroStandIn
{
public:
    using Answer = HttpsStandIn::Answer;
    using Rota = std::function<Answer(const ReceivedRequest &)>;
    enum class Modo { Normal, Html, Silencio };

    RoteiroStandIn(const TestPki &pki, bool exigeCertificadoCliente);
    virtual ~RoteiroStandIn() = default;

    void rota(const QByteArray &caminho, Rota rota);
    void roteiro(const QByteArray &caminho, Answer resposta);
    // Html: every request answered 200 with an HTML page. Silencio: every answer held `atrasoMs`.
    void setModo(Modo modo, int atrasoMs = 1500);

    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }
    bool isRunning() const { return m_servidor.isRunning(); }
    std::vector<ReceivedRequest> requests() const { return m_servidor.requests(); }
    // The requests to that path.
    std::vector<ReceivedRequest> requests(const QByteArray &caminho) const;

private:
    Answer responde(const ReceivedRequest &r);
    HttpsStandIn m_servidor;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Rota> m_rotas;
    std::map<QByteArray, std::deque<Answer>> m_roteiros;
    Modo m_modo = Modo::Normal;
    int m_atrasoMs = 1500;
};

// The Cresol API: the token at "/auth/realms/cresol/protocol/openid-connect/token" of baseUrl(), the API
// under apiUrl() ("<base>/api/").
class CresolStandIn : public RoteiroStandIn
{
public:
    explicit CresolStandIn(const TestPki &pki);
    QString apiUrl() const { return baseUrl() + QStringLiteral("/api/"); }
    QString authUrl() const;
    static inline const QByteArray kToken = "tok-cresol-ABC123";
    static inline const QByteArray kRefresh = "ref-cresol-XYZ789";
    // The batches of the period and the occurrences of each batch (JSON arrays).
    void defineLotes(const QByteArray &lotes, const std::map<int, QByteArray> &ocorrencias);
};

// Banco Inter's API, demanding a client certificate of the test authority.
class InterStandIn : public RoteiroStandIn
{
public:
    explicit InterStandIn(const TestPki &pki);
    // Tokens handed out are "tok-inter-<n>", n counting from 1; expires_in of each answer.
    int expiraEm = 3600;
    // The paid boletos the list pages through (seuNumero "S<i>", nossoNumero "N<i>", valor i + 0.5).
    void definePagos(int quantos);

private:
    int m_tokens = 0;
    int m_pagos = 0;
};

// The PIX charge service (api/pix/get answers the charge asked for, not paid).
class PixStandIn : public RoteiroStandIn
{
public:
    explicit PixStandIn(const TestPki &pki);
};

} // namespace tavil::test
