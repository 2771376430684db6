#pragma once

namespace tavil::backoffice {

// Registers the purchase and stock report forms in the form registry (TformRelInventarioFast,
// TformRelEstoqueQtdMinimaFast, TformRelLocaisEstoque, TformRelProdutoCustoVendaFast,
// TformRelPrevisaoCompraFast, TformRelComprasFast, TformRelHistoricoQtdeEstoque, TProdMaisVendidos,
// TformRelListadeprecosfast, TformRelTotalizacaoEstoqueFast, TformRelProdutosGradeFast,
// TformRelEstoqueQtdReservadaFast, TformRelLoteValidade, TformRelLoteItemSaida, TformRelLoteItem,
// TformRelTempoDeProducao, TformRelComposicaoFast, TformRelOrdensComposicaoFast, TformRelResumoComprasFast).
void InstalaRelatoriosEstoque();

} // namespace tavil::backoffice
