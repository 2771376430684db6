#pragma once

#include "platform/core/currency.h"

#include <vector>

namespace tavil::backoffice::sale_imports {

// A candidate lot of the automatic allocation, in expiry order.
struct TLoteAutomatico
{
    int ID_LOTE = 0;
    platform::Currency QTD_ATUAL; // in stock
    platform::Currency QTIDADE;   // allocated to the line
};

// Spreads the line's quantity over the lots: each lot with stock takes what it holds (or the rest), lots
// without stock are passed over and the last lot takes whatever is left, also beyond its stock. `somar` (a
// recorded line, "U") adds to what a lot already had.
void DistribuiLotesAutomaticos(std::vector<TLoteAutomatico> &lotes, platform::Currency quantidade,
                               bool somar = false);

} // namespace tavil::backoffice::sale_imports
