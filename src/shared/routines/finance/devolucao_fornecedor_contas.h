#pragma once

// The payables a return of goods to the supplier cancels, and what the return's cancellation gives back:
// the return's save cancels each returned purchase's payables (EstornaFinanceiroNFCompra) and records here
// the purchase and the amount taken off the payables; cancelling the return opens those payables again and
// counter-posts what the purchase's reversal posted, so the store owes again what it owed before the return.
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::shared {

// Records, in the save's transaction, that the return `idNFVenda` cancelled the payables of the purchase
// `idNFCompra` (the amount is the sum of that purchase's payables, as its reversal posted it) and gave the
// supplier `credito` for what had been paid of them.
void RegistraContasCanceladasPelaDevolucao(platform::db::Transaction &transacao, int idNFVenda,
                                           int idNFCompra, platform::Currency credito = {});

// Gives each purchase whose payables the return `idNFVenda` cancelled its payables back, in the caller's
// transaction: every payable of the purchase closed by a cancellation settlement ("C") is open again, and
// "Estorno ref. cancelamento da devolução, compra ..." posts the recorded amount back (a debit on
// CTA_COMPRA_MERC, a credit on CTA_CTAS_PAGAR); a purchase cancelled meanwhile keeps its payables closed.
// A payable paid before the return kept its payment and is not opened again: the credit the return gave the
// supplier for it is taken back (a debit on the supplier's credit), so the store owes the rest; while the
// supplier's balance is below that credit (it paid another payable meanwhile) nothing is written and the
// answer is false, UltimoErroFinanceiro naming the credit and the balance and asking for that payment's
// reversal first. False when a posting was refused (UltimoErroFinanceiro says why); true, with nothing
// written, for a return that cancelled no payables (any return of an earlier version).
bool DevolveContasCanceladasPelaDevolucao(platform::db::Transaction &transacao, int idNFVenda);

} // namespace tavil::shared
