/*
 * Searches, filters and sorts the instalment and cheque lists of the sale being rung up. No
 * function keeps state; the filters return new lists in the order taken, and the caller's list
 * stays as it was.
 */
#include "pos/sale_data/parcela_aberta.h"

#include <algorithm>

namespace tavil::pos {

int PlanoDasParcelas(const TParcelasAbertas &parcelas)
{
    // back() on an empty vector is undefined behaviour, hence the test before it.
    return parcelas.empty() ? 0 : parcelas.back().idParcela;
}

bool TemParcelaDoControle(const TParcelasAbertas &parcelas, int idControle)
{
    return std::any_of(parcelas.begin(), parcelas.end(),
                       [idControle](const TParcelaAberta &p) { return p.idControle == idControle; });
}

TParcelasAbertas ParcelasDoControle(const TParcelasAbertas &parcelas, int idControle)
{
    TParcelasAbertas r;
    std::copy_if(parcelas.begin(), parcelas.end(), std::back_inserter(r),
                 [idControle](const TParcelaAberta &p) { return p.idControle == idControle; });
    return r;
}

TParcelasAbertas ParcelasDoAdiantamento(const TParcelasAbertas &parcelas, int idAdiantamento)
{
    TParcelasAbertas r;
    std::copy_if(parcelas.begin(), parcelas.end(), std::back_inserter(r),
                 [idAdiantamento](const TParcelaAberta &p) { return p.idAdiantamento == idAdiantamento; });
    return r;
}

std::vector<TChequeAberto> ChequesPorSequencia(std::vector<TChequeAberto> cheques)
{
    // Stable, so cheques with equal sequences keep their incoming order: 2, 1, 2 becomes 1 and
    // then both 2s as they came.
    std::stable_sort(cheques.begin(), cheques.end(), [](const TChequeAberto &a, const TChequeAberto &b) {
        return a.sequencia < b.sequencia;
    });
    return cheques;
}

} // namespace tavil::pos
