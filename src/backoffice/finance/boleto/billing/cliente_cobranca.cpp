/*
 * Reads a customer's identification with the registration address and, separately, the collection
 * address. The two queries are independent, and each address carries its own `existe` flag, by
 * which the caller chooses between them.
 */
#include "backoffice/finance/boleto/billing/cliente_cobranca.h"

#include "platform/db/query.h"
#include "shared/routines/registrations/further_address.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

QString T(Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

// An unknown customer is not an error: the result then has its id and empty identification data.
TClienteCobranca LeClienteCobranca(platform::db::Connection &conexao, int idCliente)
{
    TClienteCobranca c;
    c.idCliente = idCliente;
    Query q(
        conexao,
        QStringLiteral("select NOME, CPF, CNPJ, IDENTIDADE, INSC_ESTAD, END_TIPO, END_LOGRAD, END_NUMERO, "
                       "END_COMPLE, END_BAIRRO, END_CEP, CIDADE, UF from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (!q.eof()) {
        c.nome = T(q, "NOME");
        c.cpf = T(q, "CPF");
        c.cnpj = T(q, "CNPJ");
        c.identidade = T(q, "IDENTIDADE");
        c.inscEstadual = T(q, "INSC_ESTAD");
        // The values fill the address by position, starting with `existe`, so their order must
        // follow the structure's fields; the collection address below uses the same order.
        c.cadastro = {true,
                      T(q, "END_TIPO"),
                      T(q, "END_LOGRAD"),
                      T(q, "END_NUMERO"),
                      T(q, "END_COMPLE"),
                      T(q, "END_BAIRRO"),
                      T(q, "END_CEP"),
                      T(q, "CIDADE"),
                      T(q, "UF")};
    }
    // The shared condition is built for alias E and must contain :ID, which is set below. The left
    // join keeps an address whose city is not found, with city and state empty.
    Query e(conexao,
            QStringLiteral("select E.END_TIPO, E.END_LOGRAD, E.END_NUMERO, E.END_COMPLE, E.END_BAIRRO, "
                           "E.END_CEP, C.NOME as CIDADE, C.SIGLA_UF as UF from TB_CLI_END_CMPL E left "
                           "join TB_CIDADE_SIS C on C.ID_CIDADE = E.ID_CIDADE where ") +
                shared::CondicaoEnderecoCobranca(QStringLiteral("E"), QStringLiteral(":ID")));
    e.param(QStringLiteral("ID")).setInteger(idCliente);
    e.open();
    // A row alone is not enough: its street must also pass the shared check. Otherwise `cobranca`
    // stays as constructed, and PreencheSacado uses the registration address when `existe` is
    // false.
    if (!e.eof() && shared::EnderecoCobrancaValido(T(e, "END_LOGRAD")))
        c.cobranca = {true,
                      T(e, "END_TIPO"),
                      T(e, "END_LOGRAD"),
                      T(e, "END_NUMERO"),
                      T(e, "END_COMPLE"),
                      T(e, "END_BAIRRO"),
                      T(e, "END_CEP"),
                      T(e, "CIDADE"),
                      T(e, "UF")};
    return c;
}

} // namespace tavil::backoffice
