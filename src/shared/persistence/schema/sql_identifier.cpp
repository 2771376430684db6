/*
 * Raises EPersistencia for a name unfit to stand in statement text; the reference returned is the
 * caller's own string.
 */
#include "shared/persistence/schema/sql_identifier.h"

#include "platform/db/sql_params.h"
#include "shared/persistence/schema/ddl_types.h"

namespace tavil::shared {

const QString &exigirIdentificador(const QString &nome)
{
    if (!platform::db::isPlainIdentifier(nome))
        throw EPersistencia(QStringLiteral("Nome inválido para tabela ou coluna: \"%1\"").arg(nome));
    return nome;
}

} // namespace tavil::shared
