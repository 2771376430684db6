#include "standins/scanntech_standin.h"

namespace tavil::test {

ScannTechStandIn::ScannTechStandIn(const QString &usuario, const QString &senha)
    : m_autorizacao("Basic " + (usuario + QLatin1Char(':') + senha).toLatin1().toBase64())
{
    m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
}

void ScannTechStandIn::setPromocoes(const QByteArray &json)
{
    std::lock_guard l(m_mutex);
    m_promocoes = json;
}

void ScannTechStandIn::setReenvios(const QByteArray &movimentos, const QByteArray &fechamentos)
{
    std::lock_guard l(m_mutex);
    m_reenviosMovimentos = movimentos;
    m_reenviosFechamentos = fechamentos;
}

void ScannTechStandIn::setRespostaLote(const QByteArray &json)
{
    std::lock_guard l(m_mutex);
    m_respostaLote = json;
}

void ScannTechStandIn::setStatusUpload(int status)
{
    std::lock_guard l(m_mutex);
    m_statusUpload = status;
}

HttpsStandIn::Answer ScannTechStandIn::atende(const ReceivedRequest &r)
{
    std::lock_guard l(m_mutex);
    if (r.header("Authorization") != m_autorizacao)
        return {401,
                "<html><head><title>Apache Tomcat - Error report</title></head><body><h1>HTTP Status 401 - "
                "Unauthorized</h1></body></html>",
                "text/html"};
    if (r.header("backEnd-version").isEmpty() || r.header("pdv-version").isEmpty())
        return {400, "{\"message\": \"versões ausentes\"}"};
    const QByteArray caminho = r.path;
    if (r.method == "GET" && caminho.endsWith("/promociones") && r.queryValue("estado") == "ACEPTADA")
        return {200, m_promocoes};
    if (r.method == "GET" && caminho.endsWith("/solicitudes/movimientos"))
        return {200, m_reenviosMovimentos};
    if (r.method == "GET" && caminho.endsWith("/solicitudes/cierresDiarios"))
        return {200, m_reenviosFechamentos};
    if (r.method == "POST" && caminho.endsWith("/movimientos/lotes"))
        return {m_statusUpload, m_respostaLote};
    if (r.method == "POST" && (caminho.endsWith("/movimientos") || caminho.endsWith("/cierresDiarios")))
        return {m_statusUpload, "{}"};
    return {404, "{\"message\": \"not found\"}"};
}

} // namespace tavil::test
