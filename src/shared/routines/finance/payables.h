#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Payable settlement with its daily movements, the money reversal of a purchase invoice, and the
// deletion and duplicate checks of payables and receivables.
//
// Each writer runs as one unit: in the caller's transaction when one is passed (fenced by a savepoint,
// so a failure takes back only the routine's own rows), else in a transaction of its own. A failure
// leaves nothing of the operation written.
namespace tavil::shared {

// Result senses of BaixaContaPagar.
inline constexpr int kBaixaFeita = 1;
inline constexpr int kBaixaJaExistente = 0;
inline constexpr int kBaixaFalhou = -1;

// Records the payment of a payable and its daily movements: the payment row (TB_CTAPAG_BAIXA), with the
// flag the debit on CTA_CTAS_PAGAR of paid + |discount| - |addition| - |interest| linked to it, a credit
// on CTA_DESC_OBTIDOS for a discount, a debit on CTA_ACRESC_PAGOS for an addition (when that account is
// set) and, for the kind "P", the reversal of the part not paid and a complement payable for it due
// today. Movements carry the server's date and time; the payment date goes to DT_BAIXA and to the
// history. Answers 1 done, 0 already paid (nothing written), -1 failure (nothing written).
// Database errors of the postings rise to the caller after the operation was undone.
int BaixaContaPagar(platform::db::Connection &conexao, int idContaPagar, const QString &hora,
                    platform::TDateTime data, platform::Currency valorPago, platform::Currency juros,
                    platform::Currency desconto, platform::Currency acrescimo, int idContaPlano,
                    const QString &tipoPagamento, bool lancaPagamento,
                    platform::db::Transaction *transacao = nullptr);

// The chart entry of the payable's last debit movement (TB_CTAPAG_MOVTO, in ID_MOVTO order, whose entry
// exists in the chart of accounts); 0 when there is none.
int ContaDebitoContaPagar(platform::db::Connection &conexao, int idContaPagar,
                          platform::db::Transaction *transacao = nullptr);

// Writes the complement payable of a partial payment of `idContaPagar` for `valor`: the same document
// (25 characters), supplier, bearer and kind, the history followed by " (Complemento)" in exactly 100
// characters, the payable's emission date and the server's date as due date. Answers the new id, or 0
// after showing the database's message and "Erro na gravação da tabela de contas a pagar.".
int InsereContaPagarComplemento(platform::db::Connection &conexao, int idContaPagar, platform::Currency valor,
                                platform::db::Transaction *transacao = nullptr);

// Undoes the money side of a purchase invoice: each payable's payments are undone (SP_ESTORNA_PAGAMENTO,
// with a debit on CTA_CAIXA "Estorno pagto. doc. ..." when one was), each payable is settled by
// cancellation (kind "C"), then "Estorno compra ..." posts the payables' total as a debit on
// CTA_CTAS_PAGAR and a credit on CTA_COMPRA_MERC. True when all of it was written; false (nothing
// written) for an invoice without payables or at the first failure.
bool EstornaFinanceiroNFCompra(platform::db::Connection &conexao, int idNFCompra,
                               platform::db::Transaction *transacao = nullptr);

// Whether a payable of a registered supplier (or a receivable of a registered customer) carries the
// document number, kinds "E" left out. On the main connection; false when the query fails.
bool ExisteDocumentoContaPagar(const QString &documento);
bool ExisteDocumentoContaReceber(const QString &documento);

// Deletes a receivable (id above 0) with its invoice, coupon, settlement, boleto, CT-e and rental links.
// All or nothing: a failure shows "Não foi possível excluir a conta a receber." with the database's
// text and answers false. An id of 0 or less deletes nothing and answers true.
bool ExcluiContaReceber(platform::db::Connection &conexao, int idContaReceber,
                        platform::db::Transaction *transacao = nullptr);

// Deletes a payable (id above 0) with its payment-movement links, movement links, purchase-invoice links,
// payments and supplier credits (the daily movements stay). All or nothing: a failure shows the message
// of the table that refused and answers false. An id of 0 or less deletes nothing and answers true.
bool ExcluiContaPagar(platform::db::Connection &conexao, int idContaPagar,
                      platform::db::Transaction *transacao = nullptr);
bool RemoveContaPagar(platform::db::Connection &conexao, int idContaPagar,
                      platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
