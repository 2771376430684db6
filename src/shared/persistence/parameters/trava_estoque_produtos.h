#pragma once

// The stock rows of the products a document sells, taken before its stock check and held until the stock
// has moved or the document was refused: two stations selling the last unit of a product check one after
// the other, each against the stock the other left.

#include <QHash>
#include <QList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::shared {

// Takes the stock rows (TB_EST_PRODUTO) of `produtos` in `t` (read committed, read-write), one by one in
// ascending id order, so that two stations taking overlapping sets never wait on each other in a circle;
// they stay taken until `t` ends. Answers each product's QTD_ATUAL as the row stands once taken: what every
// movement committed before, none pending. A product without a stock row is left out. A row another station
// holds longer than the transaction's lock wait raises EEmUsoOutraEstacao naming the product.
QHash<int, platform::Currency> TravaEstoqueProdutos(platform::db::Transaction &t, QList<int> produtos);

// The same for the products of sale `idNFVenda`'s items (TB_NFV_ITEM).
QHash<int, platform::Currency> TravaEstoqueDaVenda(platform::db::Transaction &t, int idNFVenda);

} // namespace tavil::shared
