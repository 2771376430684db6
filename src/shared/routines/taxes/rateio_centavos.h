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

// The cents walk of every spreading: `excesso` (the shares' sum minus the amount, in cents) is corrected a
// cent at a time. The step starts at +1 when the shares add up to more than zero, else -1; from the first
// share: when the share minus the step is below zero the step changes sign and the share is passed over;
// otherwise, with cents in excess a share of at least one cent gives one, with cents missing the share
// takes one (never passing its `teto` when one is given). Having passed the last share the walk visits it
// once more and goes on from the second; it stops when nothing is left or no share can move any more.
void AcertaCentavos(std::vector<std::int64_t> &partes, std::int64_t excesso,
                    const std::vector<std::int64_t> *teto = nullptr);

} // namespace tavil::shared
