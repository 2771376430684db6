#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// The records of a browse window: the key of its table and deleting a record with its child rows.
namespace tavil::shared {

// The primary-key columns of `tabela`, trimmed, in the order the catalogue gives them (empty when the
// table has none).
QStringList ChavePrimariaTabela(platform::db::Connection &conexao, const QString &tabela);

// Binds a key value to a parameter in its own type (integers, exact numbers, dates, date-times; texts as
// they are).
void VinculaValorChave(platform::db::Query &query, const QString &parametro, const QVariant &valor);

// Deletes, in one transaction, the rows of each child table (in list order) and then of `tabela` whose
// `campoChave` equals `valor` (bound). Table and column names come from the code and pass NomeSql. Any
// error rolls every delete back and reaches the caller.
void ExcluiRegistroComFilhos(platform::db::Connection &conexao, const QString &tabela,
                             const QStringList &filhos, const QString &campoChave, const QVariant &valor);

} // namespace tavil::shared
