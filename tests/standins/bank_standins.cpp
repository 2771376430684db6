#include "standins/bank_standins.h"

#include <chrono>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "standins/test_pki.h"

namespace tavil::test {

namespace {

HttpsStandIn::Answer json(const QByteArray &corpo, int status = 200)
{
    return {status, corpo, "application/json"};
}

QByteArray compacto(const QJsonDocument &d)
{
    return d.toJson(QJsonDocument::Compact);
}

} // namespace

RoteiroStandIn::RoteiroStandIn(const TestPki &pki, bool exigeCertificadoCliente)
    : m_servidor(pki, exigeCertificadoCliente)
{
    m_servidor.setHandler([this](const ReceivedRequest &r) { return responde(r); });
}

void RoteiroStandIn::rota(const QByteArray &caminho, Rota rota)
{
    std::lock_guard lock(m_mutex);
    m_rotas[caminho] = std::move(rota);
}

void RoteiroStandIn::roteiro(const QByteArray &caminho, Answer resposta)
{
    std::lock_guard lock(m_mutex);
    m_roteiros[caminho].push_back(std::move(resposta));
}

void RoteiroStandIn::setModo(Modo modo, int atrasoMs)
{
    std::lock_guard lock(m_mutex);
    m_modo = modo;
    m_atrasoMs = atrasoMs;
}

std::vector<ReceivedRequest> RoteiroStandIn::requests(const QByteArray &caminho) const
{
    std::vector<ReceivedRequest> lista;
    for (const ReceivedRequest &r : m_servidor.requests()) {
        if (r.path == caminho)
            lista.push_back(r);
    }
    return lista;
}

RoteiroStandIn::Answer RoteiroStandIn::responde(const ReceivedRequest &r)
{
    Rota rota;
    Modo modo;
    int atraso;
    {
        std::lock_guard lock(m_mutex);
        modo = m_modo;
        atraso = m_atrasoMs;
        auto roteiro = m_roteiros.find(r.path);
        if (modo == Modo::Normal && roteiro != m_roteiros.end() && !roteiro->second.empty()) {
            Answer a = roteiro->second.front();
            roteiro->second.pop_front();
            return a;
        }
        auto exata = m_rotas.find(r.path);
        if (exata != m_rotas.end()) {
            rota = exata->second;
        } else {
            qsizetype maior = -1;
            for (const auto &[caminho, funcao] : m_rotas) {
                if (caminho.endsWith('/') && r.path.startsWith(caminho) && caminho.size() > maior) {
                    maior = caminho.size();
                    rota = funcao;
                }
            }
        }
    }
    if (modo == Modo::Silencio)
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
    if (modo == Modo::Html)
        return {200, "<html><body><h1>Manutenção</h1></body></html>", "text/html"};
    if (!rota)
        return {404, "{\"message\":\"not found\"}", "application/json"};
    return rota(r);
}

// ---- Cresol ----

CresolStandIn::CresolStandIn(const TestPki &pki) : RoteiroStandIn(pki, false)
{
    rota("/auth/realms/cresol/protocol/openid-connect/token", [](const ReceivedRequest &) {
        return json("{\"access_token\":\"" + kToken +
                    "\",\"expires_in\":300,\"not-before-policy\":0,"
                    "\"refresh_expires_in\":1800,\"refresh_token\":\"" +
                    kRefresh +
                    "\",\"scope\":\"read\","
                    "\"session_state\":\"s-1\",\"token_type\":\"bearer\"}");
    });
    rota("/api/titulos", [](const ReceivedRequest &r) {
        QJsonArray enviados = QJsonDocument::fromJson(r.body).array();
        QJsonObject titulo = enviados.isEmpty() ? QJsonObject() : enviados.first().toObject();
        titulo[QStringLiteral("id")] = QStringLiteral("b7e1-0001");
        titulo[QStringLiteral("nossoNumero")] = 123456;
        titulo[QStringLiteral("dvNossoNumero")] = QStringLiteral("7");
        titulo[QStringLiteral("codigoBarras")] =
            QStringLiteral("13391000000001500000000000000000001234567890");
        titulo[QStringLiteral("linhaDigitavel")] =
            QStringLiteral("13390.00009 00000.000001 23456.789012 1 10000000000150");
        return json(compacto(QJsonDocument(QJsonArray{titulo})));
    });
    rota("/api/titulos/", [](const ReceivedRequest &r) {
        const QByteArray id = r.path.mid(r.path.lastIndexOf('/') + 1);
        return json("{\"id\":\"" + id + "\",\"numeroDocumento\":\"DOC-" + id +
                    "\",\"nossoNumero\":998877,\"status\":\"LIQUIDADO\",\"valorNominal\":150.0}");
    });
    defineLotes("[]", {});
}

QString CresolStandIn::authUrl() const
{
    return baseUrl() + QStringLiteral("/auth/realms/cresol/protocol/openid-connect/token");
}

void CresolStandIn::defineLotes(const QByteArray &lotes, const std::map<int, QByteArray> &ocorrencias)
{
    rota("/api/ocorrencias/sequenciais", [lotes](const ReceivedRequest &) { return json(lotes); });
    rota("/api/ocorrencias/", [ocorrencias](const ReceivedRequest &r) {
        const int n = r.path.mid(r.path.lastIndexOf('/') + 1).toInt();
        const auto it = ocorrencias.find(n);
        return it == ocorrencias.end() ? json("{\"code\":404,\"message\":\"Lote não encontrado\"}", 404)
                                       : json(it->second);
    });
}

// ---- Inter ----

InterStandIn::InterStandIn(const TestPki &pki) : RoteiroStandIn(pki, true)
{
    rota("/oauth/v2/token", [this](const ReceivedRequest &) {
        const int n = ++m_tokens;
        return json("{\"access_token\":\"tok-inter-" + QByteArray::number(n) +
                    "\",\"token_type\":\"Bearer\","
                    "\"expires_in\":" +
                    QByteArray::number(expiraEm) + ",\"scope\":\"boleto-cobranca.read\"}");
    });
    rota("/cobranca/v2/boletos", [this](const ReceivedRequest &r) {
        if (r.method == "POST") {
            const QJsonObject enviado = QJsonDocument::fromJson(r.body).object();
            return json("{\"seuNumero\":\"" + enviado.value(QStringLiteral("seuNumero")).toString().toUtf8() +
                        "\",\"nossoNumero\":\"00612345678\",\"codigoBarras\":"
                        "\"07790000000000000000000000000000000000000000\","
                        "\"linhaDigitavel\":\"07790.00116 12345.678901 00000.000000 1 00000000000000\"}");
        }
        const int porPagina =
            r.queryValue("itensPorPagina").toInt() > 0 ? r.queryValue("itensPorPagina").toInt() : 100;
        const int pagina = r.queryValue("paginaAtual").toInt();
        const int totalPaginas = m_pagos == 0 ? 0 : (m_pagos + porPagina - 1) / porPagina;
        QJsonArray conteudo;
        for (int i = pagina * porPagina; i < std::min(m_pagos, (pagina + 1) * porPagina); ++i)
            conteudo.append(QJsonObject{
                {QStringLiteral("situacao"), QStringLiteral("PAGO")},
                {QStringLiteral("valorTotalRecebimento"), i + 0.5},
                {QStringLiteral("nossoNumero"), QStringLiteral("N%1").arg(i)},
                {QStringLiteral("seuNumero"), QStringLiteral("S%1").arg(i)},
                {QStringLiteral("pagador"), QJsonObject{{QStringLiteral("nome"), QStringLiteral("X")}}}});
        const QJsonObject lista{{QStringLiteral("content"), conteudo},
                                {QStringLiteral("first"), pagina == 0},
                                {QStringLiteral("last"), pagina + 1 >= totalPaginas},
                                {QStringLiteral("numberOfElements"), conteudo.size()},
                                {QStringLiteral("size"), porPagina},
                                {QStringLiteral("totalElements"), m_pagos},
                                {QStringLiteral("totalPages"), totalPaginas}};
        return json(compacto(QJsonDocument(lista)));
    });
    rota("/cobranca/v2/boletos/", [](const ReceivedRequest &r) {
        const QByteArray n = r.path.mid(r.path.lastIndexOf('/') + 1);
        return json("{\"nossoNumero\":\"" + n + "\",\"situacao\":\"PAGO\",\"valorTotalRecebimento\":151.25}");
    });
}

void InterStandIn::definePagos(int quantos)
{
    m_pagos = quantos;
}

// ---- PIX ----

PixStandIn::PixStandIn(const TestPki &pki) : RoteiroStandIn(pki, false)
{
    rota("/api/pix/bank", [](const ReceivedRequest &r) {
        QByteArray lista =
            "[{\"idBank\":1,\"description\":\"Banco do Brasil\",\"pixEndpoint\":\"bb\","
            "\"created_At\":\"2024-01-02T10:00:00.000Z\",\"updated_At\":\"2024-01-02T10:00:00.000Z\"}";
        if (!r.queryValue("cnpj").isEmpty())
            lista += ",{\"idBank\":756,\"description\":\"Sicoob\",\"pixEndpoint\":\"sicoob\"}";
        return json(lista + ']');
    });
    rota("/api/pix/bank-account", [](const ReceivedRequest &r) {
        QByteArray nome;
        for (const auto &p : r.parts)
            if (p.name == "name")
                nome = p.data;
        return json("[{\"idBankAccount\":41,\"idBank\":1,\"idClient\":7,\"description\":\"Conta\",\"pixKey\":"
                    "\"chave\","
                    "\"pixMerchantName\":\"" +
                    nome + "\",\"pixMerchantCity\":\"Cidade\"}]");
    });
    rota("/api/pix/generate", [](const ReceivedRequest &) {
        return json("{\"idPixCharge\":90,\"txId\":\"tx-90\",\"payloadQrCode\":\"00020101021226...6304ABCD\","
                    "\"paidOut\":false,\"secondsToExpire\":86400,\"status\":false,\"message\":\"\","
                    "\"data\":{\"mensagem\":\"\",\"nome\":\"\"}}");
    });
    // one charge, not paid
    rota("/api/pix/get", [](const ReceivedRequest &r) {
        QJsonObject o = QJsonDocument::fromJson(r.body).object();
        o[QStringLiteral("paidOut")] = false;
        o[QStringLiteral("payloadQrCode")] = QStringLiteral("00020101021226...6304ABCD");
        o[QStringLiteral("value")] = QStringLiteral("12.50");
        return json(QJsonDocument(o).toJson(QJsonDocument::Compact));
    });
    rota("/api/pix/get/limit", [](const ReceivedRequest &) { return json("{\"limit\":50}"); });
    rota("/api/pix/get/all", [](const ReceivedRequest &r) {
        QJsonArray itens = QJsonDocument::fromJson(r.body).array();
        for (qsizetype i = 0; i < itens.size(); ++i) {
            QJsonObject o = itens[i].toObject();
            o[QStringLiteral("paidOut")] = i % 2 == 0;
            itens[i] = o;
        }
        return json(compacto(QJsonDocument(itens)));
    });
}

} // namespace tavil::test
