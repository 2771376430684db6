#pragma once

namespace tavil::platform::db {
class Transaction;
}

// The stock per location of a cancelled sale or purchase invoice.
namespace tavil::backoffice {

// Gives each location back what the document's items moved there (a purchase takes it out again), from the
// last location row to the first, and deletes each item's location rows, in `transacao`. False when a
// location movement was refused; database errors rise.
bool DesfazLocaisDocumentoCancelado(platform::db::Transaction &transacao, int idDocumento, bool venda);

// Hands DesfazLocaisDocumentoCancelado to the cancellation of documents (programs call it at start-up).
void InstalaLocaisCancelamento();

} // namespace tavil::backoffice
