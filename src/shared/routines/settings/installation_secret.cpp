#include "shared/routines/settings/installation_secret.h"

#include <mutex>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared {

namespace {

// The secret of a value `guardado` of [secao] chave of the INI file `arquivo`: the protected form deciphered,
// an earlier form (`antigo` gives its secret) moved to the protected form in the file.
QString LeSegredoGuardado(const QString &arquivo, const QString &secao, const QString &chave,
                          const QString &guardado, const std::function<QString(const QString &)> &antigo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    if (guardado.isEmpty())
        return {};
    if (SegredoProtegido(guardado)) {
        try {
            return LeSegredo(guardado);
        } catch (const platform::ESegredo &e) {
            qWarning().noquote() << QStringLiteral("[%1] %2 do %3: %4").arg(secao, chave, nome, e.mensagem());
            return {};
        }
    }
    // an earlier installation's form: moved to the protected form (one move at a time: the readers run on
    // the programs' threads too)
    const QString segredo = antigo(guardado);
    static std::mutex movendo;
    std::lock_guard trava(movendo);
    try {
        const QString protegido = ProtegeSegredo(segredo);
        platform::IniFile ini(arquivo);
        if (!ini.WriteString(secao, chave, protegido))
            qWarning().noquote() << QStringLiteral("[%1] %2 do %3 não foi regravado protegido: %4")
                                        .arg(secao, chave, nome, ini.lastError());
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << QStringLiteral("[%1] %2 do %3 não foi regravado protegido: %4")
                                    .arg(secao, chave, nome, e.mensagem());
    }
    return segredo;
}

} // namespace

QString LeSegredoInstalacao(const QString &secao, const QString &chave, const QString &pasta)
{
    const QString folder = pasta.isEmpty() ? platform::programFolder() : pasta;
    return LeSegredoGuardado(QDir(folder).filePath(QStringLiteral("tavil.ini")), secao, chave,
                             LeConfiguracaoInstalacao(secao, chave, pasta).trimmed(),
                             [](const QString &v) { return platform::DesembaralhaTexto(v); });
}

QString LeSegredoArquivoIni(const QString &arquivo, const QString &secao, const QString &chave,
                            const std::function<QString(const QString &)> &antigo)
{
    if (!QFileInfo::exists(arquivo))
        return {};
    return LeSegredoGuardado(arquivo, secao, chave,
                             platform::IniFile(arquivo).ReadString(secao, chave).trimmed(), antigo);
}

} // namespace tavil::shared
