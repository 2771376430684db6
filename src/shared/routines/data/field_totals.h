#pragma once

#include "platform/core/currency.h"

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// The sum of a field's money value over every row of the dataset; 0 for an empty or closed one. A row being
// edited is posted first. With a rounding
// digit other than 0 each value is first rounded to that power of ten (-2 keeps two decimals, half to
// even). With `mantemPosicao` the after-scroll event is detached during the walk and the dataset returns
// to its row; otherwise it is left at its end. The event and position are restored when the walk fails.
platform::Currency SomaCampo(platform::dataset::ClientDataSet &dataSet, const QString &campo, int digito,
                             bool mantemPosicao);

// The sum of the field from the first row to the end; the dataset is left at its end.
platform::Currency TotalizaCampo(platform::dataset::ClientDataSet &dataSet, const QString &campo);

} // namespace tavil::shared
