#include "shared/payments/itau_pix/itau_api.h"

#include <mutex>

#include <QDebug>

#include "platform/core/message_hook.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/sale_texts.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared::pix {

namespace {

const QString kSecao = QStringLiteral("CONEXAO_ITAU");

std::mutex g_mutex;
QString g_endereco;

QString semBarraFinal(QString texto)
{
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char('/')))
        texto.chop(1);
    return texto;
}

struct Resultado
{
    bool ok = false;
    bool http = false; // an answer with an error status (else a transport failure)
    int status = 0;
    QString linhaStatus;
    QByteArray corpo;
    QString falha;
};

// The setting the connection's address comes from: the homologation one in diagnostic mode.
QString chaveEndereco()
{
    const bool diagnostico =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
            .trimmed()
            .toUpper() == QLatin1String("S");
    return diagnostico ? QStringLiteral("ENDERECO_HOMOLOGACAO") : QStringLiteral("ENDERECO");
}

bool recusaAutorizacao(const Resultado &r)
{
    return r.http && (r.status == 401 || r.status == 403 || r.linhaStatus.contains(QLatin1String("401")) ||
                      r.linhaStatus.contains(QLatin1String("403")));
}

Resultado executa(const QByteArray &metodo, const QString &url, const QByteArray &corpo, const QString &token)
{
    Resultado r;
    r.falha = shared::RecusaEnderecoSemHttps(url, kSecao, chaveEndereco());
    if (!r.falha.isEmpty())
        return r;
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("CA_BUNDLE")).trimmed();
    opcoes.minimumTlsVersion = 12;
    opcoes.timeoutMilliseconds = 100000;
    platform::net::HttpHeaders cabecalhos = {{"Content-Type", "application/json"},
                                             {"Content-Encoding", "utf-8"}};
    if (!token.isEmpty())
        cabecalhos.push_back({"Authorization", "Bearer " + token.toUtf8()});
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse resposta = cliente.request(metodo, url, corpo, cabecalhos);
        r.status = resposta.status;
        r.corpo = resposta.body;
        r.linhaStatus = resposta.statusLine.isEmpty()
                            ? QStringLiteral("HTTP/1.1 ") + QString::number(r.status)
                            : QString::fromUtf8(resposta.statusLine).trimmed();
        r.http = r.status >= 300;
        r.ok = !r.http;
    } catch (const platform::net::HttpError &e) {
        r.falha = e.message();
    }
    return r;
}

QString senha(const QString &valor)
{
    try {
        return shared::LeSegredo(valor);
    } catch (const platform::ESegredo &) {
        return {};
    }
}

} // namespace

void MensagemAtencao(const QString &texto)
{
    platform::messageHook().showMessage(texto, platform::MessageKind::Information, QStringLiteral("Atenção"));
}

QString EnderecoConexaoItauConfigurado()
{
    return semBarraFinal(shared::LeConfiguracaoInstalacao(kSecao, chaveEndereco()));
}

QString EnderecoConexaoItau()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_endereco.isEmpty())
            return g_endereco;
    }
    return EnderecoConexaoItauConfigurado();
}

void DefineEnderecoConexaoItau(const QString &endereco)
{
    std::lock_guard lock(g_mutex);
    g_endereco = semBarraFinal(endereco);
}

QString LeTokenItau(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 ACCESS_TOKEN_PIX from TB_CONFIG_CONEXAOITAU"));
    q.open();
    return q.eof() ? QString() : senha(q.field(QStringLiteral("ACCESS_TOKEN_PIX")).asString());
}

QString TextoTrataErro(const QString &mensagem)
{
    const int pos = mensagem.indexOf(QLatin1String("\"message\": "));
    const QString parte = pos >= 0 ? mensagem.mid(pos) : mensagem;
    return QStringLiteral("Erro ao processar os dados: \r\r") + parte.left(1000);
}

void TAPI::TrataErro(const QString &mensagem)
{
    MensagemAtencao(TextoTrataErro(mensagem));
}

