/*
 * Prepares names for SQL text, refusing any that is not a plain identifier or quoting those read
 * from the system tables.
 */
#include "shared/routines/db/sql_names.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_params.h"

namespace tavil::shared {

const QString &NomeSql(const QString &nome)
{
    if (!platform::db::isPlainIdentifier(nome))
        throw platform::db::DbError(QStringLiteral("Nome inválido para uso em SQL: \"%1\"").arg(nome));
    // This is the caller's own string, so the reference lasts only as long as the argument.
    return nome;
}

QString IdentificadorSql(const QString &nome)
{
    QString texto = nome.trimmed();
    texto.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace tavil::shared
