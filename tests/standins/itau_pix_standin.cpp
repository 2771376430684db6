#include "standins/itau_pix_standin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavil::test {

namespace {

HttpsStandIn::Answer json(int status, const QJsonObject &o)
{
    return {status, QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json"};
}

// Error bodies as the service writes them: "\"message\": " with its blank.
HttpsStandIn::Answer erro(int status, const QString &mensagem)
{
    return {status, "{\"message\": \"" + mensagem.toUtf8() + "\"}", "application/json"};
}

} // namespace

ItauPixStandIn::ItauPixStandIn()
{
    m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
}

void ItauPixStandIn::configura(const QString &pasta) const
{
    QFile f(pasta + QStringLiteral("/tavil.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Append);
    f.write("\n[CONEXAO_ITAU]\nENDERECO=" + baseUrl().toUtf8() + "\nENDERECO_HOMOLOGACAO=" +
            baseUrl().toUtf8() + "/homologacao\nCA_BUNDLE=" + caBundle().toUtf8() + "\n");
}

void ItauPixStandIn::credenciais(const QString &accessKey, const QString &clientId, const QString &secretKey)
{
    std::lock_guard lock(m_mutex);
    m_accessKey = accessKey;
    m_clientId = clientId;
    m_secretKey = secretKey;
}

void ItauPixStandIn::parceiro(const QString &chaveAcesso, const QString &produtoPdv)
{
    std::lock_guard lock(m_mutex);
    m_chaveParceiro = chaveAcesso;
    m_produtoPdv = produtoPdv;
}

void ItauPixStandIn::recusaCredenciais(bool recusa)
{
    std::lock_guard lock(m_mutex);
    m_recusa = recusa;
}

void ItauPixStandIn::emiteToken(const QString &token)
{
    std::lock_guard lock(m_mutex);
    m_token = token;
}

QString ItauPixStandIn::tokenValido() const
{
    std::lock_guard lock(m_mutex);
    return m_token;
}

void ItauPixStandIn::cria(const QString &orderId, const Pedido &pedido)
{
    std::lock_guard lock(m_mutex);
    m_pedidos[orderId] = pedido;
}

std::optional<ItauPixStandIn::Pedido> ItauPixStandIn::pedido(const QString &orderId) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pedidos.find(orderId);
    if (it == m_pedidos.end())
        return std::nullopt;
    return it->second;
}

void ItauPixStandIn::forca(const QByteArray &prefixo, std::optional<Answer> resposta)
{
    std::lock_guard lock(m_mutex);
    if (resposta)
        m_forcadas[prefixo] = *resposta;
    else
        m_forcadas.erase(prefixo);
}

QByteArray ItauPixStandIn::estado(const QString &id, const Pedido &p) const
{
    QJsonObject o{
        {QStringLiteral("order_id"), id},
        {QStringLiteral("status"), p.status},
        {QStringLiteral("created_at"), p.criadoEm},
        {QStringLiteral("payment_date"), p.pagoEm},
        {QStringLiteral("total_order"), p.total},
        {QStringLiteral("paid_amount"), p.status == QLatin1String("approved") ? p.total : 0.0},
        {QStringLiteral("wallet"), QStringLiteral("pix")},
        {QStringLiteral("items"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Produto")},
                                                         {QStringLiteral("quantity"), 1},
                                                         {QStringLiteral("unit_price"), p.total}}}}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ItauPixStandIn::Answer ItauPixStandIn::atende(const ReceivedRequest &r)
{
    std::lock_guard lock(m_mutex);
    // The longest forced prefix that matches.
    const Answer *forcada = nullptr;
    qsizetype maior = -1;
    for (const auto &[prefixo, resposta] : m_forcadas)
        if (r.path.startsWith(prefixo) && prefixo.size() > maior) {
            forcada = &resposta;
            maior = prefixo.size();
        }
    if (forcada)
        return *forcada;
    const QByteArray autorizacao = r.header("Authorization");
    const bool autorizado = !m_token.isEmpty() && autorizacao == "Bearer " + m_token.toUtf8();
    if (r.path == "/v1/wallets")
        return autorizado
                   ? json(200, QJsonObject{{QStringLiteral("wallets"), QJsonArray{QStringLiteral("pix")}}})
                   : erro(401, QStringLiteral("Unauthorized"));
    if (r.path == "/pdvauth" && r.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        if (m_recusa || o.value(QStringLiteral("access_key")).toString() != m_accessKey ||
            o.value(QStringLiteral("client_id")).toString() != m_clientId ||
            o.value(QStringLiteral("secret_key")).toString() != m_secretKey)
            return erro(401, QStringLiteral("Invalid credentials"));
        ++m_emitidos;
        m_token = QStringLiteral("token-%1").arg(m_emitidos);
        return json(200, QJsonObject{{QStringLiteral("access_token"), m_token},
                                     {QStringLiteral("refresh_token"),
                                      QStringLiteral("refresh-%1").arg(m_emitidos)}});
    }
    if (r.path == "/pdvsysauth" && r.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        if (o.value(QStringLiteral("access_key")).toString() != m_chaveParceiro ||
            o.value(QStringLiteral("pos_product_id")).toString() != m_produtoPdv)
            return erro(401, QStringLiteral("Invalid partner"));
        m_tokenParceiro = QStringLiteral("sys-token-%1").arg(++m_emitidos);
        return json(200, QJsonObject{{QStringLiteral("access_token"), m_tokenParceiro},
                                     {QStringLiteral("refresh_token"), QStringLiteral("sys-refresh")}});
    }
    if (r.path == "/registration/pub" && r.method == "POST") {
        if (m_tokenParceiro.isEmpty() || autorizacao != "Bearer " + m_tokenParceiro.toUtf8())
            return erro(401, QStringLiteral("Unauthorized"));
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString n = QString::number(++m_registros);
        return json(
            200,
            QJsonObject{{QStringLiteral("customer_access_key"), QStringLiteral("ak-") + n},
                        {QStringLiteral("customer_secret_key"), QStringLiteral("sk-") + n},
                        {QStringLiteral("customer_id"), QStringLiteral("cust-") + n},
                        {QStringLiteral("registration_id"), QStringLiteral("reg-") + n},
                        {QStringLiteral("store_id"), QStringLiteral("store-") + n},
                        {QStringLiteral("client_ids"),
                         QJsonArray{QJsonObject{
                             {QStringLiteral("client_id"), QStringLiteral("cid-") + n},
                             {QStringLiteral("store_pos_id"), QStringLiteral("pos-1")},
                             {QStringLiteral("store_pos_name"),
                              o.value(QStringLiteral("store_pos_names")).toArray().first().toString()}}}}});
    }
    if (!r.path.startsWith("/order"))
        return erro(404, QStringLiteral("Not found"));
    if (!autorizado)
        return erro(401, QStringLiteral("Unauthorized"));
    if (r.path == "/order" && r.method == "POST") {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString id = QStringLiteral("ord-%1").arg(++m_criados);
        Pedido p;
        p.total = o.value(QStringLiteral("total")).toDouble();
        m_pedidos[id] = p;
        return json(200, QJsonObject{{QStringLiteral("order_id"), id},
                                     {QStringLiteral("status"), p.status},
                                     {QStringLiteral("wallet"), QStringLiteral("pix")},
                                     {QStringLiteral("qr_code"),
                                      QStringLiteral("data:image/png;base64,iVBORw0KGgo=")},
                                     {QStringLiteral("qr_code_text"), QStringLiteral("00020126pix")}});
    }
    QString resto = QString::fromUtf8(r.path.mid(7)); // after "/order/"
    const bool estorno = resto.endsWith(QLatin1String("/refund"));
    if (estorno)
        resto.chop(7);
    const auto it = m_pedidos.find(resto);
    if (it == m_pedidos.end())
        return erro(404, QStringLiteral("Order not found"));
    Pedido &p = it->second;
    if (r.method == "GET") {
        ++p.leituras;
        if (p.status == QLatin1String("pending") && p.aprovaNaLeitura > 0 &&
            p.leituras >= p.aprovaNaLeitura) {
            p.status = QStringLiteral("approved");
            p.pagoEm = QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT");
        }
    } else if (r.method == "DELETE" && estorno) {
        if (p.status != QLatin1String("approved"))
            return erro(400, QStringLiteral("Order is not approved"));
        p.status = QStringLiteral("refunded");
    } else if (r.method == "DELETE") {
        if (p.status != QLatin1String("pending"))
            return erro(400, QStringLiteral("Order is not pending"));
        p.status = QStringLiteral("cancelled");
    }
    return {200, estado(resto, p), "application/json"};
}

} // namespace tavil::test
