/*
 * Registers a factory for the typed payables' window, so that each is created only when asked for
 * by name, and then installs the fixed payables.
 */
#include "backoffice/finance/payables/ui/install_contas_pagar.h"

#include "backoffice/finance/payables/ui/form_cad_ctas_pagar.h"
#include "backoffice/finance/payables/ui/form_contas_pagar_fixa.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaFormulariosContasPagar()
{
    shared::RegistraFormulario(QStringLiteral("TFormCadCtasPagar"), [](QWidget *dono) -> QWidget * {
        return new TFormCadCtasPagar(nullptr, dono);
    });
    InstalaFormulariosContasFixas();
}

} // namespace tavil::backoffice
