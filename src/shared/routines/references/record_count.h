#pragma once

#include "shared/routines/db/query_routines.h"

#include <QString>

namespace tavil::shared {

// The row count of `tabela` (a name from the code, checked by NomeSql) on ConexaoPrincipal. `condicao` is
// a condition written by the calling code (never user input), with ":NAME" parameters that `vincula`
// binds. A name that is not a plain SQL name, or a failed read (reported by AbreConsulta), counts 0.
int ContaRegistros(const QString &tabela, const QString &condicao = QString(),
                   const VinculaParametros &vincula = VinculaParametros());

} // namespace tavil::shared
