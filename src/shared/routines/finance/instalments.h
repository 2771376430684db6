#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

// Spreading a total over the instalment rows of a grid (DT_VENCTO, DOCUMENTO and an amount field).
namespace tavil::shared {

// Raises the total by the interest percent, then gives every row the remaining total divided by the
// remaining rows, to the cent; with `manterDigitadas` the rows up to the current one keep their amounts
// (taken off the total and the count). A row whose share would not be positive gets 0 with
// "Valor da parcela maior que o total.\rVerifique.". The cents left over go to the last row with
// `terminaNaUltima`, else to the first (the second when the first was kept), only when that row has a
// DOCUMENTO; when a share was refused nothing is moved. An empty due date or amount goes back to the
// value it had when read. The current row is kept.
void RecalculaParcelas(platform::dataset::ClientDataSet &parcelas, const QString &campoValor,
                       bool terminaNaUltima, double percentualJuros, bool manterDigitadas,
                       platform::Currency total);

// The same, with the arguments in the order the finance screens pass them.
void AtualizaParcelas(platform::dataset::ClientDataSet &parcelas, const QString &campoValor,
                      bool manterDigitadas, bool terminaNaUltima, double percentualJuros,
                      platform::Currency total);

} // namespace tavil::shared
