#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/estorno_contas.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

// The undo of a payment, one routine for every road that undoes one: the reversal window ("Estorno de
// Pagamento"), the purchase's cancellation, the return that cancels the purchase's payables, the supplier
// advance's reversal. The payable is left open again; closing it (a cancellation settlement) is the road's
// own step.
namespace tavil::shared {

// Where the money comes back, when the user chose it at the reversal window. Without it the money comes
// back the way it left: the bank account of the settlement's chart entry (with its bank movement), that
// chart entry, the cash when it named none; the supplier's credit when the payment spent it (its
// settlement on CTA_ADIANT_FORNEC).
struct TSaidaEstornoPagamento
{
    bool creditoFornecedor = false; // back to the supplier's credit ledger (the payment spent it)
    // The payment's difference row undone with it (none when idMovimento is 0): the window's choice;
    // without a chosen exit, the difference row exactly one settlement of the payable names.
    estorno::TDiferenca diferenca;
    int idContaPlano = 0;    // the chart entry debited
    int idContaBancaria = 0; // the bank account credited with it; 0 none
    QString historico;       // the daily row's history
    QString historicoBanco;  // the bank movement's
    QString tipoLancamento;  // the bank movement's entry kind
};

enum class TEstornoPagamento {
    Recusado,  // a posting was refused (UltimoErroFinanceiro), nothing of the undo kept (a database error
               // rises, the undo's savepoint rolled back)
    SemBaixa,  // no settlement to undo: nothing written
    Estornado, // undone
};

// Undoes every settlement of the payable but a cancellation ("C") in the caller's transaction (which it
// never commits or rolls back): the customers' cheques the payment passed on come back to the cash as they
// were (DevolveChequesDoPagamento; a cheque that moved on refuses with ERecusaCheque, which reaches the
// caller), SP_ESTORNA_PAGAMENTO counter-posts the settlement's own rows (with its discount and addition),
// and what was paid comes back: onto the account it left (a bank movement of kind "C" and its daily row
// "D", linked) or to the supplier's credit (DevolveCreditoFornecedorGasto). `pago` (when given) receives
// what the settlements had paid. `historico` (when not empty) names the daily row of the money coming
// back the way it left, in place of "Estorno pagto. doc. " + the document. The difference the payment
// posted (TSaidaEstornoPagamento::diferenca) gets its counter-entry on its account, its row's history is
// prefixed " Estorno pagamento dif. conta ", and the money coming back follows it: a second bank movement
// (with its daily row) or cash row of the difference, or the supplier's credit given back less a difference
// paid short ("C") and plus one paid over ("D"). So the money back is what actually left.
inline const QString kEstornoDiferencaPagamento = QStringLiteral("Estorno pagamento dif. conta");
TEstornoPagamento DesfazPagamento(platform::db::Transaction &transacao, int idContaPagar, int idFornecedor,
                                  const QString &documento, const TSaidaEstornoPagamento *saida = nullptr,
                                  platform::Currency *pago = nullptr, const QString &historico = QString());

} // namespace tavil::shared
