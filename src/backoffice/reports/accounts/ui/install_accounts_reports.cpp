/*
 * Fills the shared form registry with the accounting report forms, pairing each form class with a
 * text key. The calls don't depend on one another, and nothing is opened or queried here.
 */
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"

#include "backoffice/reports/accounts/ui/rel_balancete_cc_form.h"
#include "backoffice/reports/accounts/ui/rel_balancete_form.h"
#include "backoffice/reports/accounts/ui/rel_conta_receber_ficha_form.h"
#include "backoffice/reports/accounts/ui/rel_contas_plano_forms.h"
#include "backoffice/reports/accounts/ui/rel_fichas_simples_forms.h"
#include "backoffice/reports/accounts/ui/rel_finance_summary_forms.h"
#include "backoffice/reports/accounts/ui/rel_listagens_forms.h"
#include "backoffice/reports/accounts/ui/rel_movimento_form.h"
#include "backoffice/reports/accounts/ui/rel_movimento_por_conta_form.h"
#include "backoffice/reports/accounts/ui/rel_nfcompra_ficha_form.h"
#include "backoffice/reports/accounts/ui/rel_notas_canceladas_forms.h"
#include "backoffice/reports/accounts/ui/rel_plano_contas_pagar_receber_form.h"
#include "backoffice/reports/accounts/ui/rel_resultados_form.h"
#include "backoffice/reports/accounts/ui/rel_tot_desconto_func_form.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

// Has to run before a window asks for one of these reports by name. A new report needs its header
// included above and a line here.
void InstalaRelatoriosContabeis()
{
    // Each key repeats the class name, not the object name the form gives itself: this class calls
    // itself formRelBalanceteFast, without the leading T.
    shared::RegistraRelatorio<TformRelBalanceteFast>("TformRelBalanceteFast");
    shared::RegistraRelatorio<TformRelBalanceteCCFast>("TformRelBalanceteCCFast");
    shared::RegistraRelatorio<TformRelNotasCanceladasFast>("TformRelNotasCanceladasFast");
    shared::RegistraRelatorio<TformRelCorrelacaoNSUFast>("TformRelCorrelacaoNSUFast");
    shared::RegistraRelatorio<TformRelTotDescontoFuncFast>("TformRelTotDescontoFuncFast");
    // This key and TFormRelMovimento are spelled with a capital F, unlike the others, just as
    // their classes are.
    shared::RegistraRelatorio<TFormRelAniversariantesFast>("TFormRelAniversariantesFast");
    shared::RegistraRelatorio<TformRelAlteracaoPrecos>("TformRelAlteracaoPrecos");
    shared::RegistraRelatorio<TformRelRecebimentosParciaisFast>("TformRelRecebimentosParciaisFast");
    shared::RegistraRelatorio<TformRelPagamentosFast>("TformRelPagamentosFast");
    // The receivable and payable forms are two thin classes over TformRelContasPlanoContasFast.
    // That base is not registered, since its constructor also needs the flag that tells the two
    // apart.
    shared::RegistraRelatorio<TformRelContasReceberPlanoContasFast>("TformRelContasReceberPlanoContasFast");
    shared::RegistraRelatorio<TformRelContasPagarPlanoContasFast>("TformRelContasPagarPlanoContasFast");
    shared::RegistraRelatorio<TformRelPlanoContas_Pagar_Receber>("TformRelPlanoContas_Pagar_Receber");
    shared::RegistraRelatorio<TformRelResultados>("TformRelResultados");
    shared::RegistraRelatorio<TformRelMovimentoPorConta>("TformRelMovimentoPorConta");
    shared::RegistraRelatorio<TFormRelMovimento>("TFormRelMovimento");
    // This sheet prints one record, so its opener also has to set the key, iIDContaReceber, which
    // otherwise stays 0.
    shared::RegistraRelatorio<TformRelContaReceberFichaFast>("TformRelContaReceberFichaFast");
    shared::RegistraRelatorio<TformRelMovDiarioFichaFast>("TformRelMovDiarioFichaFast");
    shared::RegistraRelatorio<TformRelContaPagarFichaFast>("TformRelContaPagarFichaFast");
    shared::RegistraRelatorio<TformRelBancoContaFichaFast>("TformRelBancoContaFichaFast");
    shared::RegistraRelatorio<TformRelNFCompraFichaFast>("TformRelNFCompraFichaFast");
    shared::RegistraRelatorio<TformRelFuncionarioFichaFast>("TformRelFuncionarioFichaFast");
    shared::RegistraRelatorio<TformRelDescontoFuncFichaFast>("TformRelDescontoFuncFichaFast");
    shared::RegistraRelatorio<TformRelMovDiarioFast>("TformRelMovDiarioFast");
    shared::RegistraRelatorio<TformRelPlanodeContasFast>("TformRelPlanodeContasFast");
}

} // namespace tavil::backoffice
