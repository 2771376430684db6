#pragma once

#include <QString>
#include <QWidget>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

// Installs the report form T under `classe`, made on the main connection with its opener as owner.
template <typename T> void RegistraRelatorio(const char *classe)
{
    RegistraFormulario(QLatin1String(classe),
                       [](QWidget *dono) -> QWidget * { return new T(dono, ConexaoPrincipal); });
}

} // namespace tavil::shared
