#include "pos/payments/wallets/shipay_api.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::pos::shipay {

using Json = nlohmann::ordered_json;

namespace {

const QString kSecao = QStringLiteral("SHIPAY");

std::mutex g_mutex;
TEstadoShiPay g_estado;

QString configuracao(const QString &chave)
{
    return shared::LeConfiguracaoInstalacao(kSecao, chave).trimmed();
}

bool diagnostico()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
               .trimmed()
               .toUpper() == QLatin1String("S");
}

struct Resposta
{
    int status = 0; // 0: no answer
    QByteArray corpo;
    bool ok() const { return status >= 200 && status < 300; }
};

// The keys, the token and the installation's serial go only over https: an empty address, or one that is not
// https, is never called (`chave`: the setting of the section the address came from).
bool enderecoHttps(const QString &base, const QString &chave)
{
    return !base.trimmed().isEmpty() && shared::RecusaEnderecoSemHttps(base, kSecao, chave).isEmpty();
}

// One request to the service: with `autenticado` the bearer token of the sign-in state.
Resposta envia(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo, bool autenticado)
{
    Resposta r;
    const QString base = TShiPay::GetEnd();
    if (!enderecoHttps(base,
                       diagnostico() ? QStringLiteral("ENDERECO_HOMOLOGACAO") : QStringLiteral("ENDERECO")))
        return r;
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = configuracao(QStringLiteral("CA_BUNDLE"));
    opcoes.minimumTlsVersion = 12;
    platform::net::HttpHeaders cabecalhos = {{"Accept", "application/json"},
                                             {"Content-Type", "application/json"}};
    if (autenticado) {
        cabecalhos.push_back({"Content-Encoding", "utf-8"});
        cabecalhos.push_back({"authorization", "Bearer " + EstadoShiPay().accessToken.toUtf8()});
    }
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse h = cliente.request(metodo, base + caminho, corpo, cabecalhos);
        r.status = h.status;
        r.corpo = h.body;
    } catch (const platform::net::HttpError &) {
        r.status = 0;
    }
    return r;
}

QString textoJson(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_structured())
        return {}; // an object or a list is no text
    return QString::fromStdString(it->dump());
}

// An answer is read through the bounded reading every client uses (nesting, number range); it raises a JSON
// exception, as the parser does, when it is not readable.
using shared::json_campos::leJsonOuLanca;

std::string s(const QString &t)
{
    return t.toStdString();
}

// A number written as text, as a JSON number (raises when it is not one).
Json numero(const QString &texto)
{
    Json n = Json::parse(s(texto.trimmed()));
    if (!n.is_number())
        throw Json::parse_error::create(101, 0, "not a number", nullptr);
    return n;
}

} // namespace

TEstadoShiPay EstadoShiPay()
{
    std::lock_guard lock(g_mutex);
    return g_estado;
}

void LimpaEstadoShiPay()
{
    std::lock_guard lock(g_mutex);
    g_estado = TEstadoShiPay();
}

QString TShiPay::GetEnd()
{
    QString e =
        configuracao(diagnostico() ? QStringLiteral("ENDERECO_HOMOLOGACAO") : QStringLiteral("ENDERECO"));
    if (!e.isEmpty() && !e.endsWith(QLatin1Char('/')))
        e += QLatin1Char('/');
    return e;
}

