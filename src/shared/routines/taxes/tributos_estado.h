#pragma once

#include "platform/core/currency.h"

#include <QString>

#include <optional>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// A destination state's tax figures kept by the store; `transacao` is the transaction to read in (the
// caller's own), none for the connection's own.
namespace tavil::shared {

// The state's internal ST rate: its row of TB_TAXAST_SIS by the state's abbreviation; empty when the state
// has no row.
std::optional<platform::Currency> TaxaSTDoEstado(platform::db::Connection &conexao, const QString &uf,
                                                 platform::db::Transaction *transacao = nullptr);

// A product's MVA for the state: the state's column of TB_EST_MVA_UF for the goods identifier. Empty when
// `uf` is none of the 27 states (the column's name comes from that list only), the identifier has no row or
// the state's column is empty.
std::optional<platform::Currency> MVADoEstado(platform::db::Connection &conexao, int idIdentificador,
                                              const QString &uf,
                                              platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
