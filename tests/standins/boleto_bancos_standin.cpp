#include "standins/boleto_bancos_standin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace tavil::test {

namespace {

HttpsStandIn::Answer json(const QJsonObject &objeto, int status = 200)
{
    return {status, QJsonDocument(objeto).toJson(QJsonDocument::Compact), "application/json"};
}

HttpsStandIn::Answer json(const QJsonArray &lista, int status = 200)
{
    return {status, QJsonDocument(lista).toJson(QJsonDocument::Compact), "application/json"};
}

// The value of a form field, percent-decoded ("+" is a blank, as forms write it).
QByteArray campo(const QByteArray &corpo, const QByteArray &nome)
{
    for (const QByteArray &par : corpo.split('&')) {
        const qsizetype igual = par.indexOf('=');
        if (igual > 0 && par.left(igual) == nome)
            return QByteArray::fromPercentEncoding(QByteArray(par.mid(igual + 1)).replace('+', ' '));
    }
    return QByteArray();
}

bool tokenDado(const ReceivedRequest &r, const QByteArray &prefixo)
{
    const QByteArray autorizacao = r.header("Authorization");
    return autorizacao.startsWith("Bearer " + prefixo) && autorizacao.size() > 7 + prefixo.size();
}

HttpsStandIn::Answer naoAutorizado()
{
    return json(QJsonObject{{"error", "Unauthorized"}, {"message", "Token inválido"}, {"status", "401"}},
                401);
}

const QByteArray kBaseSicredi = "/cobranca/boleto/v1/boletos";
const QByteArray kBaseEcomm = "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto";
const QByteArray kBoletosSicoob = "/cobranca-bancaria/v2/boletos";
const QByteArray kBoletosSicoobSandbox = "/sicoob/sandbox/cobranca-bancaria/v2/boletos";

} // namespace