QString TAPI::APIEnv(const QString &url)
{
    const bool post = Method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0;
    const QString destino = post ? URL : url;
    const Resultado r =
        executa(Method.toUpper().toLatin1(), destino, post ? Json : QByteArray(), AccessToken);
    if (r.ok)
        return QString::fromUtf8(r.corpo);
    if (!r.http) {
        TrataErro(r.falha);
        return {};
    }
    const QString corpo = QString::fromUtf8(r.corpo);
    if (recusaAutorizacao(r))
        MensagemAtencao(
            QStringLiteral("Não foi possível autorizar as credenciais, verifique o cadastro da Conexão Itaú "
                           "e tente novamente."));
    else if (URL.contains(QLatin1String("/pub")) && r.linhaStatus.contains(QLatin1String("408")))
        MensagemAtencao(QStringLiteral(
            "Não obtivemos retorno da Conexão Itaú, entre no painel e acesse as suas credenciais."));
    else if (corpo.contains(QLatin1String("Customer already in the database")))
        MensagemAtencao(QStringLiteral("Suas credenciais já foram enviadas, verifique seu e-mail."));
    else if (corpo.contains(QLatin1String("User already in the database")))
        MensagemAtencao(QStringLiteral("E-mail já cadastrado na base de dados da Conexão Itaú."));
    else
        TrataErro(r.linhaStatus + QStringLiteral("\r\n") + corpo.left(500));
    return {};
}

void TAPI::AtualizaTokenItau(platform::db::Connection &conexao)
{
    QString usuario, segredo, clientId;
    AccessToken.clear();
    {
        platform::db::Query q(conexao,
                              QStringLiteral("select first 1 ACCESS_TOKEN_PIX, USUARIO, SENHA, CLIENTID "
                                             "from TB_CONFIG_CONEXAOITAU"));
        q.open();
        if (!q.eof()) {
            AccessToken = senha(q.field(QStringLiteral("ACCESS_TOKEN_PIX")).asString());
            usuario = q.field(QStringLiteral("USUARIO")).asString();
            segredo = senha(q.field(QStringLiteral("SENHA")).asString());
            clientId = q.field(QStringLiteral("CLIENTID")).asString();
        }
    }
    const Resultado sonda =
        executa("GET", EnderecoConexaoItau() + QStringLiteral("/v1/wallets"), QByteArray(), AccessToken);
    if (sonda.ok || !recusaAutorizacao(sonda))
        return;

    Tpdvauth autenticacao{usuario.trimmed(), clientId.trimmed(), segredo.trimmed()};
    TAPI pedido;
    pedido.Method = QStringLiteral("POST");
    pedido.URL = EnderecoConexaoItau() + QStringLiteral("/pdvauth");
    pedido.Json = autenticacao.AsJson();
    TpdvauthRet resposta;
    try {
        resposta.LerJson(pedido.APIEnv().toUtf8());
    } catch (const std::exception &e) {
        TrataErro(QString::fromUtf8(e.what()));
        resposta = TpdvauthRet();
    }

    AccessToken = resposta.access_token;
    // the tokens are stored in the protected form; a station that cannot protect them keeps the new token
    // for this run only
    QString token, refresh;
    try {
        token = shared::ProtegeSegredo(resposta.access_token);
        refresh = shared::ProtegeSegredo(resposta.refresh_token);
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << "Conexão Itaú: token não gravado:" << e.mensagem();
        return;
    }
    platform::db::Transaction t(conexao);
    platform::db::Query u(conexao,
                          QStringLiteral("update TB_CONFIG_CONEXAOITAU set ACCESS_TOKEN_PIX = :TOKEN, "
                                         "REFRESH_TOKEN = :REFRESH"),
                          &t);
    u.param(QStringLiteral("TOKEN")).setString(token);
    u.param(QStringLiteral("REFRESH")).setString(refresh);
    u.execute();
    t.commit();
}

void GravaEstadoPedidoItau(platform::db::Connection &conexao, const TRetornoPagPIX &estado)
{
    if (estado.order_id.isEmpty())
        return;
    // The dates are read first: a date the routine cannot read writes nothing.
    auto data = [](const QString &texto) {
        return texto.trimmed().isEmpty() ? QDate() : shared::DataHoraHTTP(texto);
    };
    const QDate criado = data(estado.created_at);
    const QDate pago = data(estado.payment_date);
    platform::db::Transaction t(conexao);
    platform::db::Query u(conexao,
                          QStringLiteral("update TB_PEDIDO_CONEXAO_ITAU set STATUS = :STATUS, DATA = :DATA, "
                                         "DATA_PAGAMENTO = :PAGAMENTO where ORDER_ID = :ORDER_ID"),
                          &t);
    u.param(QStringLiteral("STATUS")).setString(estado.status);
    u.param(QStringLiteral("DATA")).setDate(criado);
    u.param(QStringLiteral("PAGAMENTO")).setDate(pago);
    u.param(QStringLiteral("ORDER_ID")).setString(estado.order_id);
    u.execute();
    t.commit();
}

} // namespace tavil::shared::pix
