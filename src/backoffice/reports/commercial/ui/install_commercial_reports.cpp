#include "backoffice/reports/commercial/ui/install_commercial_reports.h"

#include "backoffice/reports/commercial/ui/rel_comissoes_form.h"
#include "backoffice/reports/commercial/ui/rel_curva_abc_forms.h"
#include "backoffice/reports/commercial/ui/rel_entregas_forms.h"
#include "backoffice/reports/commercial/ui/rel_nfvenda_ficha_form.h"
#include "backoffice/reports/commercial/ui/rel_pedidos_form.h"
#include "backoffice/reports/commercial/ui/rel_prevendas_form.h"
#include "backoffice/reports/commercial/ui/rel_ranking_vendedores_form.h"
#include "backoffice/reports/commercial/ui/rel_vendas_por_cliente_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

template <typename T> void registra(const char *classe)
{
    shared::RegistraFormulario(QLatin1String(classe), [](QWidget *dono) -> QWidget * {
        return new T(dono, shared::ConexaoPrincipal);
    });
}

} // namespace

void InstalaRelatoriosComerciais()
{
    registra<TformRelComissoesFast>("TformRelComissoesFast");
    registra<TformRelCurvaABCEstoqueFast>("TformRelCurvaABCEstoqueFast");
    registra<TformRelCurvaABCClientesFast>("TformRelCurvaABCClientesFast");
    registra<TformRelCurvaABCFornecedoresFast>("TformRelCurvaABCFornecedoresFast");
    registra<TformRelRankingVendedores>("TformRelRankingVendedores");
    registra<TformRelPedidosFast>("TformRelPedidosFast");
    registra<TformRelPreVendasFast>("TformRelPreVendasFast");
    registra<TformRelVendasPorClienteFast>("TformRelVendasPorClienteFast");
    registra<TformRelEntregasFast>("TformRelEntregasFast");
    registra<TformRelRomaneioCargasFast>("TformRelRomaneioCargasFast");
    registra<TformRelNFVendaFichaFast>("TformRelNFVendaFichaFast");
}

} // namespace tavil::backoffice
