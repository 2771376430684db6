/*
 * Reads the e-mail addresses of customers, suppliers and their other contacts, letting the
 * database join them with ";" and appending the result to the caller's list. The customer and
 * supplier routines optionally add the owner's two address columns first, then both go through the
 * same contacts query, which supplies the separators. Existing content of the list is kept, so
 * calls can be chained over many owners.
 */
#include "shared/routines/messaging/email_lists.h"

#include <stdexcept>

#include "platform/db/query.h"

namespace tavil::shared {

using platform::db::Query;

namespace {

// The addresses of two columns of one row, joined by ";".
void emailsProprios(QString &lista, platform::db::Connection &conexao, const QString &tabela,
                    const QString &chave, const QString &coluna1, const QString &coluna2, int id)
{
    // The key serves as both column and parameter name, e.g. " select EMAIL_CONT email from
    // tb_cliente where id_cliente = :id_cliente ". Plain `union` drops equal rows, so an address
    // stored identically in both columns comes out once.
    const QString parte = QStringLiteral(" select %1 email from  %2 where %3 = :%3 ");
    Query query(conexao, QStringLiteral(" select list(email, ';') email from ( ") +
                             parte.arg(coluna1, tabela, chave) + QStringLiteral(" union  ") +
                             parte.arg(coluna2, tabela, chave) + QStringLiteral(")"));
    query.param(chave).setInteger(id);
    query.open();
    const QString emails = query.eof() ? QString() : query.field(0).asString();
    if (!emails.isEmpty())
        lista += emails;
}

} // namespace

void EmailsCliente(QString &lista, platform::db::Connection &conexao, bool proprios, int idCliente)
{
    if (proprios)
        emailsProprios(lista, conexao, QStringLiteral("tb_cliente"), QStringLiteral("id_cliente"),
                       QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_ADIC"), idCliente);
    // Own addresses "a;b" and contact "c" give "a;b;c;"; with no contacts the result is "a;b;;".
    EmailsOutrosContatos(lista, conexao, idCliente, QStringLiteral("ID_CLIENTE"));
}

void EmailsFornecedor(QString &lista, platform::db::Connection &conexao, bool proprios, int idFornecedor)
{
    if (proprios)
        emailsProprios(lista, conexao, QStringLiteral("tb_fornecedor"), QStringLiteral("id_fornec"),
                       QStringLiteral("email_nfe"), QStringLiteral("email_cont"), idFornecedor);
    // The contacts table names this key ID_FORNECEDOR, while the supplier table above uses
    // id_fornec.
    EmailsOutrosContatos(lista, conexao, idFornecedor, QStringLiteral("ID_FORNECEDOR"));
}

void EmailsOutrosContatos(QString &lista, platform::db::Connection &conexao, int idDono, const QString &chave)
{
    // The column name comes from this code, chosen by the checked key.
    const QString maiuscula = chave.toUpper();
    // Only one of two fixed names can reach the SQL text, since a column name cannot be bound as a
    // parameter; the id is bound.
    QString coluna;
    if (maiuscula == QLatin1String("ID_CLIENTE"))
        coluna = QStringLiteral("ID_CLIENTE");
    else if (maiuscula == QLatin1String("ID_FORNECEDOR"))
        coluna = QStringLiteral("ID_FORNECEDOR");
    else
        throw std::invalid_argument("Parâmetro Tabela inválido. Esperado ID_CLIENTE ou ID_FORNECEDOR.");

    Query query(conexao,
                QStringLiteral("select list(email, ';') from tb_outros_contatos where ativo=1 and %1 = :id")
                    .arg(coluna));
    query.param(QStringLiteral("id")).setInteger(idDono);
    query.open();
    if (!lista.isEmpty() && !lista.endsWith(QLatin1Char(';')))
        lista += QLatin1Char(';');
    lista += (query.eof() ? QString() : query.field(0).asString()) + QLatin1Char(';');
}

void EmailsContatosFornecedor(QString &lista, platform::db::Connection &conexao, int idFornecedor)
{
    EmailsOutrosContatos(lista, conexao, idFornecedor, QStringLiteral("ID_FORNECEDOR"));
}

} // namespace tavil::shared
