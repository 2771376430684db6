#include "shared/routines/settings/schema_folders.h"

#include <QFileInfo>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"

namespace tavil::shared {

QString PastaSchemasCTe()
{
    QString pastaPrograma = platform::programFolder();
    if (!pastaPrograma.endsWith(u'/'))
        pastaPrograma += u'/';
    platform::IniFile tavilIni(pastaPrograma + QStringLiteral("tavil.ini"));
    QString pasta = tavilIni.ReadString(QStringLiteral("FISCAL"), QStringLiteral("SCHEMAS_CTE")).trimmed();
    if (pasta.isEmpty())
        return pastaPrograma + QStringLiteral("SchemasCTe/");
    if (QFileInfo(pasta).isRelative())
        pasta = pastaPrograma + pasta;
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

} // namespace tavil::shared
