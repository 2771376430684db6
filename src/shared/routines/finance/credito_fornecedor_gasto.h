#pragma once

// The supplier's credit spent on payables: its one writer (the payment with the supplier's credit) and its
// one undo, which every road that undoes such a payment calls (the payment's reversal window, the
// purchase's cancellation, the return that cancels the purchase's payables).
//
// The advance paid to a supplier is booked as a debit on the payables account (CTA_CTAS_PAGAR) against
// the money that left; spending it on a payable takes it off that account again, so that the payables
// account holds what the store owes less what it paid in advance, and the supplier's credit ledger
// (TB_CRED_FORNEC) the same figure per supplier.

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// The payment of `idsContas` (their settlements already written) with `valor` of the supplier's credit:
// the debit on the supplier's credit ledger (naming `idContaPagar`, observation `obs`), the amount credited
// on CTA_CTAS_PAGAR (history `historico`), and each settlement naming that row
// (TB_CTAPAG_BAIXA.ID_MOVDIARIO_CRED). The supplier's balance is read under the lock of the supplier's row
// (TCredFornecGravacao::SaldoFornecTravado) before anything is written: below `valor` nothing is written and
// the answer is kRecusaCreditoFornecedor, with UltimoErroFinanceiro saying the balance. Answers the row's
// key, 0 when the ledger refused it. Database errors reach the caller.
inline constexpr int kRecusaCreditoFornecedor = -1;
// The refusal of a payment above the supplier's balance `saldo`.
QString MensagemCreditoFornecedorMenor(platform::Currency saldo);

int LancaCreditoFornecedorGasto(platform::db::Transaction &t, int idFornecedor, int idContaPagar,
                                const std::vector<int> &idsContas, platform::Currency valor,
                                const QString &historico, const QString &obs);

// Whether the payment of the payable took the supplier's credit off the payables account (a payment of
// this version); read before its settlements are undone.
bool CreditoFornecedorLancado(platform::db::Transaction &t, int idContaPagar);

// The undo: `valor` goes back to the supplier's credit ledger and, when the payment took it off the
// payables account (`lancado`), back onto that account. A payment of an earlier version posted its money
// side as 0 on the cash account: its reversal posts 0 on CTA_ADIANT_FORNEC, as it did then. False when the
// ledger refused a row (UltimoErroFinanceiro); database errors reach the caller.
bool DevolveCreditoFornecedorGasto(platform::db::Transaction &t, int idContaPagar, int idFornecedor,
                                   platform::Currency valor, const QString &documento, bool lancado);

} // namespace tavil::shared
