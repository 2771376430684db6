#include "platform/core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace tavil::platform {

namespace {
std::mutex g_mutex;
QString g_override;

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.symLinkTarget()).absolutePath();
}
} // namespace

QString programFolder()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    const QString env = qEnvironmentVariable("TAVIL_DIR");
    const QString folder = env.isEmpty() ? executableFolder() : env;
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void setProgramFolder(const QString &folder)
{
    std::lock_guard lock(g_mutex);
    g_override = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace tavil::platform
