#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

namespace tavil::test {

// Troco Simples on an HTTPS server of 127.0.0.1. POST /api/token (form fields) issues "ts-N" for the
// accepted e-mail and password (else 400 with "O login ou senha está incorreto."); every other call needs the
// token last issued (else 401). GET /api/user/enterprises answers `empresas`; POST
// /api/v3/debtscollection/<id> answers success with paymentRequestId 77; GET
// /api/v2/debtscollection/status/<n> the next scripted status
// ("pendente" once the script ran out); POST /api/v2/enterprise/<id>/delivery answers success. `recusaUmaVez`
// answers the next charge or deposit 401 once; `forca` answers a path prefix with a fixed answer.
class TrocoSimplesStandIn
{
public:
    using Answer = HttpsStandIn::Answer;
    TrocoSimplesStandIn();

    QString baseUrl() const { return m_servidor.baseUrl(); }
    std::vector<ReceivedRequest> requests() const { return m_servidor.requests(); }
    std::vector<ReceivedRequest> requests(const QByteArray &caminho) const;
    // Writes [TROCO_SIMPLES] ENDERECO and CA_BUNDLE into the tavil.ini of `pasta`.
    void configura(const QString &pasta) const;

    void empresas(const QByteArray &lista);
    void estados(const std::deque<QString> &estados);
    void recusaUmaVez();
    void forca(const QByteArray &prefixo, std::optional<Answer> resposta);
    void invalidaToken();

private:
    Answer atende(const ReceivedRequest &r);
    HttpsStandIn m_servidor;
    mutable std::mutex m_mutex;
    QString m_token;
    int m_emitidos = 0;
    QByteArray m_empresas = "[]";
    std::deque<QString> m_estados;
    bool m_recusa = false;
    std::map<QByteArray, Answer> m_forcadas;
};

} // namespace tavil::test
