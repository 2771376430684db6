#pragma once

#include <QString>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Installs the sales report forms in the form registry (by their class names), on the main connection.
void InstalaRelatoriosVendas();

// Installs the maker of a report form under its class name: the form made with its owner on the main
// connection.
template <typename Form> void RegistraRelatorio(const char *classe)
{
    shared::RegistraFormulario(QLatin1String(classe), [](QWidget *dono) -> QWidget * {
        return new Form(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
