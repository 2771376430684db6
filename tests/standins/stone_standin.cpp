/*
 * Plays the three services from memory: tests set orders, charges, statements, delays and forced
 * answers through the public methods, and atende turns each request into an answer from that
 * state. The server calls atende through the handler set in the constructor, and m_mutex guards
 * the maps shared between the two sides. A request first waits out its delay, then looks for a
 * forced answer, and only then is routed by its path. Orders created or closed over HTTP change
 * the same map that the tests query.
 */
#include "standins/stone_standin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QThread>

#include <zlib.h>

namespace tavil::test {

namespace {

HttpsStandIn::Answer json(int status, const QByteArray &corpo)
{
    return {status, corpo, "application/json"};
}

QByteArray compacto(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

StoneStandIn::StoneStandIn()
{
    // The handler keeps this, so the object must stay at its address while the server can call it.
    // m_servidor is the last member and is therefore destroyed before the maps and mutex that
    // atende uses.
    m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
}

std::vector<ReceivedRequest> StoneStandIn::requests(const QByteArray &prefixo) const
{
    std::vector<ReceivedRequest> r;
    for (const auto &p : m_servidor.requests())
        if (p.path.startsWith(prefixo))
            r.push_back(p);
    return r;
}

void StoneStandIn::configura(const QString &pasta) const
{
    // The section is appended, and its leading newline keeps the header on a line of its own even
    // if the existing file does not end with one.
    QFile f(pasta + QStringLiteral("/tavil.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Append);
    const QByteArray base = baseUrl().toUtf8();
    f.write("\n[STONE]\nRELAY_ENDERECO=" + base +
            "\nRELAY_AUTORIZACAO=relay#Valor-de-24-chars!\n"
            "CONCILIACAO_ENDERECO=" +
            base +
            "\nCONCILIACAO_TOKEN=0f8fad5b-d9cb-469f-a165-70867728950e\n"
            "CONCILIACAO_RAW_DATA=7c9e6679-7425-40de-944b-e07fc1f90ae7\n"
            "CONCILIACAO_ENCRYPTED_DATA=" +
            QByteArray(128, 'a') + "\nPEDIDOS_ENDERECO=" + base + "\nCA_BUNDLE=" + caBundle().toUtf8() +
            "\n");
}

// A second call with the same prefix replaces the earlier answer, and removing a prefix that was
// not set does nothing.
void StoneStandIn::forca(const QByteArray &prefixo, std::optional<Answer> resposta)
{
    std::lock_guard lock(m_mutex);
    if (resposta)
        m_forcadas[prefixo] = *resposta;
    else
        m_forcadas.erase(prefixo);
}

void StoneStandIn::silencio(const QByteArray &prefixo, int ms)
{
    std::lock_guard lock(m_mutex);
    if (ms > 0)
        m_silencios[prefixo] = ms;
    else
        m_silencios.erase(prefixo);
}

// Adds a charge but leaves the order's own status alone: it stays "pending" until a PATCH closes
// it. An unknown id creates an order with amount 0. A charge whose status is not "paid" is listed
// with paid_amount 0 and produces no event.
void StoneStandIn::paga(const QString &id, const Cobranca &cobranca)
{
    std::lock_guard lock(m_mutex);
    m_pedidos[id].cobrancas.push_back(cobranca);
}

void StoneStandIn::eventosRelay(const QString &id, const QByteArray &texto)
{
    std::lock_guard lock(m_mutex);
    // Once set, even to an empty text, this is sent instead of the generated events; charges added
    // later show up in the order API but not in the relay's answer.
    m_pedidos[id].eventos = texto;
}

QString StoneStandIn::statusPedido(const QString &id) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pedidos.find(id);
    // An unknown order gives an empty string, which tells it apart from one that is still
    // "pending".
    return it == m_pedidos.end() ? QString() : it->second.status;
}

bool StoneStandIn::fechado(const QString &id) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pedidos.find(id);
    return it != m_pedidos.end() && it->second.fechado;
}

QStringList StoneStandIn::pedidos() const
{
    std::lock_guard lock(m_mutex);
    QStringList ids;
    // The ids come in the map's string order, not in order of creation: "or_10" precedes "or_2".
    for (const auto &[id, p] : m_pedidos)
        ids << id;
    return ids;
}

void StoneStandIn::criaPedido(const QString &id, qint64 centavos)
{
    std::lock_guard lock(m_mutex);
    // An existing order keeps its charges and status and only gets the new amount. m_proximo does
    // not move, so an order made here as "or_1" is replaced when the first create request is given
    // that same id.
    m_pedidos[id].centavos = centavos;
}

void StoneStandIn::extrato(const QString &dia, const QByteArray &xml)
{
    // Compression happens now, when the file is stored. The lock is left to extratoCompactado,
    // because std::mutex cannot be locked twice by one thread.
    extratoCompactado(dia, gzip(xml));
}

void StoneStandIn::extratoCompactado(const QString &dia, const QByteArray &dados)
{
    std::lock_guard lock(m_mutex);
    // The bytes are kept and served unchanged, so a test can also supply data that is not valid
    // gzip.
    m_extratos[dia] = dados;
}

void StoneStandIn::extratoRelay(const QString &codigo, const QString &dia, const QByteArray &xml)
{
    std::lock_guard lock(m_mutex);
    // The key has to match what atende rebuilds from the path: code "A" and day "B" are stored as
    // "A/B" and found by /api/stone/arquivo/A/B.
    m_extratosRelay[codigo + QLatin1Char('/') + dia] = xml;
}

QByteArray StoneStandIn::gzip(const QByteArray &dados)
{
    z_stream z{};
    // 15 is the largest window and the added 16 asks zlib for a gzip header and trailer instead of
    // the zlib ones.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, which lets the single deflate call with Z_FINISH
    // complete without a loop; the buffer is cut to total_out afterwards.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

// Takes no lock itself: atende calls it with m_mutex held, and locking again here would deadlock.
QByteArray StoneStandIn::jsonPedido(const QString &id, const Pedido &p) const
{
    QJsonArray cobrancas;
    int n = 0;
    for (const Cobranca &c : p.cobrancas) {
        // Numbers start at 1 and count unpaid charges too. The second charge of "or_1" is
        // "ch_or_1_2" with code "STNor_12", and eventosDe must build the same values for the relay
        // and the order API to agree.
        ++n;
        cobrancas.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("ch_%1_%2").arg(id).arg(n)},
            {QStringLiteral("code"), QStringLiteral("STN%1%2").arg(id).arg(n)},
            {QStringLiteral("amount"), c.centavos},
            {QStringLiteral("paid_amount"), c.status == QLatin1String("paid") ? c.centavos : 0},
            {QStringLiteral("status"), c.status},
            {QStringLiteral("metadata"),
             QJsonObject{{QStringLiteral("account_funding_source"), c.funding},
                         {QStringLiteral("scheme_name"), c.bandeira},
                         {QStringLiteral("installment_quantity"), c.parcelas},
                         {QStringLiteral("authorization_code"), QStringLiteral("AUT%1").arg(n)},
                         {QStringLiteral("terminal_serial_number"), QStringLiteral("12345678")}}}});
    }
    return compacto(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("amount"), p.centavos},
                                {QStringLiteral("status"), p.status},
                                {QStringLiteral("closed"), p.fechado},
                                {QStringLiteral("charges"), cobrancas}});
}

