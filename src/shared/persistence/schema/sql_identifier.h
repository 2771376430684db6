#pragma once

#include <QString>

namespace tavil::shared {

// Table and column names of the persistence objects come from the code; before any of them goes into a
// statement it must be a plain identifier (a letter, then letters, digits, "_" or "$"). Anything else
// raises EPersistencia. Returns the name.
const QString &exigirIdentificador(const QString &nome);

} // namespace tavil::shared
