#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// The receipts' reads: every value bound, the rows as maps of upper-cased column names.
namespace tavil::pos {

using TVinculaCupom = std::function<void(platform::db::Query &)>;

QList<QVariantMap> LinhasCupom(platform::db::Connection &conexao, const QString &sql,
                               const TVinculaCupom &vincula = {});
// The first row, empty when none.
QVariantMap LinhaCupom(platform::db::Connection &conexao, const QString &sql,
                       const TVinculaCupom &vincula = {});
// The sale's id bound as :ID.
TVinculaCupom PorVenda(int idNFVenda);

} // namespace tavil::pos
