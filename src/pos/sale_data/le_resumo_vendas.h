#pragma once

// The number and the document's total of recorded sales, by their keys, as the sale's view computes them:
// what a list of orders or charges shows of the sale each one paid.

#include <QHash>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

namespace tavil::pos {

// The sale's number as stored (untrimmed; empty when null) and its total rounded to cents (0 when null).
struct TResumoVenda
{
    QString numero;
    platform::Currency total;
};

// The sales of those keys that are recorded; a key of no sale is absent.
QHash<int, TResumoVenda> ResumoVendas(platform::db::Connection &conexao, const QList<int> &idsNFVenda);

} // namespace tavil::pos
