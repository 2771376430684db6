/*
 * Splits cents in two passes: RateiaCentavos rounds each share on its own, then AcertaCentavos
 * moves single cents until the rounding difference is gone or no share can move.
 */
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
            // The 128-bit product keeps total times weight from overflowing before the division.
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
    // 1000 over three equal weights gives 333 each, so the excess is -1 and the first share
    // becomes 334.
    AcertaCentavos(partes, distribuido - total, limitaAoPeso ? &pesos : nullptr);
    return partes;
}

void AcertaCentavos(std::vector<std::int64_t> &partes, std::int64_t excesso,
                    const std::vector<std::int64_t> *teto)
{
    const std::size_t n = partes.size();
    if (n == 0)
        return;
    std::int64_t soma = 0;
    for (const auto p : partes)
        soma += p;
    std::int64_t passo = soma > 0 ? 1 : -1;
    std::size_t i = 0;
    bool ultimoRepetido = false;
    std::size_t semMudanca = 0;
    while (excesso != 0) {
        bool mudou = false;
        // With a step of 1 a share of 0 is passed over and the sign turns; from then on a share of
        // 0 can take a missing cent.
        if (partes[i] - passo < 0) {
            passo = -passo;
        } else if (excesso > 0 && partes[i] >= 1) {
            --partes[i];
            --excesso;
            mudou = true;
        } else if (excesso < 0 && (!teto || partes[i] < (*teto)[i])) {
            ++partes[i];
            ++excesso;
            mudou = true;
        }
        semMudanca = mudou ? 0 : semMudanca + 1;
        // Under a ceiling the cents may not fit: weights 100 and 200 with a total of 500 stay at
        // 100 and 200, and without this exit the loop would not end.
        if (semMudanca > 2 * n + 2)
            break;
        // Three shares are visited as 0, 1, 2, 2, 1, 2, 2, 1, so the first is reached only once.
        if (i + 1 < n) {
            ++i;
        } else if (!ultimoRepetido) {
            ultimoRepetido = true;
        } else {
            ultimoRepetido = false;
            i = n > 1 ? 1 : 0;
        }
    }
}

} // namespace tavil::shared
