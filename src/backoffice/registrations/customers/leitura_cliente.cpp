/*
 * Reads single customers by key through the connection handed to the constructor, which must
 * outlive the reader because only a reference to it is kept. Each method runs one bound query and
 * tests for an empty result before touching a field.
 */
#include "backoffice/registrations/customers/leitura_cliente.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

std::optional<QString> TLeituraCliente::Nome(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

TLimiteCliente TLeituraCliente::LimiteCredito(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select NOME, LIMITE from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    // An unknown customer is answered with a default struct instead of nullopt, so callers can
    // read the limit without a test.
    if (q.eof())
        return {};
    return {q.field(0).asString(), q.field(1).asCurrency()};
}

std::optional<TContatoCliente> TLeituraCliente::Contato(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select NOME, EMAIL_CONT from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TContatoCliente{q.field(0).asString(), q.field(1).asString().trimmed()};
}

} // namespace tavil::backoffice
