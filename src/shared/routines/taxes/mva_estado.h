#pragma once

#include "platform/core/currency.h"

#include <QString>

#include <optional>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// A product's MVA for a destination state: the state's column of TB_EST_MVA_UF for the goods identifier.
// Empty when `uf` is none of the 27 states (the column's name comes from that list only), the identifier has
// no row or the state's column is empty. `transacao`: the transaction to read in; none: the connection's own.
std::optional<platform::Currency> MVADoEstado(platform::db::Connection &conexao, int idIdentificador,
                                              const QString &uf,
                                              platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
