#pragma once

#include <vector>

#include "backoffice/documents/sale/model/impostos_nfvenda.h"

// Spreading a header amount over the lines on plain rows: each line gets the amount in proportion to its
// gross value (quantity times unit price, in cents), cents-rounded, and what the rounding leaves over goes
// a cent at a time from the first line onwards, so that the lines always add up to the amount to the cent.
namespace tavil::backoffice::sale {

// The line member that receives the share (VLR_DESC, VLR_FRETE, VLR_SEGURO or VLR_DESPESA).
using CampoRateio = Currency TLinhaImpostos::*;

// Gross value of a line: quantity (1 when 0) times unit price, cents-rounded.
Currency ValorBrutoLinha(const TLinhaImpostos &linha);

// Spreads `montante` (never negative) over `linhas`; a discount share never passes the line's gross value.
// Each line's VLR_TOTAL becomes its gross value less its discount.
void RateiaValor(std::vector<TLinhaImpostos> &linhas, Currency montante, CampoRateio campo);

} // namespace tavil::backoffice::sale
