/*
 * Builds a count statement from a checked table name and an optional condition, then runs it with
 * the caller's bindings.
 */
#include "shared/routines/references/record_count.h"

#include "platform/db/db_error.h"
#include "shared/routines/db/sql_names.h"

namespace tavil::shared {

int ContaRegistros(const QString &tabela, const QString &condicao, const VinculaParametros &vincula)
{
    QString sql;
    try {
        sql = QStringLiteral("select count(*) from ") + NomeSql(tabela);
    } catch (const platform::db::DbError &) {
        return 0;
    }
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + condicao;
    const auto query = NovaQuery();
    // The result is read only after a successful open; the unnamed count column answers to COUNT.
    return AbreConsulta(*query, sql, true, vincula) && !query->eof()
               ? query->field(QStringLiteral("COUNT")).asInteger()
               : 0;
}

} // namespace tavil::shared
