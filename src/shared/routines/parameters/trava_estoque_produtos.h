#pragma once

// The turns of the products a document sells, taken before its stock check and held until the stock has
// moved or the document was refused: two stations selling the last unit of a product check one after the
// other, each against the stock the other left. A turn is a row of its own per product (TB_EST_PRODUTO_VEZ),
// never the product's stock row, so a turn held through an answer of the tax authority keeps no product's
// save waiting.

#include <QHash>
#include <QList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::shared {

// Takes the turns of `produtos` in `t` (read committed, read-write), one by one in ascending id order, so
// that two stations taking overlapping sets never wait on each other in a circle; they stay taken until `t`
// ends. Answers each product's QTD_ATUAL as every movement committed before left it: a movement still
// pending on the stock row is waited for (in a transaction of its own that takes nothing), none is counted.
// A product without a stock row is left out. A turn or row another station holds longer than the
// transaction's lock wait raises EEmUsoOutraEstacao naming the product.
QHash<int, platform::Currency> TravaEstoqueProdutos(platform::db::Transaction &t, QList<int> produtos);

// The same for the products of sale `idNFVenda`'s items (TB_NFV_ITEM).
QHash<int, platform::Currency> TravaEstoqueDaVenda(platform::db::Transaction &t, int idNFVenda);

} // namespace tavil::shared