// Called with m_mutex held, like jsonPedido. Without a text from the test, the list starts with
// "order.created", numbered 0, followed by one "charge.paid" per paid charge.
QByteArray StoneStandIn::eventosDe(const QString &id, const Pedido &p) const
{
    if (p.eventos)
        return *p.eventos;
    QJsonArray eventos;
    eventos.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("hook_%1_0").arg(id)},
                               {QStringLiteral("type"), QStringLiteral("order.created")},
                               {QStringLiteral("data"), QJsonObject{{QStringLiteral("id"), id}}}});
    int n = 0;
    for (const Cobranca &c : p.cobrancas) {
        // Counted before the skip, so a failed first charge and a paid second one give a single
        // event for "ch_or_1_2", the id jsonPedido uses.
        ++n;
        if (c.status != QLatin1String("paid"))
            continue;
        eventos.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("hook_%1_%2").arg(id).arg(n)},
            {QStringLiteral("type"), QStringLiteral("charge.paid")},
            {QStringLiteral("created_at"), QStringLiteral("2024-03-05T13:14:15Z")},
            {QStringLiteral("data"),
             QJsonObject{
                 {QStringLiteral("id"), QStringLiteral("ch_%1_%2").arg(id).arg(n)},
                 {QStringLiteral("code"), QStringLiteral("STN%1%2").arg(id).arg(n)},
                 {QStringLiteral("amount"), c.centavos},
                 {QStringLiteral("paid_amount"), c.centavos},
                 {QStringLiteral("status"), QStringLiteral("paid")},
                 {QStringLiteral("order"), QJsonObject{{QStringLiteral("id"), id}}},
                 {QStringLiteral("metadata"),
                  QJsonObject{{QStringLiteral("account_funding_source"), c.funding},
                              {QStringLiteral("scheme_name"), c.bandeira},
                              {QStringLiteral("installment_quantity"), c.parcelas},
                              {QStringLiteral("authorization_code"), QStringLiteral("AUT%1").arg(n)},
                              {QStringLiteral("terminal_serial_number"), QStringLiteral("12345678")}}}}}});
    }
    return QJsonDocument(eventos).toJson(QJsonDocument::Compact);
}

