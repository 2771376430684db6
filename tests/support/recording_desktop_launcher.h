#pragma once

#include <QString>
#include <QStringList>

#include "shared/routines/desktop/desktop_launcher.h"

// A desktop opener that keeps what it was asked to open (files, addresses) and starts no program.
namespace tavil::test {

class RecordingDesktopLauncher : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

} // namespace tavil::test
