#pragma once

#include <memory>

#include <QString>
#include <QStringList>

namespace tavil::shared {

// How programs are started and files and addresses opened on this desktop. The programs use the
// default (QProcess for programs, xdg-open for documents and addresses); tests install a recorder so
// that nothing is opened.
class LancadorDesktop
{
public:
    virtual ~LancadorDesktop() = default;
    // Starts an executable file with its arguments in a working folder (empty: the current one), without
    // waiting for it. True when it started.
    virtual bool iniciaPrograma(const QString &programa, const QStringList &argumentos,
                                const QString &pasta) = 0;
    // Opens a document or a web address with the program the desktop associates with it, without
    // waiting. True when the desktop's opener started.
    virtual bool abreComAplicativo(const QString &alvo) = 0;
};

LancadorDesktop &lancadorDesktop();
// Installs a launcher and returns the previous one; null restores the default.
std::shared_ptr<LancadorDesktop> instalaLancadorDesktop(std::shared_ptr<LancadorDesktop> lancador);

} // namespace tavil::shared
