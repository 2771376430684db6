/*
 * Decides whether a web view may be created. MotorWebDisponivel asks the installed check or,
 * without one, VerificaInicioMotorWeb, which looks at the build, the user and the helper program
 * in that order.
 */
#include "platform/web/web_engine.h"

#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <unistd.h>

namespace tavil::platform {

namespace {

std::mutex g_mutex;
std::function<bool()> g_verificacao;

bool sandboxDesligado()
{
    // Being non-empty is enough: even "0" counts as switched off.
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // Compared as a whole word, so a longer option that merely contains the text does not count.
    return flags.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("--no-sandbox"));
}

} // namespace

bool MotorWebCompilado()
{
#ifdef TAVIL_COM_WEBENGINE
    return true;
#else
    return false;
#endif
}

bool VerificaInicioMotorWeb()
{
    if (!MotorWebCompilado())
        return false;
    if (::geteuid() == 0 && !sandboxDesligado())
        return false;
    QString processo = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
    if (processo.isEmpty())
        processo =
            QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    return QFileInfo(processo).isExecutable();
}

bool MotorWebDisponivel()
{
    std::function<bool()> verificacao;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied under the lock and called outside it, so a check may itself call
        // DefineVerificacaoMotorWeb without a deadlock.
        verificacao = g_verificacao;
    }
    return verificacao ? verificacao() : VerificaInicioMotorWeb();
}

std::function<bool()> DefineVerificacaoMotorWeb(std::function<bool()> verificacao)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_verificacao, verificacao);
    return verificacao;
}

void PreparaMotorWeb()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace tavil::platform