BoletoBancosStandIn::BoletoBancosStandIn(const TestPki &pki) : RoteiroStandIn(pki, true)
{
    // ---- Sicredi V2 ----
    auto tokenSicredi = [this](const ReceivedRequest &r) {
        if (r.header("context") != "COBRANCA" || r.header("x-api-key") != kSicrediApiKey ||
            campo(r.body, "grant_type") != "password" || campo(r.body, "username") != kSicrediUsuario ||
            campo(r.body, "password") != kSicrediSenha)
            return json(
                QJsonObject{{"error", "invalid_grant"}, {"error_description", "Credenciais inválidas"}}, 401);
        QJsonObject token{{"access_token", QStringLiteral("tok-sicredi-%1").arg(++m_tokensSicredi)},
                          {"token_type", "bearer"}};
        if (comExpiracao)
            token["expires_in"] = expiraEm.load();
        return json(token);
    };
    rota("/auth/openapi/token", tokenSicredi);
    rota("/sb/auth/openapi/token", tokenSicredi);
    auto boletosSicredi = [](const ReceivedRequest &r) {
        if (!tokenDado(r, "tok-sicredi-") || r.header("x-api-key") != kSicrediApiKey ||
            r.header("posto").isEmpty() || r.header("cooperativa").isEmpty())
            return naoAutorizado();
        if (r.method == "POST") {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            const QString nosso = corpo.value("nossoNumero").toString();
            QJsonObject resposta{{"linhaDigitavel", "74891125110061420512803153351030188640000009990"},
                                 {"codigoBarras", "74891886400000099901125100614205120315335103"},
                                 {"cooperativa", QString::fromUtf8(r.header("cooperativa"))},
                                 {"posto", QString::fromUtf8(r.header("posto"))},
                                 {"nossoNumero", nosso}};
            if (corpo.value("tipoCobranca").toString() == QStringLiteral("HIBRIDO")) {
                resposta["txid"] = "TXSICREDI" + nosso;
                resposta["qrCode"] = "00020101021226930014br.gov.bcb.pix2571pix.sicredi.com.br/qr/" + nosso;
            }
            return json(resposta, 201);
        }
        return json(QJsonObject{{"nossoNumero", QString::fromUtf8(r.queryValue("nossoNumero"))},
                                {"situacao", "EM CARTEIRA"},
                                {"valorNominal", 99.9}});
    };
    rota(kBaseSicredi, boletosSicredi);
    rota("/sb" + kBaseSicredi, boletosSicredi);

    // ---- Sicredi e-commerce ----
    rota(kBaseEcomm + "/autenticacao", [this](const ReceivedRequest &r) {
        if (r.header("token") != kSicrediCodigoAcesso)
            return json(
                QJsonObject{{"codigo", "E0010"}, {"mensagem", "Token inválido"}, {"parametro", "token"}},
                401);
        return json(QJsonObject{{"chaveTransacao", QStringLiteral("chave-ecomm-%1").arg(++m_chavesEcomm)},
                                {"dataExpiracao", "2030-01-01T00:00:00.000-03:00"}});
    });
    auto exigeChave = [](const ReceivedRequest &r) { return r.header("token").startsWith("chave-ecomm-"); };
    rota(kBaseEcomm + "/emissao", [exigeChave](const ReceivedRequest &r) {
        if (!exigeChave(r))
            return json(
                QJsonObject{{"codigo", "E0011"}, {"mensagem", "Chave inválida"}, {"parametro", "token"}},
                400);
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        return json(QJsonObject{{"linhaDigitavel", "74891125110061420512803153351030188640000009990"},
                                {"codigoBarra", "74891886400000099901125100614205120315335103"},
                                {"nossoNumero", corpo.value("nossoNumero").toString()}});
    });
    rota(kBaseEcomm + "/consulta", [exigeChave](const ReceivedRequest &r) {
        if (!exigeChave(r))
            return json(
                QJsonObject{{"codigo", "E0011"}, {"mensagem", "Chave inválida"}, {"parametro", "token"}},
                400);
        return json(QJsonArray{QJsonObject{{"nossoNumero", QString::fromUtf8(r.queryValue("nossoNumero"))},
                                           {"situacao", "EM CARTEIRA"},
                                           {"valor", 99.9},
                                           {"dataVencimento", "2025-03-20"}}});
    });

    // ---- Sicoob ----
    rota("/auth/realms/cooperado/protocol/openid-connect/token", [this](const ReceivedRequest &r) {
        const QByteArray basico = "Basic " + QByteArray(kSicoobClientId + ':' + kSicoobClientId).toBase64();
        if (r.header("Authorization") != basico || campo(r.body, "client_id") != kSicoobClientId ||
            campo(r.body, "grant_type") != "client_credentials")
            return json(
                QJsonObject{{"error", "unauthorized_client"}, {"error_description", "Cliente inválido"}},
                401);
        QJsonObject token{{"access_token", QStringLiteral("tok-sicoob-%1").arg(++m_tokensSicoob)},
                          {"token_type", "Bearer"},
                          {"scope", QString::fromUtf8(campo(r.body, "scope"))}};
        if (comExpiracao)
            token["expires_in"] = expiraEm.load();
        return json(token);
    });
    auto boletosSicoob = [](const ReceivedRequest &r, bool sandbox) {
        const bool autorizado = sandbox ? r.header("Authorization") == "Bearer " + kSicoobTokenSandbox
                                        : tokenDado(r, "tok-sicoob-");
        if (!autorizado || r.header("client_id") != kSicoobClientId)
            return json(QJsonObject{{"httpCode", "401"},
                                    {"httpMessage", "Unauthorized"},
                                    {"moreInformation", "Token inválido"}},
                        401);
        if (r.method == "POST") {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).array().at(0).toObject();
            QJsonObject boleto{{"numeroContrato", corpo.value("numeroContrato")},
                               {"nossoNumero", corpo.value("nossoNumero")},
                               {"seuNumero", corpo.value("seuNumero")},
                               {"identificacaoBoletoEmpresa", corpo.value("identificacaoBoletoEmpresa")},
                               {"codigoBarras", "75691234500000123451123401000987600001236001"},
                               {"linhaDigitavel", "75691123470100098760400012360013123450000012345"},
                               {"valor", corpo.value("valor")},
                               {"especieDocumento", corpo.value("especieDocumento")},
                               {"dataVencimento", corpo.value("dataVencimento")},
                               {"dataEmissao", corpo.value("dataEmissao")}};
            if (corpo.value("codigoCadastrarPIX").toInt() == 1)
                boleto["qrCode"] = "00020101021226870014br.gov.bcb.pix2565qrpix.sicoob.com.br/"
                                   "qr/" +
                                   QString::number(corpo.value("nossoNumero").toInteger());
            return json(QJsonObject{
                {"resultado",
                 QJsonArray{QJsonObject{{"status", QJsonObject{{"codigo", 200}, {"mensagem", "OK"}}},
                                        {"boleto", boleto}}}}});
        }
        return json(QJsonObject{
            {"resultado", QJsonObject{{"nossoNumero", QString::fromUtf8(r.queryValue("nossoNumero"))},
                                      {"situacaoBoleto", "Em Aberto"},
                                      {"valor", 123.45}}}});
    };
    rota(kBoletosSicoob, [boletosSicoob](const ReceivedRequest &r) { return boletosSicoob(r, false); });
    rota(kBoletosSicoobSandbox, [boletosSicoob](const ReceivedRequest &r) { return boletosSicoob(r, true); });
}

} // namespace tavil::test
