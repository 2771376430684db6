/*
 * Ties report names to form classes through one function that makes a RegistraRelatorio call per
 * purchase or stock report. Each call gives the class as the template argument and its name as
 * text, and the form headers included here supply the class definitions those calls need.
 */
#include "backoffice/reports/stock/ui/install_stock_reports.h"

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "backoffice/reports/stock/ui/rel_composicao_forms.h"
#include "backoffice/reports/stock/ui/rel_compras_form.h"
#include "backoffice/reports/stock/ui/rel_estoque_forms.h"
#include "backoffice/reports/stock/ui/rel_inventario_form.h"
#include "backoffice/reports/stock/ui/rel_lista_precos_form.h"
#include "backoffice/reports/stock/ui/rel_movimento_forms.h"
#include "backoffice/reports/stock/ui/rel_previsao_compra_form.h"
#include "backoffice/reports/stock/ui/rel_rastreabilidade_forms.h"

namespace tavil::backoffice {

// The compiler does not compare the text with the template argument, so a pair that disagrees
// still builds. A new form needs its header above and one more call, with the same name written in
// both places.
void InstalaRelatoriosEstoque()
{
    RegistraRelatorio<TformRelInventarioFast>("TformRelInventarioFast");
    RegistraRelatorio<TformRelEstoqueQtdMinimaFast>("TformRelEstoqueQtdMinimaFast");
    RegistraRelatorio<TformRelLocaisEstoque>("TformRelLocaisEstoque");
    RegistraRelatorio<TformRelProdutoCustoVendaFast>("TformRelProdutoCustoVendaFast");
    RegistraRelatorio<TformRelPrevisaoCompraFast>("TformRelPrevisaoCompraFast");
    RegistraRelatorio<TformRelComprasFast>("TformRelComprasFast");
    RegistraRelatorio<TformRelResumoComprasFast>("TformRelResumoComprasFast");
    RegistraRelatorio<TformRelHistoricoQtdeEstoque>("TformRelHistoricoQtdeEstoque");
    // The text copies the class name letter for letter, so this entry and TFRelComposicaoSaldos go
    // without the Tform prefix that the others carry.
    RegistraRelatorio<TProdMaisVendidos>("TProdMaisVendidos");
    RegistraRelatorio<TformRelListadeprecosfast>("TformRelListadeprecosfast");
    RegistraRelatorio<TformRelTotalizacaoEstoqueFast>("TformRelTotalizacaoEstoqueFast");
    RegistraRelatorio<TformRelProdutosGradeFast>("TformRelProdutosGradeFast");
    RegistraRelatorio<TformRelEstoqueQtdReservadaFast>("TformRelEstoqueQtdReservadaFast");
    RegistraRelatorio<TformRelLoteValidade>("TformRelLoteValidade");
    RegistraRelatorio<TformRelLoteItemSaida>("TformRelLoteItemSaida");
    RegistraRelatorio<TformRelLoteItem>("TformRelLoteItem");
    RegistraRelatorio<TformRelTempoDeProducao>("TformRelTempoDeProducao");
    RegistraRelatorio<TformRelComposicaoFast>("TformRelComposicaoFast");
    RegistraRelatorio<TformRelOrdensComposicaoFast>("TformRelOrdensComposicaoFast");
    RegistraRelatorio<TformRelDocImportados>("TformRelDocImportados");
    RegistraRelatorio<TformRelComposicaoLotes>("TformRelComposicaoLotes");
    RegistraRelatorio<TFRelComposicaoSaldos>("TFRelComposicaoSaldos");
}

} // namespace tavil::backoffice
