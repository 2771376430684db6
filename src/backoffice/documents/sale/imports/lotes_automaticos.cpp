/*
 * Hands one quantity out to the lots in a single forward pass, writing each share in place. The
 * pass stops once nothing is left, so later lots keep the QTIDADE they came with.
 */
#include "lotes_automaticos.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;

void DistribuiLotesAutomaticos(std::vector<TLoteAutomatico> &lotes, Currency quantidade, bool somar)
{
    Currency resto = quantidade;
    for (size_t i = 0; i < lotes.size() && resto > Currency(); ++i) {
        TLoteAutomatico &l = lotes[i];
        if (i + 1 == lotes.size()) {
            l.QTIDADE = resto;
            resto = Currency();
        } else if (l.QTD_ATUAL > Currency()) {
            // Placing 10 over stocks of 4, 0 and 3 gives 4 to the first lot, skips the second and
            // leaves 6 for the last.
            if (resto > l.QTD_ATUAL) {
                l.QTIDADE = l.QTD_ATUAL;
                resto -= l.QTD_ATUAL;
            } else {
                l.QTIDADE = somar ? l.QTIDADE + resto : resto;
                resto = Currency();
            }
        }
    }
}

} // namespace tavil::backoffice::sale_imports
