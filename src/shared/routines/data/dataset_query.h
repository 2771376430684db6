#pragma once

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// Reopens the client dataset over the rows of an open query (its fields come from the query; the dataset
// keeps its own copy, first row current). A failure leaves the dataset closed and rises to the caller.
void ReabreDataSetConsulta(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino,
                           platform::db::Query &consulta);

} // namespace tavil::shared
