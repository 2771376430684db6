/*
 * Logs the store in to the wallet service, charges a consumer, asks for a charge's state and
 * deposits change, all as HTTP requests with JSON answers. Each request goes through envia, which
 * raises EHttp for an error status, and each operation runs inside comPrefixo, which turns
 * failures of the service into an ETrocoSimples with text ready to show. The token and the
 * enterprise id live in the local ini file rather than in the object, so all instances share one
 * login. doLogin clears both first and writes them again once the enterprise is found. Charges and
 * deposits log in anew once after a 401; checkCobranca does not.
 */
#include "pos/payments/change_to_wallet/troco_simples_api.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::pos::troco {

using Json = nlohmann::ordered_json;

namespace {

// An answer is read through the bounded reading every client uses (nesting, number range); it raises a JSON
// exception, as the parser does, when it is not readable.
using shared::json_campos::leJsonOuLanca;

const QString kSecao = QStringLiteral("TROCO_SIMPLES");
// The value types handed to the ini routines: the enterprise id goes as kInteiro, everything else
// as kTexto.
constexpr int kTexto = 1;
constexpr int kInteiro = 3;

const QString kPrefixoLogin = QStringLiteral("Não foi possível efetuar o login.\r\r");
const QString kPrefixoCobranca =
    QStringLiteral("Não foi possível efetuar a cobrança pelo Troco Simples.\r\r");
const QString kPrefixoEntrega = QStringLiteral("Não foi possível transferir o troco.\r\r");
// Serves twice: comPrefixo looks for it in the server's error and then shows it alone.
const QString kSenhaIncorreta = QStringLiteral("O login ou senha está incorreto.");

QString arquivoLocal()
{
    // The path is worked out on first use, so these functions do not depend on a start-up step
    // having run.
    if (shared::ArquivoIniLocal.isEmpty())
        shared::DefineCaminhosLocais();
    return shared::ArquivoIniLocal;
}

QString leLocal(const QString &chave)
{
    return shared::LeParametroIni(arquivoLocal(), kSecao, chave, kTexto, QString()).toString();
}

int idEmpresa()
{
    // 0, the default, means no enterprise is known, and isActive then answers false.
    return shared::LeParametroIni(arquivoLocal(), kSecao, QStringLiteral("TROCO_SIMPLES_ID"), kInteiro, 0)
        .toInt();
}

// A secret of the station's settings: the enciphered form (read also from the scramble of earlier
// versions, written again enciphered at the next save); one that does not decipher here reads empty, so
// that the service asks for a new login.
QString segredoLocal(const QString &chave)
{
    try {
        return platform::DecifraSegredoIni(leLocal(chave), {}, {}, kSecao + QLatin1Char('/') + chave);
    } catch (const platform::ESegredo &) {
        return {};
    }
}

QString token()
{
    return segredoLocal(QStringLiteral("TROCO_SIMPLES_TOKEN"));
}

void gravaEstado(const QString &novoToken, int id)
{
    // An empty token is written as empty text instead of being enciphered. Together with id 0 this
    // is the logged-out state doLogin starts from.
    shared::GravaParametroIni(arquivoLocal(), kSecao, QStringLiteral("TROCO_SIMPLES_TOKEN"), kTexto,
                              novoToken.isEmpty() ? QString() : platform::CifraSegredoIni(novoToken, {}, {}));
    shared::GravaParametroIni(arquivoLocal(), kSecao, QStringLiteral("TROCO_SIMPLES_ID"), kInteiro, id);
}

// Keeps the digits only: "111.222.333-44" gives "11122233344".
QString digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// An answer with an error status.
struct EHttp
{
    // The type does not derive from std::exception, so a handler for that class does not catch it.
    // Calls of envia therefore belong inside comPrefixo.
    int status;
    QString texto;
};

struct Resposta
{
    int status = 0;
    QString corpo;
};

// The first of the three keys that holds a text wins, so "error_description" is preferred to the
// shorter "error". A body that is not JSON, or has none of them, is shown whole.
QString textoErroServidor(const QByteArray &corpo)
{
    try {
        const Json j = leJsonOuLanca(corpo);
        for (const char *chave : {"error_description", "message", "error"})
            if (j.is_object() && j.contains(chave) && j[chave].is_string())
                return QString::fromStdString(j[chave].get<std::string>());
    } catch (const Json::exception &) {
    }
    return QString::fromUtf8(corpo).trimmed();
}

// One request; an error status raises EHttp, a transport failure the HTTP client's error.
Resposta envia(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo,
               const QByteArray &tipo, const QString &bearer)
{
    QString base = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("ENDERECO")).trimmed();
    // The paths begin with a slash, so those at the end of the address are cut, however many there
    // are.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        throw ETrocoSimples(QStringLiteral("O endereço do Troco Simples não está configurado."));
    // the login, the password and the token never go to a plain address
    if (const QString recusa = shared::RecusaEnderecoSemHttps(base, kSecao, QStringLiteral("ENDERECO"));
        !recusa.isEmpty())
        throw ETrocoSimples(recusa);
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("CA_BUNDLE")).trimmed();
    opcoes.minimumTlsVersion = 12;
    platform::net::HttpHeaders cabecalhos = {{"Accept", "application/json"}};
    // The GET requests pass no type and the login no bearer; an empty one leaves its header out.
    if (!tipo.isEmpty())
        cabecalhos.push_back({"Content-Type", tipo});
    if (!bearer.isEmpty())
        cabecalhos.push_back({"Authorization", "Bearer " + bearer.toUtf8()});
    platform::net::HttpClient cliente(opcoes);
    const platform::net::HttpResponse r = cliente.request(metodo, base + caminho, corpo, cabecalhos);
    // A redirect status that reaches this point counts as an error too, not just 4xx and 5xx.
    if (r.status >= 300)
        throw EHttp{r.status, textoErroServidor(r.body)};
    return {r.status, QString::fromUtf8(r.body)};
}

