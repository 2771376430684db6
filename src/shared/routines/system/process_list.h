#pragma once

#include <vector>

#include <QString>

// The processes of this machine that this user may see (read from /proc). Used by the system routines.
namespace tavil::shared::detail {

struct ProcessoAtivo
{
    qint64 pid = 0;
    QString executavel; // full path of the executable, empty when it cannot be read
    QString nome;       // the executable's file name, or the process's own name when the path is hidden
};

std::vector<ProcessoAtivo> ProcessosAtivos();

// True when `processo` runs `executavel` (its file name or full path, case ignored as `sensivel` says).
bool ExecutavelConfere(const ProcessoAtivo &processo, const QString &executavel,
                       Qt::CaseSensitivity sensivel);

} // namespace tavil::shared::detail
