#include "shared/persistence/schema/sql_identifier.h"

#include <QRegularExpression>

#include "shared/persistence/schema/ddl_types.h"

namespace tavil::shared {

const QString &exigirIdentificador(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!simples.match(nome).hasMatch())
        throw EPersistencia(QStringLiteral("Nome inválido para tabela ou coluna: \"%1\"").arg(nome));
    return nome;
}

} // namespace tavil::shared
