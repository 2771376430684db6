/*
 * Translates Windows folder numbers to desktop folders and derives the shared path globals from
 * them. The globals are empty until DefineCaminhosLocais runs, so it must come before any code
 * that reads them.
 */
#include "shared/routines/system/local_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "shared/routines/system/system_info.h"

namespace tavil::shared {

QString ArquivoIniLocal;
QString PastaLocal;
QString MascaraImagemTemporaria;

QString ObtemPastaEspecial(int numeroPasta)
{
    QStandardPaths::StandardLocation local;
    switch (numeroPasta) {
    case 0:
    case 16:
        local = QStandardPaths::DesktopLocation;
        break;
    case 5:
        local = QStandardPaths::DocumentsLocation;
        break;
    case 26:
    case 28:
    case 35:
        local = QStandardPaths::GenericDataLocation;
        break;
    case 39:
        local = QStandardPaths::PicturesLocation;
        break;
    default:
        return {};
    }
    const QString pasta = QStandardPaths::writableLocation(local);
    if (pasta.isEmpty())
        return {};
    QDir().mkpath(pasta);
    return pasta;
}

void DefineCaminhosLocais()
{
    ArquivoIniLocal = ObtemPastaEspecial(26) + QStringLiteral("/Quenbar/Tavil/tavil_local.ini");
    // Each value is built from the one before, so the order of these assignments matters.
    PastaLocal = QFileInfo(ArquivoIniLocal).absolutePath() + QLatin1Char('/');
    // The "%s" is stored as it stands; nothing is filled in here.
    MascaraImagemTemporaria = PastaLocal + QStringLiteral("temp%s") + QStringLiteral(".jpg");
    QDir().mkpath(PastaLocal);
}

bool WindowsSuportado(int versao)
{
    return versao < 1 || versao > 9;
}

bool WindowsSuportado()
{
    // VersaoWindows gives 0 on this system, so the answer here is true.
    return WindowsSuportado(VersaoWindows());
}

QString ArquivoConfigBalanca()
{
    // While both globals are still empty, the result is the bare relative name "BalancaFsc.ini".
    const QString pasta =
        ArquivoIniLocal.isEmpty() ? PastaLocal : QFileInfo(ArquivoIniLocal).absolutePath() + QLatin1Char('/');
    return pasta + QStringLiteral("BalancaFsc.ini");
}

} // namespace tavil::shared
