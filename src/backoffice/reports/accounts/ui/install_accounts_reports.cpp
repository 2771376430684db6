#include "backoffice/reports/accounts/ui/install_accounts_reports.h"

#include "backoffice/reports/accounts/ui/rel_balancete_cc_form.h"
#include "backoffice/reports/accounts/ui/rel_balancete_form.h"
#include "backoffice/reports/accounts/ui/rel_listagens_forms.h"
#include "backoffice/reports/accounts/ui/rel_notas_canceladas_forms.h"
#include "backoffice/reports/accounts/ui/rel_tot_desconto_func_form.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

void InstalaRelatoriosContabeis()
{
    shared::RegistraRelatorio<TformRelBalanceteFast>("TformRelBalanceteFast");
    shared::RegistraRelatorio<TformRelBalanceteCCFast>("TformRelBalanceteCCFast");
    shared::RegistraRelatorio<TformRelNotasCanceladasFast>("TformRelNotasCanceladasFast");
    shared::RegistraRelatorio<TformRelCorrelacaoNSUFast>("TformRelCorrelacaoNSUFast");
    shared::RegistraRelatorio<TformRelTotDescontoFuncFast>("TformRelTotDescontoFuncFast");
    shared::RegistraRelatorio<TFormRelAniversariantesFast>("TFormRelAniversariantesFast");
    shared::RegistraRelatorio<TformRelAlteracaoPrecos>("TformRelAlteracaoPrecos");
    shared::RegistraRelatorio<TformRelRecebimentosParciaisFast>("TformRelRecebimentosParciaisFast");
}

} // namespace tavil::backoffice
