#pragma once

#include "platform/core/currency.h"

#include <QString>

#include <optional>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// A state's internal ST rate: its row of TB_TAXAST_SIS by the state's abbreviation; empty when the state has
// no row. `transacao`: the transaction to read in (the caller's own); none: the connection's own.
std::optional<platform::Currency> TaxaSTDoEstado(platform::db::Connection &conexao, const QString &uf,
                                                 platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
