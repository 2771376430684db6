#include "shared/routines/taxes/rateio_centavos.h"

#include <algorithm>

#include "platform/core/currency.h"

namespace tavil::shared {

std::vector<std::int64_t> RateiaCentavos(const std::vector<std::int64_t> &pesos, std::int64_t total,
                                         bool limitaAoPeso)
{
    std::vector<std::int64_t> partes(pesos.size(), 0);
    if (pesos.empty())
        return partes;
    total = std::max<std::int64_t>(0, total);
    std::int64_t soma = 0;
    for (const auto p : pesos)
        soma += std::max<std::int64_t>(0, p);

    std::int64_t distribuido = 0;
    if (soma > 0) {
        for (std::size_t i = 0; i < pesos.size(); ++i) {
            std::int64_t p = pesos[i] > 0
                                 ? platform::roundedQuotient(__int128(total) * pesos[i], soma,
                                                             platform::RoundingMode::HalfAwayFromZero)
                                 : 0;
            if (limitaAoPeso)
                p = std::min(p, pesos[i]);
            partes[i] = p;
            distribuido += p;
        }
    }
    if (soma <= 0) {
        // Nothing to weigh by: the last share takes the whole amount (a discount has no room anywhere).
        if (!limitaAoPeso)
            partes.back() = total;
        return partes;
    }
    // What the rounding gave too much or too little goes a cent at a time from the first share onwards:
    // to the last, the last once more, then again from the second. A share never goes below zero and a
    // discount share never passes its weight.
    std::int64_t resto = distribuido - total;
    const std::size_t n = pesos.size();
    std::size_t i = 0;
    bool ultimoRepetido = false;
    std::size_t semMudanca = 0;
    while (resto != 0 && semMudanca <= 2 * n + 2) {
        bool mudou = false;
        if (resto > 0 && partes[i] > 0) {
            --partes[i];
            --resto;
            mudou = true;
        } else if (resto < 0 && (!limitaAoPeso || partes[i] < pesos[i])) {
            ++partes[i];
            ++resto;
            mudou = true;
        }
        semMudanca = mudou ? 0 : semMudanca + 1;
        if (i + 1 < n) {
            ++i;
        } else if (!ultimoRepetido) {
            ultimoRepetido = true;
        } else {
            ultimoRepetido = false;
            i = n > 1 ? 1 : 0;
        }
    }
    return partes;
}

} // namespace tavil::shared
