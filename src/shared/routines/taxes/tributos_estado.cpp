/*
 * Reads a state's tax figures from two differently shaped tables: the ST rate has one row per
 * state, whereas the MVA has one column per state.
 */
#include "shared/routines/taxes/tributos_estado.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/text/documents.h"

namespace tavil::shared {

std::optional<platform::Currency> TaxaSTDoEstado(platform::db::Connection &conexao, const QString &uf,
                                                 platform::db::Transaction *transacao)
{
    platform::db::Query s(conexao, QStringLiteral("select TAXA from TB_TAXAST_SIS where SIGLA = :UF"),
                          transacao);
    s.param(QStringLiteral("UF")).setString(uf);
    s.open();
    if (s.eof())
        return std::nullopt;
    return s.field(0).asCurrency();
}

std::optional<platform::Currency> MVADoEstado(platform::db::Connection &conexao, int idIdentificador,
                                              const QString &uf, platform::db::Transaction *transacao)
{
    // A column name cannot be bound as a parameter, so `uf` becomes part of the SQL text: "SP"
    // reads UF_SP. This test must stay ahead of the query.
    if (!EstadosBrasileiros().contains(uf))
        return std::nullopt;
    platform::db::Query q(
        conexao, QStringLiteral("select UF_%1 from TB_EST_MVA_UF where ID_IDENTIFICADOR = :ID").arg(uf),
        transacao);
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    // A null column is kept apart from an MVA of 0, which is returned as a value.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asCurrency();
}

} // namespace tavil::shared