void TShiPay::create(platform::db::Connection &aconection, int idPDV)
{
    platform::db::Query q(aconection,
                          QStringLiteral("select CLIENT_ID, ACCESS_KEY, SECRET_KEY from TB_SHIPAY_API "
                                         "where ID_CAIXA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPDV);
    q.open();
    if (q.eof())
        return;
    {
        std::lock_guard lock(g_mutex);
        g_estado.clientId = q.field(QStringLiteral("CLIENT_ID")).asString();
        g_estado.accessKey = q.field(QStringLiteral("ACCESS_KEY")).asString();
        g_estado.secretKey = shared::LeSegredo(q.field(QStringLiteral("SECRET_KEY")).asString());
    }
    AutenticaPDV();
}

void TShiPay::AutenticaPDV()
{
    TEstadoShiPay estado;
    {
        std::lock_guard lock(g_mutex);
        g_estado.accessToken.clear();
        g_estado.refreshToken.clear();
        estado = g_estado;
    }
    Json corpo = Json::object();
    corpo["access_key"] = s(estado.accessKey);
    corpo["client_id"] = s(estado.clientId);
    corpo["secret_key"] = s(estado.secretKey);
    const Resposta r =
        envia("POST", QStringLiteral("pdvauth"), QByteArray::fromStdString(corpo.dump()), false);
    if (!r.ok())
        return;
    try {
        const Json j = leJsonOuLanca(r.corpo);
        std::lock_guard lock(g_mutex);
        g_estado.accessToken = textoJson(j, "access_token");
        g_estado.refreshToken = textoJson(j, "refresh_token");
    } catch (const Json::exception &) {
    }
}

bool TItensProduto::picpay() const
{
    return m_wallet.toLower() == QLatin1String("picpay");
}

void TItensProduto::setCpf(const QString &v)
{
    m_cpf.clear();
    for (QChar c : v)
        if (c.isDigit())
            m_cpf += c;
    if (m_cpf.isEmpty() && picpay())
        m_cpf = QStringLiteral("00000000000");
}

void TItensProduto::setEmail(const QString &v)
{
    m_email = v;
    if (v.trimmed().isEmpty() && picpay())
        m_email = configuracao(QStringLiteral("EMAIL_PADRAO"));
}

void TItensProduto::setFirstnome(const QString &v)
{
    const qsizetype espaco = v.indexOf(QLatin1Char(' '));
    m_firstnome = espaco < 0 ? v : v.left(espaco);
    if (m_firstnome.isEmpty() && picpay())
        m_firstnome = QStringLiteral("Consumidor");
}

void TItensProduto::setLastnome(const QString &v)
{
    // a name without a space has no last name
    const qsizetype espaco = v.lastIndexOf(QLatin1Char(' '));
    m_lastnome = espaco < 0 ? QString() : v.mid(espaco + 1);
    if (m_lastnome.isEmpty() && picpay())
        m_lastnome = QStringLiteral("PDV");
}

void TItensProduto::setPhone(const QString &v)
{
    m_phone = v;
    if (m_phone.isEmpty() && picpay())
        m_phone = QStringLiteral("99999999999");
}

void TItensProduto::setTotal(const QString &v)
{
    m_total = QString(v).replace(QLatin1Char(','), QLatin1Char('.'));
}

QByteArray TItensProduto::CorpoPedido() const
{
    Json j = Json::object();
    Json comprador = Json::object();
    comprador["cpf"] = s(m_cpf);
    comprador["email"] = s(m_email);
    comprador["first_name"] = s(m_firstnome);
    comprador["last_name"] = s(m_lastnome);
    comprador["phone"] = s(m_phone);
    j["buyer"] = comprador;
    Json itens = Json::array();
    for (const TItens &i : Itens) {
        Json l = Json::object();
        l["item_title"] = s(i.Nome);
        l["quantity"] = numero(i.Qtde);
        l["unit_price"] = numero(i.Valor);
        itens.push_back(l);
    }
    if (itens.empty())
        itens.push_back(Json::object());
    j["items"] = itens;
    j["order_ref"] = s(order_ref);
    j["total"] = numero(m_total);
    j["wallet"] = s(m_wallet);
    return QByteArray::fromStdString(j.dump());
}

QString TItensProduto::GETWallets()
{
    const Resposta r = envia("GET", QStringLiteral("wallets"), {}, true);
    if (!r.ok())
        return {};
    try {
        return QString::fromStdString(leJsonOuLanca(r.corpo).dump());
    } catch (const Json::exception &) {
        return {};
    }
}

int TItensProduto::Order(platform::db::Connection &conexao)
{
    QByteArray corpo;
    try {
        corpo = CorpoPedido();
    } catch (const Json::exception &) {
        return 0;
    }
    const Resposta r = envia("POST", QStringLiteral("order"), corpo, true);
    if (!r.ok())
        return r.status;
    try {
        const Json j = leJsonOuLanca(r.corpo);
        Status = textoJson(j, "status");
        QrCodeText = textoJson(j, "qr_code_text");
        QrCode = textoJson(j, "qr_code");
        OrderId = textoJson(j, "order_id");
    } catch (const Json::exception &) {
        return 0; // an answer that is no order: no QR to show
    }
    GravaDados(conexao);
    return r.status;
}

QString TItensProduto::GravaDados(platform::db::Connection &conexao)
{
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_PAG_SHIPAY (ID_NUMPAG, ORDER_ID, QR_CODE, "
                           "QR_CODE_TEXT, STATUS, ID_NFVENDA, DATA) values (:ID_NUMPAG, :ORDER_ID, "
                           ":QR_CODE, :QR_CODE_TEXT, :STATUS, :ID_NFVENDA, current_timestamp) "
                           "matching (ID_NUMPAG)"),
            &t);
        q.param(QStringLiteral("ID_NUMPAG")).setInteger(idNumPag);
        q.param(QStringLiteral("ORDER_ID")).setString(OrderId.left(40));
        q.param(QStringLiteral("QR_CODE")).setString(QrCode);
        q.param(QStringLiteral("QR_CODE_TEXT")).setString(QrCodeText);
        q.param(QStringLiteral("STATUS")).setString(Status.left(10));
        q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        return QStringLiteral("erro");
    }
    return {};
}

