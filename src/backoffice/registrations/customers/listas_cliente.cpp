/*
 * Fills the option lists of the customer form by running one query per call and copying the rows
 * into TOpcaoCliente, with nothing cached between calls. Plain key and text lists go through
 * Opcoes, and the two lists with a status go through programas. The order of the entries is the
 * one the SQL or the shared seller routine gives.
 */
#include "backoffice/registrations/customers/listas_cliente.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/registrations/sellers.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// The statement must select the key first and the text second, since fields are read by position.
// The discount and the active flag keep their defaults, 0 and true.
QList<TOpcaoCliente> Opcoes(platform::db::Connection &conexao, const QString &sql)
{
    QList<TOpcaoCliente> r;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString()});
    return r;
}

} // namespace

QList<TOpcaoCliente> TListasCliente::Paises() const
{
    return Opcoes(m_conexao, QStringLiteral("select ID_PAIS, NOME from TB_PAIS_SIS order by NOME"));
}

QList<TOpcaoCliente> TListasCliente::Convenios() const
{
    // Has its own loop because the discount is a third column, which Opcoes does not read.
    QList<TOpcaoCliente> r;
    Query q(
        m_conexao,
        QStringLiteral("select ID_CONVENIO, DESCRICAO, DESCONTO from TB_CLI_CONVENIO order by DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString(), q.field(2).asDouble()});
    return r;
}

QList<TOpcaoCliente> TListasCliente::Vendedores() const
{
    QList<TOpcaoCliente> r;
    for (const shared::TVendedor &v : shared::Vendedores(m_conexao))
        r.push_back({v.id, v.nome});
    return r;
}

QList<TOpcaoCliente> TListasCliente::Tipos() const
{
    return Opcoes(m_conexao,
                  QStringLiteral("select ID_TIPO, DESCRICAO from TB_CLI_TIPO_SIS where ID_TIPO >= 10 "
                                 "order by DESCRICAO"));
}

QList<TOpcaoCliente> TListasCliente::Ramos() const
{
    return Opcoes(m_conexao, QStringLiteral("select ID_RAMO, DESCRICAO from TB_RAMO_SIS order by DESCRICAO"));
}

// The row of `atual` comes along even when inactive, so a customer's recorded choice can still be
// shown. A key that matches no row simply leaves the active ones.
QList<TOpcaoCliente> TListasCliente::programas(const QString &tabela, const QString &chave, int atual) const
{
    QList<TOpcaoCliente> r;
    // `tabela` and `chave` are the two programme tables' own names, never a typed text.
    Query q(m_conexao, QStringLiteral("select %1, DESCRICAO, STATUS from %2 where STATUS = 'A' or %1 = :ID "
                                      "order by DESCRICAO")
                           .arg(chave, tabela));
    q.param(QStringLiteral("ID")).setInteger(atual);
    // Entries fetched only through `atual` end up with ativo false, which lets the caller tell
    // them from those open to a new choice.
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString(), 0,
                     q.field(2).asString().trimmed() == QLatin1String("A")});
    return r;
}

QList<TOpcaoCliente> TListasCliente::TabelasPreco(int atual) const
{
    return programas(QStringLiteral("TB_EST_TAB_PRECO"), QStringLiteral("ID_TAB_PRECO"), atual);
}

QList<TOpcaoCliente> TListasCliente::ProgramasCashback(int atual) const
{
    return programas(QStringLiteral("TB_CASHBACK"), QStringLiteral("ID_CASHBACK"), atual);
}

std::optional<int> TListasCliente::TabelaPrecoDoTipo(int idTipo) const
{
    Query q(m_conexao, QStringLiteral("select ID_TAB_PRECO from TB_CLI_TIPO_SIS where ID_TIPO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idTipo);
    q.open();
    // An unknown category and one whose price table is null get the same answer.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return int(q.field(0).asInteger());
}

} // namespace tavil::backoffice
