#pragma once

#include <cstdint>
#include <vector>

// Spreading an amount in cents over weights (the items' gross values in cents), shared by the sale and
// purchase invoices: each share is proportional to its weight, cents-rounded, and what the rounding leaves
// over (or took too much) goes a cent at a time from the first share onwards, as the document forms spread
// their header amounts, so that the shares always add up to the amount (10,00 over three equal weights:
// 3,34, 3,33 and 3,33). No weight at all: the last share takes the amount. With `limitaAoPeso` (a discount)
// no share passes its weight.
namespace tavil::shared {

std::vector<std::int64_t> RateiaCentavos(const std::vector<std::int64_t> &pesos, std::int64_t total,
                                         bool limitaAoPeso);

} // namespace tavil::shared
