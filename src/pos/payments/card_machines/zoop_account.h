#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/net/http_client.h"

namespace tavil::platform::db {
class Connection;
}

// The Zoop account of the store: the stored parameters, the maker's application service that gives the
// seller id and publishable key, and the last three days' transactions.
namespace tavil::pos::zoop {

// The stored account (ZOOP_EMAIL, ZOOP_SELLER_ID, ZOOP_PUBLISHABLE_KEY) is read by shared::TZoopDados.
void GravaEmailZoop(platform::db::Connection &conexao, const QString &email); // trimmed
void GravaChavesZoop(platform::db::Connection &conexao, const QString &sellerId,
                     const QString &publishableKey);
// "Apagar Informações": ZOOP_SELLER_ID, ZOOP_PUBLISHABLE_KEY and ZOOP_ACCESS_TOKEN emptied.
void ApagaDadosZoop(platform::db::Connection &conexao);

struct TAutenticacaoZoop
{
    QString sellerId, publishableKey;
};
// POST <host>/rpc/v1/application.authenticate.json with the form fields login and password; the two values
// of "remote_payment_source" (empty when absent). The password goes only into the request. Raises
// qr::EPagamentoQr with the error's message. `host` is tavil.ini [ZOOP] HOST_AUTENTICACAO when empty.
TAutenticacaoZoop AutenticaZoop(const QString &email, const QString &senha, QString host = QString(),
                                platform::net::HttpClientOptions opcoes = {});

struct TTransacaoZoop
{
    QDate data;
    double valor = 0;
    QString autorizacao;
};
struct TListaTransacoesZoop
{
    QDate inicio, fim;
    QString titulo; // "Transações de dd/mm/yyyy até dd/mm/yyyy"
    std::vector<TTransacaoZoop> linhas;
};
// The receivables of the server's date minus 3 days to that date whose NSU_CARTAO has 32 characters.
TListaTransacoesZoop ListaTransacoesZoop(platform::db::Connection &conexao);

} // namespace tavil::pos::zoop

namespace tavil::pos::zoop {
// "Buscar Informações": "Informe o e-mail" / "Informe a senha" when empty (qr::EPagamentoQr); the values
// authenticated and, when both came, stored. The password is never stored.
TAutenticacaoZoop BuscaInformacoesZoop(platform::db::Connection &conexao, const QString &email,
                                       const QString &senha, const QString &host = QString(),
                                       const platform::net::HttpClientOptions &opcoes = {});
} // namespace tavil::pos::zoop
