/*
 * Keeps the open payments ordered by sequence and finds them by form.
 */
#include "pos/sale_data/pagamento_aberto.h"

#include <algorithm>

namespace tavil::pos {

int InserePagamento(std::vector<TPagamentoAberto> &pagamentos, TPagamentoAberto linha)
{
    // Needs a list already sorted by sequence. Into 1, 2, 3 a row of 2 goes at index 2, after the
    // equal one.
    const auto pos = std::upper_bound(
        pagamentos.begin(), pagamentos.end(), linha.sequencia,
        [](const Currency &sequencia, const TPagamentoAberto &p) { return sequencia < p.sequencia; });
    // Taken before the insertion, which invalidates `pos`.
    const int indice = int(pos - pagamentos.begin());
    pagamentos.insert(pos, std::move(linha));
    return indice;
}

int PagamentoDaForma(const std::vector<TPagamentoAberto> &pagamentos, int idForma)
{
    for (size_t i = 0; i < pagamentos.size(); ++i)
        if (pagamentos[i].idForma == idForma)
            return int(i);
    return -1;
}

} // namespace tavil::pos
