#include "backoffice/main/backup/backup_thread.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace tavil::backoffice {

bool DesligaComputador()
{
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!logind.isValid())
        return false;
    // Not interactive: no password is asked for; the system's policy decides.
    const QDBusReply<void> resposta = logind.call(QStringLiteral("PowerOff"), false);
    return resposta.isValid();
}

} // namespace tavil::backoffice
