#pragma once

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos::fscCFe {
class TCFe;
}

namespace tavil::pos::sat {

// The CF-e's payment group from the sale's value: one MP per payment whose form is registered, in the order
// recorded, with its fiscal code ("99" others: an unknown code, or a card settled through the wallets'
// network), its amount, the change added to the first cash row, and the card administrator's code of
// Ceará's validator.
void PreenchePagamentosCFe(fscCFe::TCFe &cfe, const TDadosVendaPdv &venda);

// The CF-e's code of a financial institution: AMEX 3, CIELO 12, REDECARD 25, TECBAN 31, any other 999.
int CodigoAdministradoraCFe(const QString &instituicao);

} // namespace tavil::pos::sat
