/*
 * Answers payment calls over HTTPS from state that a test scripts beforehand. The constructor
 * hands atende to the server as its handler, and each request is matched there by path and method.
 * The setters fill the scripts that atende consumes, all under m_mutex, so a test may change them
 * while requests arrive. A client has to log in at /pdvauth before wallets or orders answer, and
 * an order must be created before it can be queried or cancelled.
 */
#include "standins/shipay_standin.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavil::test {

namespace {

HttpsStandIn::Answer json(int status, const QJsonObject &o)
{
    return {status, QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json"};
}

// The message goes into the JSON unescaped, so it must hold no quotes or backslashes.
HttpsStandIn::Answer erro(int status, const char *mensagem)
{
    return {status, QByteArray("{\"message\":\"") + mensagem + "\"}", "application/json"};
}

} // namespace

ShiPayStandIn::ShiPayStandIn()
    : m_carteiras("{\"wallets\":[{\"name\":\"pix\",\"active\":true},{\"name\":\"PicPay\",\"active\":true},"
                  "{\"name\":\"Carteira Antiga\",\"active\":false}]}")
{
    m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
}

std::vector<ReceivedRequest> ShiPayStandIn::requests(const QByteArray &metodo,
                                                     const QByteArray &caminho) const
{
    std::vector<ReceivedRequest> v;
    for (const auto &r : m_servidor.requests())
        if (r.method == metodo && r.path == caminho)
            v.push_back(r);
    return v;
}

void ShiPayStandIn::configura(const QString &pasta) const
{
    // Appending keeps the sections already in the file, and the leading line break starts the new
    // one on its own line.
    QFile f(pasta + QStringLiteral("/tavil.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Append);
    f.write("\n[SHIPAY]\nENDERECO=" + baseUrl().toUtf8() + "\nENDERECO_HOMOLOGACAO=" + baseUrl().toUtf8() +
            "/homologacao\nAVISO=" + baseUrl().toUtf8() + "/aviso\nAVISO_HOMOLOGACAO=" + baseUrl().toUtf8() +
            "/aviso-homologacao\nEMAIL_PADRAO=consumidor@exemplo.com.br\nCA_BUNDLE=" + caBundle().toUtf8() +
            "\n");
}

void ShiPayStandIn::registra(const QString &accessKey, const QString &clientId, const QString &secretKey)
{
    std::lock_guard lock(m_mutex);
    // Registering a client id again replaces its keys.
    m_registros[clientId] = {accessKey, secretKey};
}

void ShiPayStandIn::carteiras(const QByteArray &corpo)
{
    std::lock_guard lock(m_mutex);
    // Kept as raw bytes and sent unparsed, so a test can also serve a malformed list.
    m_carteiras = corpo;
}

void ShiPayStandIn::statusPedido(int status)
{
    std::lock_guard lock(m_mutex);
    // Each entry serves one POST /order: after 500 and 200 are queued, the first order is refused
    // and the second created.
    m_statusPedidos.push_back(status);
}

void ShiPayStandIn::estados(const QString &orderId, const std::vector<QString> &estados)
{
    std::lock_guard lock(m_mutex);
    // Replaces what was left of the script. With "pending", "approved" the third query says
    // "pending" again, so a lasting state must be repeated.
    m_estados[orderId] = std::deque<QString>(estados.begin(), estados.end());
}

void ShiPayStandIn::falhaConsulta(int status)
{
    std::lock_guard lock(m_mutex);
    m_falhaConsulta = status;
}

HttpsStandIn::Answer ShiPayStandIn::atende(const ReceivedRequest &r)
{
    std::lock_guard lock(m_mutex);
    // The prefix also matches /aviso-homologacao, and it is tested before the token because
    // notices need no login.
    if (r.path.startsWith("/aviso"))
        return json(200, QJsonObject{{QStringLiteral("ok"), true}});
    if (r.path == "/pdvauth" && r.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const auto it = m_registros.find(o.value(QStringLiteral("client_id")).toString());
        if (it == m_registros.end() ||
            it->second.accessKey != o.value(QStringLiteral("access_key")).toString() ||
            it->second.secretKey != o.value(QStringLiteral("secret_key")).toString())
            return erro(401, "invalid credentials");
        // There is one current token: a login by another client id makes the earlier token answer
        // 401.
        m_token = QStringLiteral("tok-") + it->first;
        return json(200, QJsonObject{{QStringLiteral("access_token"), m_token},
                                     {QStringLiteral("refresh_token"), QStringLiteral("ref-") + it->first}});
    }
    if (m_token.isEmpty() || r.header("authorization") != "Bearer " + m_token.toUtf8())
        return erro(401, "unauthorized");
    if (r.path == "/wallets" && r.method == "GET")
        return {200, m_carteiras, "application/json"};
    if (r.path == "/order" && r.method == "POST") {
        int status = 200;
        if (!m_statusPedidos.empty()) {
            status = m_statusPedidos.front();
            m_statusPedidos.pop_front();
        }
        if (status != 200)
            return erro(status, "order refused");
        // A refused order returns before this, so it uses no number and the first accepted one is
        // "shp-1".
        const QString id = QStringLiteral("shp-%1").arg(++m_criados);
        m_pedidos[id] = true;
        return json(
            200,
            QJsonObject{{QStringLiteral("order_id"), id},
                        {QStringLiteral("status"), QStringLiteral("pending")},
                        {QStringLiteral("qr_code"), QStringLiteral("data:image/png;base64,iVBORw0KGgo=")},
                        {QStringLiteral("qr_code_text"), QStringLiteral("00020101shipay-") + id}});
    }
    if (r.path.startsWith("/order/")) {
        // "/order/" has 7 characters, so "/order/shp-1" gives "shp-1".
        const QString id = QString::fromUtf8(r.path.mid(7));
        if (r.method == "DELETE") {
            if (!m_pedidos.count(id))
                return erro(404, "order not found");
            // The order stays in m_pedidos, so later queries still answer from its script.
            return json(200, QJsonObject{{QStringLiteral("order_id"), id},
                                         {QStringLiteral("status"), QStringLiteral("cancelled")}});
        }
        // Tested after DELETE, so cancelling works while queries fail, and before the script,
        // which therefore loses no entry.
        if (m_falhaConsulta)
            return erro(m_falhaConsulta, "failed");
        if (!m_pedidos.count(id))
            return erro(404, "order not found");
        QString estado = QStringLiteral("pending");
        // An order without a script gets an empty queue here and stays "pending".
        auto &fila = m_estados[id];
        if (!fila.empty()) {
            estado = fila.front();
            fila.pop_front();
        }
        return json(200, QJsonObject{{QStringLiteral("order_id"), id}, {QStringLiteral("status"), estado}});
    }
    return erro(404, "not found");
}

} // namespace tavil::test
