#include "backoffice/reports/stock/ui/install_stock_reports.h"

#include "backoffice/reports/stock/ui/rel_inventario_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

template <typename Form> void Registra(const char *classe)
{
    shared::RegistraFormulario(QLatin1String(classe), [](QWidget *dono) -> QWidget * {
        return new Form(dono, shared::ConexaoPrincipal);
    });
}

} // namespace

void InstalaRelatoriosEstoque()
{
    Registra<TformRelInventarioFast>("TformRelInventarioFast");
}

} // namespace tavil::backoffice
