#pragma once

#include <QString>

#include "shared/routines/db/query_routines.h"

namespace tavil::platform::db {
class Transaction;
}

// One-value reads of the registration look-ups.
namespace tavil::shared {

// The first column of the first row of `sql` on the main connection (in `transacao` when given), with
// the values bound by `vincula`; empty when there is no row or the query failed (the failure is reported
// by AbreConsulta).
QString ConsultaTexto(const QString &sql, const VinculaParametros &vincula,
                      platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
