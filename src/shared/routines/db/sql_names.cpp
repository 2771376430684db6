#include "shared/routines/db/sql_names.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"

namespace tavil::shared {

const QString &NomeSql(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!re.match(nome).hasMatch())
        throw platform::db::DbError(QStringLiteral("Nome inválido para uso em SQL: \"%1\"").arg(nome));
    return nome;
}

QString IdentificadorSql(const QString &nome)
{
    QString texto = nome.trimmed();
    texto.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace tavil::shared
