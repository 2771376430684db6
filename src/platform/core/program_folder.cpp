/*
 * Resolves the program folder and the files beside the programs. An override set in the process
 * wins, then TAVIL_DIR, then the executable's folder; installedFile looks in the executable's
 * folder first. The overrides are shared state under g_mutex.
 */
#include "platform/core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace tavil::platform {

namespace {
std::mutex g_mutex;
QString g_override;
QString g_executableOverride;

QString executableFolder()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_executableOverride.isEmpty())
            return g_executableOverride;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the folder comes from the Linux link to the running
    // executable.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.symLinkTarget()).absolutePath();
}
} // namespace

QString programFolder()
{
    {
        // The inner block ends the lock before executableFolder is called: that function takes the
        // same mutex, which is not recursive, and would block forever.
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

void setExecutableFolder(const QString &folder)
{
    std::lock_guard lock(g_mutex);
    g_executableOverride = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString installedFile(const QString &name)
{
    const QString beside = QDir(executableFolder()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString inProgramFolder = QDir(programFolder()).filePath(name);
    return QFileInfo::exists(inProgramFolder) ? inProgramFolder : beside;
}

} // namespace tavil::platform
