#include "shared/routines/settings/installation_secret.h"

#include <mutex>

#include <QDebug>
#include <QDir>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared {

QString LeSegredoInstalacao(const QString &secao, const QString &chave, const QString &pasta)
{
    const QString guardado = LeConfiguracaoInstalacao(secao, chave, pasta).trimmed();
    if (guardado.isEmpty())
        return {};
    if (SegredoProtegido(guardado)) {
        try {
            return LeSegredo(guardado);
        } catch (const platform::ESegredo &e) {
            qWarning().noquote()
                << QStringLiteral("[%1] %2 do tavil.ini: %3").arg(secao, chave, e.mensagem());
            return {};
        }
    }
    // an earlier installation's scramble: moved to the protected form (one move at a time: the readers run on
    // the programs' threads too)
    const QString segredo = platform::DesembaralhaTexto(guardado);
    static std::mutex movendo;
    std::lock_guard trava(movendo);
    try {
        const QString protegido = ProtegeSegredo(segredo);
        const QString folder = pasta.isEmpty() ? platform::programFolder() : pasta;
        platform::IniFile ini(QDir(folder).filePath(QStringLiteral("tavil.ini")));
        if (!ini.WriteString(secao, chave, protegido))
            qWarning().noquote() << QStringLiteral("[%1] %2 do tavil.ini não foi regravado protegido: %3")
                                        .arg(secao, chave, ini.lastError());
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << QStringLiteral("[%1] %2 do tavil.ini não foi regravado protegido: %3")
                                    .arg(secao, chave, e.mensagem());
    }
    return segredo;
}

} // namespace tavil::shared
