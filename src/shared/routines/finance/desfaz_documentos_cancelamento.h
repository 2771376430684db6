#pragma once

#include <QStringList>

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::shared::cancelamento {

struct DocumentoCancelamento;

// What the cancelled document left in other tables, undone in the cancellation's transaction. A sale: its
// serials may be sold again, its batches get their quantity back, its coupon, return and link rows go, its
// boletos not yet sent to the bank go (a sent one stays, with a warning), a grouped receivable is warned
// of. A purchase: its serials and batches leave the stock, the store's own entry document for it is
// cancelled, its returned items go. Warnings are appended to `avisos`, shown after the commit.
void DesfazDocumentosCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d,
                                  QStringList &avisos);

} // namespace tavil::shared::cancelamento
