#pragma once

#include <mutex>

#include <QByteArray>
#include <QString>

#include "standins/https_standin.h"

namespace tavil::test {

// The promotions service on 127.0.0.1 over HTTPS: the promotions of a store, the sales and closing
// uploads and the resend requests. Every request must carry the Basic credentials given and the two
// version headers ("backEnd-version", "pdv-version"); otherwise the service answers 401 with its error
// page (credentials) or 400 (headers).
class ScannTechStandIn
{
public:
    ScannTechStandIn(const QString &usuario, const QString &senha);

    HttpsStandIn &servidor() { return m_servidor; }
    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }

    // The answers (JSON texts).
    void setPromocoes(const QByteArray &json);
    void setReenvios(const QByteArray &movimentos, const QByteArray &fechamentos);
    void setRespostaLote(const QByteArray &json);
    void setStatusUpload(int status);

private:
    HttpsStandIn::Answer atende(const ReceivedRequest &r);

    HttpsStandIn m_servidor;
    QByteArray m_autorizacao;
    std::mutex m_mutex;
    QByteArray m_promocoes = "{\"total\": 0, \"results\": []}";
    QByteArray m_reenviosMovimentos = "[]";
    QByteArray m_reenviosFechamentos = "[]";
    QByteArray m_respostaLote = "{\"idLote\": \"1\", \"status\": \"OK\", \"errores\": []}";
    int m_statusUpload = 200;
};

} // namespace tavil::test
