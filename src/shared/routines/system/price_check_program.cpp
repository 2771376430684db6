/*
 * Checks the configured path of an external program and starts it detached, in that program's own
 * folder.
 */
#include "shared/routines/system/price_check_program.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tavil::shared {

QString ProgramaConsultaPreco(const QString &configurado)
{
    const QString caminho = configurado.trimmed();
    // A relative path would depend on the current folder, so it counts as unset.
    if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho))
        return {};
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile() || !info.isExecutable())
        return {};
    return info.absoluteFilePath();
}

bool IniciaConsultaPreco(const QString &configurado)
{
    const QString programa = ProgramaConsultaPreco(configurado);
    if (programa.isEmpty())
        return false;
    // True means only that the process started, not how it ended.
    return QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
}

} // namespace tavil::shared
