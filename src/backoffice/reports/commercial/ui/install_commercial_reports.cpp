#include "backoffice/reports/commercial/ui/install_commercial_reports.h"

#include "backoffice/reports/commercial/ui/rel_comissoes_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaRelatoriosComerciais()
{
    shared::RegistraFormulario(QStringLiteral("TformRelComissoesFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelComissoesFast(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
