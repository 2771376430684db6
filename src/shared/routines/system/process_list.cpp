/*
 * Takes a snapshot of the running processes from the numbered folders of /proc and compares
 * entries with an executable name. Processes may start or end while the list is being built, so
 * callers must expect entries that are already out of date.
 */
#include "shared/routines/system/process_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavil::shared::detail {

std::vector<ProcessoAtivo> ProcessosAtivos()
{
    std::vector<ProcessoAtivo> result;
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entrada : entradas) {
        bool ok = false;
        const qint64 pid = entrada.toLongLong(&ok);
        if (!ok)
            continue;
        ProcessoAtivo p;
        p.pid = pid;
        p.executavel = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        // Linux adds this 10-character suffix once the executable file was removed or replaced;
        // without the cut the running program would no longer match its path.
        if (p.executavel.endsWith(QStringLiteral(" (deleted)")))
            p.executavel.chop(10);
        if (!p.executavel.isEmpty()) {
            p.nome = QFileInfo(p.executavel).fileName();
        } else {
            // The kernel keeps at most 15 characters here, so a longer name does not match in
            // full.
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (comm.open(QIODevice::ReadOnly))
                p.nome = QString::fromUtf8(comm.readAll()).trimmed();
        }
        // A process that ended during the reading has no name and is dropped.
        if (!p.nome.isEmpty())
            result.push_back(p);
    }
    return result;
}

bool ExecutavelConfere(const ProcessoAtivo &processo, const QString &executavel, Qt::CaseSensitivity sensivel)
{
    if (executavel.isEmpty())
        return false;
    return processo.nome.compare(executavel, sensivel) == 0 ||
           (!processo.executavel.isEmpty() && processo.executavel.compare(executavel, sensivel) == 0);
}

} // namespace tavil::shared::detail