// Runs `passo` and turns its failures into the operation's message.
template <typename F> auto comPrefixo(const QString &prefixo, F passo)
{
    try {
        return passo();
    } catch (const EHttp &e) {
        // A wrong password is shown as the plain sentence, without prefix or status. Any other
        // status is shown with both, as in "500 - " and the server's text after the prefix.
        if (e.texto.contains(kSenhaIncorreta))
            throw ETrocoSimples(kSenhaIncorreta);
        throw ETrocoSimples(prefixo + QString::number(e.status) + QStringLiteral(" - ") + e.texto);
    } catch (const ETrocoSimples &e) {
        // When the login renewed inside a charge fails, its message arrives here already prefixed
        // and gets the charge's prefix in front. Exceptions of other types, such as database
        // errors, pass through unchanged.
        throw ETrocoSimples(prefixo + e.mensagem());
    } catch (const platform::net::HttpError &e) {
        throw ETrocoSimples(prefixo + e.message());
    }
}

// The "success" rules of a charge or a deposit; the answer read as JSON.
Json exigeSucesso(const QString &resposta)
{
    // An answer without the word at all, such as an HTML page, is shown as it came; so is one that
    // has the word but cannot be parsed.
    if (!resposta.contains(QLatin1String("success")))
        throw ETrocoSimples(QStringLiteral("Retorno: \r") + resposta);
    Json j;
    try {
        j = leJsonOuLanca(resposta.toUtf8());
    } catch (const Json::exception &) {
        throw ETrocoSimples(QStringLiteral("Retorno: \r") + resposta);
    }
    // Only the JSON value true counts: the text "true" or the number 1 is a failure.
    if (!j.is_object() || !j.contains("success") ||
        !(j["success"].is_boolean() && j["success"].get<bool>())) {
        // The service's own explanation is preferred; the fixed sentence is for an answer that
        // gives none.
        if (j.is_object() && j.contains("message") && j["message"].is_string())
            throw ETrocoSimples(QString::fromStdString(j["message"].get<std::string>()));
        throw ETrocoSimples(QStringLiteral("Sem mensagem de retorno do Troco Simples"));
    }
    return j;
}

// The result carries its own quotes and escapes, so callers insert it bare: a"b becomes "a\"b".
// This keeps a quote or a line break in the description from breaking the body.
QByteArray textoJson(const QString &t)
{
    return QByteArray::fromStdString(Json(t.toStdString()).dump());
}

} // namespace

