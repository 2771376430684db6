#pragma once

#include <QtGlobal>

namespace tavil::platform::db {
class Transaction;
}

// The money of a cancelled document, undone in the cancellation's transaction; a refusal stops it with its
// message (Para).
namespace tavil::shared::cancelamento {

struct DocumentoCancelamento;

// The receivables' receipts (by the document's references) or the payables' payments reversed, and the
// cheques the sale took and the store still holds cancelled; a failure stops with the accounts message.
void EstornaContasCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d);

// The change the sale kept as store credit debited again and, when it was posted, taken off the drawer and
// the receivables account.
void EstornaTrocoCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d);

// The charge the sale put on the customer's change wallet counter-posted: its wallet account (D) takes
// the same amount back (C) and the revenue it booked (C) goes to the sales cancellation account (D).
void EstornaCarteiraCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d);

// What the register's drawer took of a point-of-sale sale leaves the cash account again.
void EstornaCaixaCancelamento(platform::db::Transaction &t, const DocumentoCancelamento &d);

// The store credits the sales a returning purchase returned gave are debited again (with its audit row).
void EstornaCreditosDaDevolucao(platform::db::Transaction &t, const DocumentoCancelamento &d,
                                qint16 funcionario);

} // namespace tavil::shared::cancelamento
