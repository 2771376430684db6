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
    std::int64_t resto = total - distribuido;
    for (std::size_t k = pesos.size(); k-- > 0 && resto != 0;) {
        if (resto > 0) {
            const std::int64_t cabe = limitaAoPeso ? std::max<std::int64_t>(0, pesos[k] - partes[k]) : resto;
            const std::int64_t d = std::min(resto, cabe);
            partes[k] += d;
            resto -= d;
        } else {
            const std::int64_t d = std::min(-resto, partes[k]);
            partes[k] -= d;
            resto += d;
        }
    }
    if (resto > 0 && !limitaAoPeso)
        partes.back() += resto;
    return partes;
}

} // namespace tavil::shared
