#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::backoffice {

// A price or quantity in its display format: thousands separated and `casas` decimals (0 to 4; "25,90",
// "1.250,00"). A value with more decimals of its own keeps them, so that the text read back on saving is the
// value stored.
QString TextoComCasas(platform::Currency valor, int casas);

} // namespace tavil::backoffice
