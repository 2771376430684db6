#pragma once

#include "backoffice/documents/sale/imports/entrega_futura.h"

#include <vector>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

namespace tavil::backoffice::sale_imports {

// The quantities chosen in the delivery dialog as new lines of the invoice: each row with a quantity to
// deliver above 0 whose product is active becomes a line at the product's sale price, with its taxes' codes,
// the dialog's description and the invoice's CFOP; inactive or missing products are passed over. Returns the
// number of lines added.
int AdicionaEntregasNaNota(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                           const std::vector<TLinhaEntregaFutura> &entregas);

} // namespace tavil::backoffice::sale_imports
