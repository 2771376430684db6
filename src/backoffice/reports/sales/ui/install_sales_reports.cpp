#include "backoffice/reports/sales/ui/install_sales_reports.h"

#include "backoffice/reports/sales/ui/rel_condicionais_form.h"
#include "backoffice/reports/sales/ui/rel_nfce_sat_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_cliente_estoque_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_fornecedor_estoque_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_ncm_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_pis_cofins_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_sintetico_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_vendas_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_vendedor_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_cfop_cliente_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_detalhadas_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_dfe_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_ecf_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_tributacao_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_uf_cidade_form.h"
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

void InstalaRelatoriosVendas()
{
    Registra<TformRelResumoVendasPisCofins>("TformRelResumoVendasPisCofins");
    Registra<TformRelResumoVendasNCMFast>("TformRelResumoVendasNCMFast");
    Registra<TformRelVendasPorCFOPTotCliente>("TformRelVendasPorCFOPTotCliente");
    Registra<TfrmVendasDetalhadasPorData>("TfrmVendasDetalhadasPorData");
    Registra<TformRelVendasFast>("TformRelVendasFast");
    Registra<TformRelResumoVendasFast>("TformRelResumoVendasFast");
    Registra<TformRelResumoVendasSinteticoFast>("TformRelResumoVendasSinteticoFast");
    Registra<TformRelResumoVendasVendedor>("TformRelResumoVendasVendedor");
    Registra<TformRelNFCeSatFast>("TformRelNFCeSatFast");
    Registra<TfrmRelCondicionais>("TfrmRelCondicionais");
    Registra<TformRelVendasUFCidadeFast>("TformRelVendasUFCidadeFast");
    Registra<TformRelVendasTributacaoFast>("TformRelVendasTributacaoFast");
    Registra<TformRelVendasDFe>("TformRelVendasDFe");
    Registra<TformRelVendasECFFast>("TformRelVendasECFFast");
    Registra<TformRelResumoVendasClienteEstoque>("TformRelResumoVendasClienteEstoque");
    Registra<TformRelResumoComprasFornecedorEstoque>("TformRelResumoComprasFornecedorEstoque");
}

} // namespace tavil::backoffice
