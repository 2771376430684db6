/*
 * Keeps the store's card machine account in the parameter table, fetches it from the
 * authentication service and lists recent card receivables. BuscaInformacoesZoop is the full path:
 * it checks the input, calls AutenticaZoop and stores the answer when it is complete. The
 * parameter writes share grava(), which turns a failed write into an exception. Input, write and
 * HTTP errors are raised as qr::EPagamentoQr, the type the screens catch.
 */
#include "pos/payments/card_machines/zoop_account.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

#include "platform/db/query.h"
#include "pos/payments/qr_libraries/qr_json.h"
#include "pos/payments/qr_libraries/qr_library.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::zoop {

namespace {
void grava(platform::db::Connection &conexao, const char *chave, const QString &valor)
{
    // GravaParametro returns true when the write failed, the reverse of what the name suggests.
    if (shared::GravaParametro(conexao, QString::fromLatin1(chave), valor, QString(), 0, true))
        throw qr::EPagamentoQr(
            QStringLiteral("Não foi possível gravar o parâmetro %1").arg(QLatin1String(chave)));
}
} // namespace

void GravaEmailZoop(platform::db::Connection &conexao, const QString &email)
{
    grava(conexao, "ZOOP_EMAIL", email.trimmed());
}

void GravaChavesZoop(platform::db::Connection &conexao, const QString &sellerId,
                     const QString &publishableKey)
{
    // A failure here throws, so the key is not written after a seller id that could not be stored.
    grava(conexao, "ZOOP_SELLER_ID", sellerId);
    grava(conexao, "ZOOP_PUBLISHABLE_KEY", publishableKey);
}

// The parameters are overwritten with empty strings. ZOOP_EMAIL is not among them, so the e-mail
// survives the erase.
void ApagaDadosZoop(platform::db::Connection &conexao)
{
    grava(conexao, "ZOOP_SELLER_ID", QString());
    grava(conexao, "ZOOP_PUBLISHABLE_KEY", QString());
    grava(conexao, "ZOOP_ACCESS_TOKEN", QString());
}

TAutenticacaoZoop AutenticaZoop(const QString &email, const QString &senha, QString host,
                                platform::net::HttpClientOptions opcoes)
{
    // Host and CA bundle fall back to the installation settings independently: a caller may pass
    // one and leave the other empty. Both parameters are local copies, so the caller's values do
    // not change.
    if (host.isEmpty())
        host = shared::LeConfiguracaoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("HOST_AUTENTICACAO"))
                   .trimmed();
    if (opcoes.caBundle.isEmpty())
        opcoes.caBundle =
            shared::LeConfiguracaoInstalacao(QStringLiteral("ZOOP"), QStringLiteral("CA_BUNDLE")).trimmed();
    // Removes every trailing slash, since the path added below starts with one.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (!host.startsWith(QLatin1String("https://")))
        throw qr::EPagamentoQr(QStringLiteral("Endereço do serviço de autenticação não configurado"));
    QUrlQuery form;
    // QUrlQuery leaves a "+" as it is, and a form decoder reads that as a space. Encoding first
    // turns "a+b" into "a%2Bb", which the query then keeps without encoding it again.
    form.addQueryItem(QStringLiteral("login"), QString::fromUtf8(QUrl::toPercentEncoding(email)));
    form.addQueryItem(QStringLiteral("password"), QString::fromUtf8(QUrl::toPercentEncoding(senha)));
    try {
        platform::net::HttpClient cliente(opcoes);
        const auto r = cliente.post(host + QStringLiteral("/rpc/v1/application.authenticate.json"),
                                    form.query(QUrl::FullyEncoded).toUtf8(),
                                    {{"Content-Type", "application/x-www-form-urlencoded"}});
        const auto j = qr::LeRespostaJson(QString::fromUtf8(r.body));
        TAutenticacaoZoop a;
        // An answer without this member is not an error: both values stay empty and the caller has
        // to check them.
        if (j.contains("remote_payment_source")) {
            a.sellerId = qr::TextoMembro(j.at("remote_payment_source"), "seller_id");
            a.publishableKey = qr::TextoMembro(j.at("remote_payment_source"), "publishable_key");
        }
        return a;
    } catch (const platform::net::HttpError &e) {
        throw qr::EPagamentoQr(e.message());
    }
}

TListaTransacoesZoop ListaTransacoesZoop(platform::db::Connection &conexao)
{
    TListaTransacoesZoop l;
    // The date comes from the database server, so a wrong clock on the station does not shift the
    // period.
    l.fim = shared::DataHoraServidor(&conexao, QLatin1Char('D')).date();
    l.inicio = l.fim.addDays(-3);
    l.titulo = QStringLiteral("Transações de %1 até %2")
                   .arg(l.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                        l.fim.toString(QStringLiteral("dd/MM/yyyy")));
    // BETWEEN includes both ends: with a server date of 10/03 the rows run from 07/03 to 10/03.
    // ID_CTAREC settles the order of rows with the same date.
    platform::db::Query q(
        conexao,
        QStringLiteral(" select cr.DT_EMISSAO, cr.VLR_CTAREC, cr.NSU_CARTAO from TB_CONTA_RECEBER cr "
                       " where CHARACTER_LENGTH(cr.NSU_CARTAO) = 32 and  cr.DT_EMISSAO between "
                       ":DT_INICIAL and :DT_FINAL order by DT_EMISSAO, ID_CTAREC"));
    q.param(QStringLiteral("DT_INICIAL")).setDate(l.inicio);
    q.param(QStringLiteral("DT_FINAL")).setDate(l.fim);
    for (q.open(); !q.eof(); q.next())
        l.linhas.push_back({q.field(QStringLiteral("DT_EMISSAO")).asDate(),
                            q.field(QStringLiteral("VLR_CTAREC")).asDouble(),
                            q.field(QStringLiteral("NSU_CARTAO")).asString().trimmed()});
    return l;
}

} // namespace tavil::pos::zoop

namespace tavil::pos::zoop {
TAutenticacaoZoop BuscaInformacoesZoop(platform::db::Connection &conexao, const QString &email,
                                       const QString &senha, const QString &host,
                                       const platform::net::HttpClientOptions &opcoes)
{
    // Both checks come before any network call. An e-mail of spaces counts as empty, while the
    // password is neither trimmed nor changed, as spaces may belong to it.
    if (email.trimmed().isEmpty())
        throw qr::EPagamentoQr(QStringLiteral("Informe o e-mail"));
    if (senha.isEmpty())
        throw qr::EPagamentoQr(QStringLiteral("Informe a senha"));
    const auto a = AutenticaZoop(email.trimmed(), senha, host, opcoes);
    // An incomplete answer leaves the stored pair untouched but is still returned, so the caller
    // must test both values before using them.
    if (!a.sellerId.isEmpty() && !a.publishableKey.isEmpty())
        GravaChavesZoop(conexao, a.sellerId, a.publishableKey);
    return a;
}
} // namespace tavil::pos::zoop
