#include "platform/core/percentage.h"

#include <algorithm>
#include <stdexcept>

namespace tavil::platform {

Currency PercentageOf(Currency amount, Currency percent, int decimals, RoundingMode mode)
{
    decimals = std::clamp(decimals, 0, 4);
    // the product of two raw values holds eight places and the percentage two more: ten in all
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const __int128 denominator = __int128(Currency::Scale) * 100 * step;
    const std::int64_t steps = roundedQuotient(__int128(amount.raw()) * percent.raw(), denominator, mode);
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(steps, step, &raw))
        throw std::overflow_error("value out of the money range");
    return Currency::fromRaw(raw);
}

} // namespace tavil::platform
