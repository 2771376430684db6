#pragma once

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::shared::cancelamento {

struct DocumentoCancelamento;

// Whether the cancellation moves the items' stock: not for a sale of models 55, 65, NS and 59 (their
// stock moves with the authority's documents), nor for a purchase of model 55 mirrored by the store's own
// entry document.
bool MoveEstoqueDosItens(const DocumentoCancelamento &d);

// Each item's stock moved back by its CFOP, in `t`; false at the first refusal.
bool EstornaEstoqueCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d);

} // namespace tavil::shared::cancelamento
