#pragma once

#include <QString>
#include <QVariantList>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::platform::dataset {
class ClientDataSet;
}

// Statements written with "?" get their values bound in order (the line-item and composition routines).
namespace tavil::shared {

// Sets the query's SQL (each "?" becomes ":P0", ":P1"...) and binds the values by their QVariant type
// (null, integer, Currency, double, date, text).
void PreparaConsulta(platform::db::Query &query, const QString &sql, const QVariantList &valores);

// Reads a statement into a client dataset (fields from the query; the dataset holds its own copy).
void CarregaDataSet(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino,
                    const QString &sql, const QVariantList &valores);

} // namespace tavil::shared
