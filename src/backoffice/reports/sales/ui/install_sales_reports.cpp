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

namespace tavil::backoffice {

void InstalaRelatoriosVendas()
{
    RegistraRelatorio<TformRelResumoVendasPisCofins>("TformRelResumoVendasPisCofins");
    RegistraRelatorio<TformRelResumoVendasNCMFast>("TformRelResumoVendasNCMFast");
    RegistraRelatorio<TformRelVendasPorCFOPTotCliente>("TformRelVendasPorCFOPTotCliente");
    RegistraRelatorio<TfrmVendasDetalhadasPorData>("TfrmVendasDetalhadasPorData");
    RegistraRelatorio<TformRelVendasFast>("TformRelVendasFast");
    RegistraRelatorio<TformRelResumoVendasFast>("TformRelResumoVendasFast");
    RegistraRelatorio<TformRelResumoVendasSinteticoFast>("TformRelResumoVendasSinteticoFast");
    RegistraRelatorio<TformRelResumoVendasVendedor>("TformRelResumoVendasVendedor");
    RegistraRelatorio<TformRelNFCeSatFast>("TformRelNFCeSatFast");
    RegistraRelatorio<TfrmRelCondicionais>("TfrmRelCondicionais");
    RegistraRelatorio<TformRelVendasUFCidadeFast>("TformRelVendasUFCidadeFast");
    RegistraRelatorio<TformRelVendasTributacaoFast>("TformRelVendasTributacaoFast");
    RegistraRelatorio<TformRelVendasDFe>("TformRelVendasDFe");
    RegistraRelatorio<TformRelVendasECFFast>("TformRelVendasECFFast");
    RegistraRelatorio<TformRelResumoVendasClienteEstoque>("TformRelResumoVendasClienteEstoque");
    RegistraRelatorio<TformRelResumoComprasFornecedorEstoque>("TformRelResumoComprasFornecedorEstoque");
}

} // namespace tavil::backoffice
