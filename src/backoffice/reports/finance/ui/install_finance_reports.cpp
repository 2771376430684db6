#include "backoffice/reports/finance/ui/install_finance_reports.h"

#include "backoffice/reports/finance/ui/rel_resumo_contas_forms.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

void InstalaRelatoriosFinanceiros()
{
    shared::RegistraRelatorio<TformRelResumoContasReceberFast>("TformRelResumoContasReceberFast");
    shared::RegistraRelatorio<TformRelResumoContasPagarFast>("TformRelResumoContasPagarFast");
}

} // namespace tavil::backoffice
