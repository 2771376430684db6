#pragma once

// The customer's store credit spent as a payment: its one writer, which the receiving of receivables, the
// sale invoice's billing and the till's closing call. The money side of each payment is its road's own.

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// The answer of a spend above the customer's balance.
inline constexpr int kRecusaCreditoCliente = -1;
// The refusal of a payment above the customer's balance `saldo`.
QString MensagemCreditoClienteMenor(platform::Currency saldo);

// The debit of `valor` on the customer's credit ledger (observation `obs`, naming the receivable it paid,
// `idContaReceber`, 0 for none), in the caller's transaction. The balance is read under the lock of the
// customer's row (TCredCliGravacao::SaldoClienteTravado) before anything is written, so it counts what the
// same transaction spent before: below `valor` nothing is written and the answer is kRecusaCreditoCliente,
// with UltimoErroFinanceiro saying the balance (the caller shows it once the transaction is rolled back).
// Answers the ledger row's key otherwise. Database errors reach the caller. `idNFVendaDevolucao` names the
// returned sale whose credit the debit takes back (ID_NFVENDA_DEVOL, 0 for none). The roads that take a
// credit back (the advance's undo, a return's cancellation) debit it here too, so the credit never goes
// below zero.
int LancaCreditoClienteGasto(platform::db::Transaction &t, int idCliente, int idContaReceber,
                             platform::Currency valor, const QString &obs, int idNFVendaDevolucao = 0);

} // namespace tavil::shared
