#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Recomputes the selectivity of every active index of the database's own tables (SET STATISTICS INDEX), in
// one statement: the engine keeps the figure an index had when it was made or last counted, so after a bulk
// load (a new database filled, an update's conversions) its plans still take the tables for empty. Raises
// DbError when the statement fails.
void AtualizaEstatisticasIndices(platform::db::Connection &conexao);

} // namespace tavil::backoffice
