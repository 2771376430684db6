#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

// The money arithmetic the sale and purchase invoices share on their client datasets: spreading a header
// amount over the items, a typed products total turned into a percentage, the sale invoice's totals, a
// recorded document's total, the promotion rule and prices from margins.
namespace tavil::shared {

// Decimals of prices and quantities (parameters CASAS_DEC_PRECO and CASAS_DEC_QTDE), read at start-up.
extern int CasasDecimaisPreco;
extern int CasasDecimaisQtde;
// Reads both from the shared parameter rows (a missing or invalid value keeps 2 and 3).
void LeCasasDecimais(platform::db::Connection &conexao);
// Sets both from the values of those rows, read elsewhere (the same rule).
void DefineCasasDecimais(const QString &preco, const QString &quantidade);

// Set by CalculaTotaisNFVenda: the last totalling met at least one item left out of the bill.
extern bool HaItensForaFatura;

// Spreads the header's `campoCabecalho` over the items' `campoItem` in proportion to their gross amounts,
// the missing or extra cents corrected one at a time; a header discount above the products and services
// shows "Valor de <rotulo> maior que o total dos produtos." and is cleared.
void RateiaValorNosItens(platform::dataset::ClientDataSet &cabecalho, platform::dataset::ClientDataSet &itens,
                         const QString &campoCabecalho, const QString &campoItem, const QString &rotulo);

// The products-total field's text handler of both invoices: the typed total (or a signed percentage
// "+5", "-10") becomes a percentage applied to every item after a confirmation; a discount of more than
// 99% or one the discount gate refuses ends with the silent abort (platform::dataset::Abort).
void AplicaPercentualTotalProdutos(platform::dataset::ClientDataSet &cabecalho,
                                   platform::dataset::ClientDataSet &itens, const QString &texto);

struct TotaisNFVenda
{
    platform::Currency total;
    platform::Currency produtos;
    platform::Currency desoneracao;
};
// Whether the sale invoice takes the relieved ICMS off its total: the header's SUBTRAI_ICMS_DESON "S"
// does, "N" does not, and an empty one follows the setting NFE_SUBTRAIR_ICMS_DESON (only "N" keeps it).
// The tax computation's total and the NF-e's deduction indicator both follow it.
bool SubtraiDesoneracaoDoTotal(const QString &subtraiIcmsDeson, const QString &parametroSubtrair);

// The sale invoice's total, products total and ICMS relief from its items (deleted ones, STATUSGRAVACAO
// "D", left out); sets HaItensForaFatura.
TotaisNFVenda CalculaTotaisNFVenda(platform::dataset::ClientDataSet &itens, bool subtraiDesoneracao);

// The products total before the reductions typed in the header (sale invoice) or the products total.
platform::Currency TotalProdutosOriginal(platform::dataset::ClientDataSet &itens);

// The total of a recorded sale ("NFVENDA") or purchase invoice; 0 when it cannot be read.
platform::Currency TotalDocumento(int id, const QString &modulo);

// An item in promotion takes no discount: a positive discount becomes 0 with a message and true.
bool ZeraDescontoPromocao(platform::Currency &desconto, bool emPromocao);

// The price from cost and margin (0 unless both are positive), announced when `informa`.
platform::Currency PrecoPelaMargem(bool informa, const QString &rotulo, platform::Currency custo,
                                   platform::Currency margem);
// The margin from cost and price (0 unless both are positive), announced when `informa` and different
// from `margemAtual`.
platform::Currency MargemPeloPreco(bool informa, platform::Currency custo, platform::Currency preco,
                                   platform::Currency margemAtual);

} // namespace tavil::shared
