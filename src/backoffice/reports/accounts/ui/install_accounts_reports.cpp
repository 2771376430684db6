#include "backoffice/reports/accounts/ui/install_accounts_reports.h"

#include "backoffice/reports/accounts/ui/rel_balancete_form.h"
#include "backoffice/reports/accounts/ui/rel_notas_canceladas_forms.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

void InstalaRelatoriosContabeis()
{
    shared::RegistraRelatorio<TformRelBalanceteFast>("TformRelBalanceteFast");
    shared::RegistraRelatorio<TformRelNotasCanceladasFast>("TformRelNotasCanceladasFast");
    shared::RegistraRelatorio<TformRelCorrelacaoNSUFast>("TformRelCorrelacaoNSUFast");
}

} // namespace tavil::backoffice
