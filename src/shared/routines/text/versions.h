#pragma once

#include <QString>

namespace tavil::shared {

// Compares two dotted versions ("2024.1.50.0", "2024.000.00") part by part as numbers: <0, 0 or >0. A
// missing part counts as 0 ("2024.1" equals "2024.1.0.0"); a part that is not a number counts as 0.
int ComparaVersoes(const QString &a, const QString &b);

} // namespace tavil::shared