QString TItensProduto::statusOrder(const QString &orderid)
{
    const Resposta r = envia("GET", QStringLiteral("order/") + orderid, {}, true);
    if (!r.ok()) {
        if (r.status != 200)
            trataRetorno(r.status);
        return {};
    }
    try {
        return QString::fromStdString(leJsonOuLanca(r.corpo).dump());
    } catch (const Json::exception &) {
        return {};
    }
}

int TItensProduto::CancelOrder(const QString &order)
{
    const Resposta r = envia("DELETE", QStringLiteral("order/") + order, {}, true);
    if (r.status != 200)
        trataRetorno(r.status);
    return r.status;
}

void TItensProduto::trataRetorno(int responseCode)
{
    QString texto;
    switch (responseCode) {
    case 400:
        texto = QStringLiteral("Não foi possível realizar a solicitação.");
        break;
    case 401:
        texto = QStringLiteral("Usuário não autorizado.");
        break;
    case 404:
        texto = QStringLiteral("Não foi possível localizar a ordem.");
        break;
    case 500:
        texto = QStringLiteral("Não foi possível criar a solicitação.");
        break;
    default:
        return;
    }
    platform::messageHook().showMessage(texto, platform::MessageKind::Information, QString());
}

QString TItensProduto::InformaKv(platform::db::Connection &conexao, const QString &serial, bool TemArtificio)
{
    const QString chave = TemArtificio ? QStringLiteral("AVISO_HOMOLOGACAO") : QStringLiteral("AVISO");
    QString base = configuracao(chave);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!enderecoHttps(base, chave))
        return {};
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = configuracao(QStringLiteral("CA_BUNDLE"));
    opcoes.minimumTlsVersion = 12;
    opcoes.timeoutMilliseconds = 10000;
    Json corpo = Json::object();
    corpo["serial"] = s(serial);
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse r = cliente.request(
            "POST", base + QStringLiteral("/api/produto_marketplace"),
            QByteArray::fromStdString(corpo.dump()),
            {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Encoding", "utf-8"}});
        if (r.status < 200 || r.status >= 300)
            return {};
        platform::db::Transaction t(conexao);
        platform::db::Query u(conexao,
                              QStringLiteral("update TB_PARAMETRO set CONTEUDO = 'S' where INFORMACAO = "
                                             "'SHIPAY_TRANSACAO'"),
                              &t);
        u.execute();
        if (u.rowsAffected() == 0) {
            platform::db::Query i(
                conexao,
                QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                               "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), "
                               "'SHIPAY_TRANSACAO', 'S', 0)"),
                &t);
            i.execute();
        }
        t.commit();
    } catch (const std::exception &) {
    }
    return {};
}

QString StatusDaOrdemShiPay(const QString &resposta)
{
    try {
        const Json j = leJsonOuLanca(resposta.toUtf8());
        return j.is_object() ? textoJson(j, "status") : QString();
    } catch (const Json::exception &) {
        return {};
    }
}

QString MeioPagamentoShiPay(const QString &carteira)
{
    return carteira.toLower() == QLatin1String("pix") ? QStringLiteral("17") : QStringLiteral("18");
}

bool LeCarteirasShiPay(const QString &resposta, std::vector<QString> &nomes)
{
    nomes.clear();
    try {
        const Json j = leJsonOuLanca(resposta.toUtf8());
        auto lista = j.at("wallets");
        if (lista.is_object())
            lista = lista.at("items");
        if (!lista.is_array())
            return false;
        for (const Json &c : lista)
            if (c.is_object() && c.contains("active") && c["active"].is_boolean() && c["active"].get<bool>())
                nomes.push_back(textoJson(c, "name"));
    } catch (const Json::exception &) {
        nomes.clear();
        return false;
    }
    return true;
}

} // namespace tavil::pos::shipay
