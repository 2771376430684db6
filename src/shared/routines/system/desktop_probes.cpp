/*
 * Asks the desktop which applications handle a file type and runs programs to completion.
 * AplicativoPadraoMime is the base of the probes: the spreadsheet tests check whether it names
 * anything, and NavegadorPadrao follows its desktop file to an executable. The calls block their
 * thread while the external process runs.
 */
#include "shared/routines/system/desktop_probes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace tavil::shared {

namespace {

// The program of a desktop file's Exec line (its first word, field codes left out).
QString programaDoDesktop(const QString &desktopId)
{
    const QString arquivo = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (arquivo.isEmpty())
        return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    bool naEntrada = false;
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        // A desktop file may carry further groups, such as actions, with Exec lines of their own;
        // the flag limits the search to the main entry.
        if (linha.startsWith(QLatin1Char('[')))
            naEntrada = linha == QLatin1String("[Desktop Entry]");
        else if (naEntrada && linha.startsWith(QLatin1String("Exec="))) {
            // Skips the 5 characters of "Exec=" and splits with quotes respected: "/opt/My
            // App/run" in quotes followed by %u gives /opt/My App/run.
            const QStringList palavras = QProcess::splitCommand(linha.mid(5));
            return palavras.isEmpty() ? QString() : palavras.first();
        }
    }
    return {};
}

} // namespace

QString AplicativoPadraoMime(const QString &tipoMime)
{
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipoMime});
    // The wait is limited to 30 seconds; a missing tool, a timeout, a crash and a nonzero exit
    // code all end as an empty answer.
    if (!p.waitForStarted() || !p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString NavegadorPadrao()
{
    const QString desktop = AplicativoPadraoMime(QStringLiteral("text/html"));
    if (desktop.isEmpty())
        return {};
    const QString programa = programaDoDesktop(desktop);
    if (programa.isEmpty())
        return {};
    // An absolute path is checked where it stands, while a bare name such as "firefox" is searched
    // for in PATH.
    if (QFileInfo(programa).isAbsolute())
        return QFileInfo(programa).isExecutable() ? programa : QString();
    return QStandardPaths::findExecutable(programa);
}

bool ExecutaEAguarda(const QString &programa, const QString &parametros, int modoJanela)
{
    Q_UNUSED(modoJanela);
    QProcess p;
    p.setProgram(programa);
    p.setArguments(QProcess::splitCommand(parametros));
    // For a bare program name this is the current folder, since the name is resolved against it
    // and not against PATH.
    p.setWorkingDirectory(QFileInfo(programa).absolutePath());
    // The child writes straight to this program's own output channels, so its output is not
    // collected here.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    if (!p.waitForStarted())
        return false;
    // The result tells that the program started; its exit code is not looked at, so a program that
    // ends with an error still gives true.
    p.waitForFinished(-1);
    return true;
}

bool ExcelInstalado()
{
    return !AplicativoPadraoMime(
                QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"))
                .isEmpty();
}

bool CalcInstalado()
{
    return !AplicativoPadraoMime(QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")).isEmpty();
}

} // namespace tavil::shared