// what() holds the message as UTF-8 for handlers of std::exception; mensagem() keeps the QString.
ETrocoSimples::ETrocoSimples(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString EmailTrocoSimples()
{
    return leLocal(QStringLiteral("TROCO_SIMPLES_EMAIL"));
}

QString SenhaTrocoSimples()
{
    return segredoLocal(QStringLiteral("TROCO_SIMPLES_SENHA"));
}

void GravaLoginTrocoSimples(const QString &email, const QString &senha)
{
    // Only the credentials are stored here; the token and the id stay as they are until doLogin
    // runs.
    shared::GravaParametroIni(arquivoLocal(), kSecao, QStringLiteral("TROCO_SIMPLES_EMAIL"), kTexto, email);
    shared::GravaParametroIni(arquivoLocal(), kSecao, QStringLiteral("TROCO_SIMPLES_SENHA"), kTexto,
                              senha.isEmpty() ? QString() : platform::CifraSegredoIni(senha, {}, {}));
}

QString ValorTrocoSimples(platform::Currency valor)
{
    // QString::number ignores the system's locale, so 1234.5 gives "1234.50" also where the comma
    // is the decimal mark.
    return QString::number(valor.toDouble(), 'f', 2);
}

bool TTrocoFacilApi::isActive()
{
    return idEmpresa() > 0 && !token().isEmpty();
}

bool TTrocoFacilApi::doLogin()
{
    // Cleared before the attempt, so a login that is refused leaves the service off instead of
    // running on the earlier token.
    gravaEstado(QString(), 0);
    return comPrefixo(kPrefixoLogin, [this] {
        const QString email = EmailTrocoSimples().trimmed();
        const QString senha = SenhaTrocoSimples().trimmed();
        if (email.isEmpty() || senha.isEmpty())
            throw ETrocoSimples(
                QStringLiteral("Email e senha não informados!\r\rAcesse a tela de login e informe seu "
                               "e-mail e senha para utilizar o Troco Simples."));
        QUrlQuery campos;
        campos.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
        campos.addQueryItem(QStringLiteral("username"), email);
        campos.addQueryItem(QStringLiteral("password"), senha);
        const QByteArray corpo = campos.toString(QUrl::FullyEncoded).toUtf8();
        const Resposta login = envia("POST", QStringLiteral("/api/token"), corpo,
                                     "application/x-www-form-urlencoded", QString());
        // A missing token and one that is not a text, caught below, give the same message.
        if (!login.corpo.contains(QLatin1String("access_token")))
            throw ETrocoSimples(QStringLiteral("Sem retorno de token no login. Tente novamente."));
        QString novoToken;
        try {
            novoToken = QString::fromStdString(
                leJsonOuLanca(login.corpo.toUtf8()).at("access_token").get<std::string>());
        } catch (const Json::exception &) {
            throw ETrocoSimples(QStringLiteral("Sem retorno de token no login. Tente novamente."));
        }
        // The store is the first row of TB_EMITENTE by id. With no row the number stays empty, no
        // enterprise matches, and the login ends in the CNPJ error below.
        QString cnpj;
        {
            platform::db::Query q(
                m_conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE order by ID_EMITENTE"));
            q.open();
            if (!q.eof())
                cnpj = q.field(QStringLiteral("CNPJ")).asString().trimmed();
        }
        const QString digitosCnpj = digitos(cnpj);
        const Resposta empresas = envia("GET", QStringLiteral("/api/user/enterprises"), {}, {}, novoToken);
        int id = 0;
        try {
            for (const Json &e : leJsonOuLanca(empresas.corpo.toUtf8())) {
                if (!e.is_object() || !e.contains("documentNumber"))
                    continue;
                // The number may come as text or as a JSON number, which cannot carry leading
                // zeros. The containment test still finds "1222333000181" in "01222333000181",
                // where equality would not.
                const Json &n = e["documentNumber"];
                const QString numero = digitos(n.is_string() ? QString::fromStdString(n.get<std::string>())
                                                             : QString::fromStdString(n.dump()));
                // an empty number would match any store: it never matches
                if (numero.isEmpty() || !digitosCnpj.contains(numero))
                    continue;
                // The first match ends the search; when its id is missing or not an integer, 0
                // leads to the error below.
                id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>() : 0;
                break;
            }
        } catch (const Json::exception &) {
            // An unreadable list is treated like a list without the store.
            id = 0;
        }
        if (id <= 0)
            throw ETrocoSimples(
                QStringLiteral("Não foi possível encontrar o CNPJ ") + cnpj +
                QStringLiteral(" cadastrado no Troco Simples. Verifique se o seu cadastro foi concluído."));
        gravaEstado(novoToken, id);
        platform::db::Transaction t(m_conexao);
        // The update is bound to the transaction through the last argument and takes effect with
        // the commit.
        platform::db::Query u(
            m_conexao, QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = 'A' where ID_FMANFCE = 11"),
            &t);
        u.execute();
        t.commit();
        return true;
    });
}

namespace {

// A POST of a charge or a deposit, with one new login after a 401.
QString postaComRenovacao(TTrocoFacilApi &api, const QString &caminho, const QByteArray &corpo)
{
    // Only a 401 leads to a new login; other statuses go on to comPrefixo. The token is read again
    // for the second attempt because doLogin has stored a new one, and a second 401 is not
    // retried.
    try {
        return envia("POST", caminho, corpo, "application/json", token()).corpo;
    } catch (const EHttp &e) {
        if (e.status != 401)
            throw;
    }
    api.doLogin();
    return envia("POST", caminho, corpo, "application/json", token()).corpo;
}

} // namespace

int TTrocoFacilApi::doCobranca(const QString &cpf, const QString &motivo, platform::Currency valor)
{
    return comPrefixo(kPrefixoCobranca, [&] {
        // The body is put together as text, so the amount goes out unquoted with both decimals, as
        // 10.50, while textoJson quotes the CPF and the reason.
        const QByteArray corpo = "{\"customerCpf\":" + textoJson(digitos(cpf)) +
                                 ",\"amount\":" + ValorTrocoSimples(valor).toLatin1() +
                                 ",\"description\":" + textoJson(motivo) + '}';
        const Json j = exigeSucesso(
            postaComRenovacao(*this, QStringLiteral("/api/v3/debtscollection/%1").arg(idEmpresa()), corpo));
        const auto r = j.find("result");
        // The charge has been accepted by now, so a missing id is answered with 0 and not with an
        // error.
        if (r == j.end() || !r->is_object() || !r->contains("paymentRequestId"))
            return 0;
        const Json &id = (*r)["paymentRequestId"];
        if (id.is_number_integer())
            return id.get<int>();
        // The id is accepted as text too: "123" gives 123, and a text that is no number gives 0.
        if (id.is_string())
            return QString::fromStdString(id.get<std::string>()).toInt();
        return 0;
    });
}

bool TTrocoFacilApi::checkCobranca(int idPagamento)
{
    return comPrefixo(kPrefixoCobranca, [&] {
        const Resposta r = envia("GET", QStringLiteral("/api/v2/debtscollection/status/%1").arg(idPagamento),
                                 {}, {}, token());
        QString status;
        try {
            const Json j = leJsonOuLanca(r.corpo.toUtf8());
            status = QString::fromStdString(j.at("result").at("status").get<std::string>()).toLower();
        } catch (const Json::exception &) {
            // An answer that cannot be read counts as still pending, so the caller can simply ask
            // again.
            status.clear();
        }
        // Refusal raises, so that false is left to mean "not paid yet"; the comparison is in lower
        // case because the status was lowered above.
        if (status == QLatin1String("recusada"))
            throw ETrocoSimples(QStringLiteral("A cobrança foi recusada pelo usuário."));
        return status == QLatin1String("paga");
    });
}

bool TTrocoFacilApi::doEntrega(const QString &cpf, platform::Currency valor)
{
    return comPrefixo(kPrefixoEntrega, [&] {
        const QByteArray corpo = "{\"cpfDestination\":" + textoJson(digitos(cpf)) +
                                 ",\"amount\":" + ValorTrocoSimples(valor).toLatin1() + '}';
        // The answer is needed for its success check alone; a failure leaves by exception, so the
        // function returns nothing but true.
        exigeSucesso(postaComRenovacao(
            *this, QStringLiteral("/api/v2/enterprise/%1/delivery").arg(idEmpresa()), corpo));
        return true;
    });
}

} // namespace tavil::pos::troco
