/*
 * Serves customers and suppliers with the same code for reading their further addresses and
 * deleting the billing one, DonoEndereco choosing the table and column names. The billing
 * condition, by contrast, is built for the customer table alone. A caller puts
 * CondicaoEnderecoCobranca in its own query and then passes the street it got to
 * EnderecoCobrancaValido, because the condition picks the row without looking at its street.
 */
#include "shared/routines/registrations/further_address.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

using platform::db::Query;

std::vector<TEnderecoComplementar> LeEnderecosComplementares(platform::db::Connection &conexao,
                                                             DonoEndereco dono, int id)
{
    const bool cliente = dono == DonoEndereco::Cliente;
    // Table and column names come from this fixed pair only.
    const QString chave = cliente ? QStringLiteral("ID_CLI_END_CMPL") : QStringLiteral("ID_FOR_END_CMPL");
    // The left join keeps an address whose city is missing or unknown; an inner join would drop it
    // from the list. For a customer the text ends in "where CMPL.ID_CLIENTE = :ID order by
    // CMPL.ID_CLI_END_CMPL".
    Query q(conexao,
            QStringLiteral("select CMPL.*, CID.NOME, CID.SIGLA_UF from %1 CMPL "
                           "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = CMPL.ID_CIDADE "
                           "where CMPL.%2 = :ID order by CMPL.%3")
                .arg(cliente ? QStringLiteral("TB_CLI_END_CMPL") : QStringLiteral("TB_FOR_END_CMPL"),
                     cliente ? QStringLiteral("ID_CLIENTE") : QStringLiteral("ID_FORNECEDOR"), chave));
    q.param(QStringLiteral("ID")).setInteger(id);
    std::vector<TEnderecoComplementar> lista;
    for (q.open(); !q.eof(); q.next()) {
        TEnderecoComplementar e;
        e.idEndCmpl = q.field(chave).asInteger();
        e.idTipoEnd = q.field(QStringLiteral("ID_TIPOEND")).asInteger();
        e.cep = q.field(QStringLiteral("END_CEP")).asString();
        e.tipo = q.field(QStringLiteral("END_TIPO")).asString();
        e.logradouro = q.field(QStringLiteral("END_LOGRAD")).asString();
        e.numero = q.field(QStringLiteral("END_NUMERO")).asString();
        e.bairro = q.field(QStringLiteral("END_BAIRRO")).asString();
        e.complemento = q.field(QStringLiteral("END_COMPLE")).asString();
        e.idCidade = q.field(QStringLiteral("ID_CIDADE")).asInteger();
        e.cidade = q.field(QStringLiteral("NOME")).asString();
        e.uf = q.field(QStringLiteral("SIGLA_UF")).asString();
        lista.push_back(e);
    }
    return lista;
}

void ExcluiEnderecoCobranca(platform::db::Connection &conexao, DonoEndereco dono, int id)
{
    // Nothing is deleted for good until commit, which an error in execute skips. Having no billing
    // address is not an error: the delete then affects no row.
    platform::db::Transaction t(conexao);
    Query q(conexao, &t);
    q.setSql(
        dono == DonoEndereco::Cliente
            ? QStringLiteral("delete from TB_CLI_END_CMPL where ID_CLIENTE = :ID and ID_TIPOEND = 1")
            : QStringLiteral("delete from TB_FOR_END_CMPL where ID_FORNECEDOR = :ID and ID_TIPOEND = 1"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

QString CondicaoEnderecoCobranca(const QString &alias, const QString &cliente)
{
    // With type 1 rows of keys 12 and 30 the condition picks 12. With none, min gives null, the
    // comparison is not true and no row matches. ECB is taken inside the subquery, so `cliente`
    // must not refer to an outer table of that alias.
    return QStringLiteral("%1.ID_CLI_END_CMPL = (select min(ECB.ID_CLI_END_CMPL) from TB_CLI_END_CMPL ECB "
                          "where ECB.ID_CLIENTE = %2 and ECB.ID_TIPOEND = 1)")
        .arg(alias, cliente);
}

bool EnderecoCobrancaValido(const QString &logradouro)
{
    // A street of spaces counts as none, and so does the empty text of a customer without a
    // billing row.
    return !logradouro.trimmed().isEmpty();
}

} // namespace tavil::shared
