/*
 * Holds the launcher through which programs are started and documents opened, with a default built
 * on QProcess and xdg-open. A mutex guards both fetching and replacing it.
 */
#include "shared/routines/desktop/desktop_launcher.h"

#include <mutex>

#include <QProcess>
#include <QStandardPaths>

namespace tavil::shared {

namespace {

class LancadorPadrao : public LancadorDesktop
{
public:
    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, const QString &pasta) override
    {
        return QProcess::startDetached(programa, argumentos, pasta);
    }

    bool abreComAplicativo(const QString &alvo) override
    {
        const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (abridor.isEmpty())
            return false;
        // The target travels as a single argument without a shell, so spaces in it need no
        // quoting.
        return QProcess::startDetached(abridor, {alvo});
    }
};

std::mutex g_mutex;
// Call this only with g_mutex held, since it hands out the shared pointer itself.
std::shared_ptr<LancadorDesktop> &atual()
{
    static std::shared_ptr<LancadorDesktop> lancador = std::make_shared<LancadorPadrao>();
    return lancador;
}

} // namespace

LancadorDesktop &lancadorDesktop()
{
    std::lock_guard lock(g_mutex);
    return *atual();
}

std::shared_ptr<LancadorDesktop> instalaLancadorDesktop(std::shared_ptr<LancadorDesktop> lancador)
{
    std::lock_guard lock(g_mutex);
    if (!lancador)
        lancador = std::make_shared<LancadorPadrao>();
    // After the swap the parameter holds the previous launcher, which the caller then owns.
    std::swap(atual(), lancador);
    return lancador;
}

} // namespace tavil::shared