HttpsStandIn::Answer StoneStandIn::atende(const ReceivedRequest &r)
{
    int espera = 0;
    {
        std::lock_guard lock(m_mutex);
        // Prefixes that match one path sort from shortest to longest, so the longest one sets the
        // delay: with "/core" and "/core/v5" both set, the latter counts.
        for (const auto &[prefixo, ms] : m_silencios)
            if (r.path.startsWith(prefixo))
                espera = ms;
    }
    // The sleep runs without the lock, so tests can go on changing state meanwhile; the answer
    // reflects the state after the wait.
    if (espera > 0)
        QThread::msleep(ulong(espera));
    std::lock_guard lock(m_mutex);
    // Here the first match returns, so the shortest matching prefix wins, the opposite of the
    // delays above.
    for (const auto &[prefixo, resposta] : m_forcadas)
        if (r.path.startsWith(prefixo))
            return resposta;
    const QString caminho = QString::fromUtf8(r.path);
    // Empty parts are dropped, so a trailing slash changes no count. "/api/stone/pedidos/or_1"
    // gives four parts with the order id in partes[3].
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // the relay
    if (caminho.startsWith(QLatin1String("/api/stone/pedidos/")) && partes.size() == 4) {
        const auto it = m_pedidos.find(partes[3]);
        if (it == m_pedidos.end())
            return json(404, R"({"message":"Pedido não encontrado"})");
        return json(200, eventosDe(partes[3], it->second));
    }
    if (caminho.startsWith(QLatin1String("/api/stone/arquivo/")) && partes.size() == 5) {
        const auto it = m_extratosRelay.find(partes[3] + QLatin1Char('/') + partes[4]);
        if (it == m_extratosRelay.end())
            return json(404, R"({"message":"Arquivo não encontrado"})");
        return {200, it->second, "text/xml"};
    }
    // the conciliation API
    if (caminho.startsWith(QLatin1String("/v1/merchant/")) && partes.size() >= 4) {
        if (partes[3] == QLatin1String("access-authorization")) {
            // A PUT answers with the status the test chose and does not touch acesso, so later
            // queries still report what the test set there.
            if (r.method == "PUT")
                return json(statusConcessao, statusConcessao == 204 ? QByteArray() : R"({"message":"ok"})");
            return json(
                200,
                compacto(QJsonObject{
                    {QStringLiteral("currentAccessStatus"), acesso},
                    {QStringLiteral("accessRequestHistory"),
                     QJsonArray{QJsonObject{{QStringLiteral("actionDate"), QStringLiteral("2024-06-01")},
                                            {QStringLiteral("actionType"), QStringLiteral("Request")}}}}}));
        }
        if (partes[3] == QLatin1String("conciliation-file") && partes.size() == 5) {
            const auto it = m_extratos.find(partes[4]);
            if (it == m_extratos.end())
                return json(404, R"({"message":"File not found"})");
            return {200, it->second, "application/gzip"};
        }
    }
    // the order API
    if (caminho.startsWith(QLatin1String("/core/v5/orders"))) {
        if (r.method == "POST" && partes.size() == 3) {
            const QString id = QStringLiteral("or_%1").arg(m_proximo++);
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            Pedido p;
            // The order's amount is that of the first item alone: items of 2500 and 300 give 2500.
            // A missing or malformed body gives 0.
            p.centavos = corpo.value(QStringLiteral("items"))
                             .toArray()
                             .at(0)
                             .toObject()
                             .value(QStringLiteral("amount"))
                             .toInteger();
            m_pedidos[id] = p;
            return json(200, jsonPedido(id, p));
        }
        if (partes.size() < 4)
            return json(404, R"({"message":"not found"})");
        const auto it = m_pedidos.find(partes[3]);
        if (it == m_pedidos.end())
            return json(404, R"({"message":"Order not found"})");
        Pedido &p = it->second;
        if (r.method == "GET")
            return json(200, jsonPedido(partes[3], p));
        // Closing takes the final status from the request body, and an absent one becomes an empty
        // string. A refused second close leaves the status of the first in place.
        if (r.method == "PATCH" && partes.size() == 5 && partes[4] == QLatin1String("closed")) {
            if (p.fechado)
                return json(400, R"({"message":"This order is closed."})");
            p.fechado = true;
            p.status = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("status")).toString();
            return json(200, jsonPedido(partes[3], p));
        }
    }
    // Printing is accepted for any id, without looking the order up.
    if (caminho.startsWith(QLatin1String("/posconnect/v1/orders/")) && r.method == "POST")
        return json(200, QByteArray());
    return json(404, R"({"message":"not found"})");
}

} // namespace tavil::test
