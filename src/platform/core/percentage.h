#pragma once

#include "platform/core/currency.h"

namespace tavil::platform {

// `percent` per cent of `amount` rounded once, to `decimals` places (0..4), from the exact product:
// 21,50 x 1,93 % = 0,41495 gives 0,41 (a quotient kept to four places first, 0,4150, would give 0,42).
// A result beyond the money range throws std::overflow_error.
Currency PercentageOf(Currency amount, Currency percent, int decimals = 2,
                      RoundingMode mode = RoundingMode::HalfAwayFromZero);

} // namespace tavil::platform
