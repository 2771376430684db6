/*
 * Registers the commercial report forms in the shared registry, each under a string equal to its
 * class name.
 */
#include "backoffice/reports/commercial/ui/install_commercial_reports.h"

#include "backoffice/reports/commercial/ui/rel_comissoes_form.h"
#include "backoffice/reports/commercial/ui/rel_curva_abc_forms.h"
#include "backoffice/reports/commercial/ui/rel_entregas_forms.h"
#include "backoffice/reports/commercial/ui/rel_nfvenda_ficha_form.h"
#include "backoffice/reports/commercial/ui/rel_pedidos_form.h"
#include "backoffice/reports/commercial/ui/rel_prevendas_form.h"
#include "backoffice/reports/commercial/ui/rel_ranking_vendedores_form.h"
#include "backoffice/reports/commercial/ui/rel_vendas_por_cliente_form.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

// The compiler does not compare the string with the template argument: a line copied for a new
// form but left with the old string still builds, and registers the new class under the wrong
// name. Renaming a class likewise leaves its string unchanged, so both have to be edited together.
// A new form of this group needs its header included above and its own line here.
void InstalaRelatoriosComerciais()
{
    shared::RegistraRelatorio<TformRelComissoesFast>("TformRelComissoesFast");
    shared::RegistraRelatorio<TformRelCurvaABCEstoqueFast>("TformRelCurvaABCEstoqueFast");
    shared::RegistraRelatorio<TformRelCurvaABCClientesFast>("TformRelCurvaABCClientesFast");
    shared::RegistraRelatorio<TformRelCurvaABCFornecedoresFast>("TformRelCurvaABCFornecedoresFast");
    shared::RegistraRelatorio<TformRelRankingVendedores>("TformRelRankingVendedores");
    shared::RegistraRelatorio<TformRelPedidosFast>("TformRelPedidosFast");
    shared::RegistraRelatorio<TformRelPreVendasFast>("TformRelPreVendasFast");
    shared::RegistraRelatorio<TformRelVendasPorClienteFast>("TformRelVendasPorClienteFast");
    shared::RegistraRelatorio<TformRelEntregasFast>("TformRelEntregasFast");
    shared::RegistraRelatorio<TformRelRomaneioCargasFast>("TformRelRomaneioCargasFast");
    shared::RegistraRelatorio<TformRelNFVendaFichaFast>("TformRelNFVendaFichaFast");
}

} // namespace tavil::backoffice
