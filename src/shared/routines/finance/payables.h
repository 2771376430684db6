#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <QDate>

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
// on CTA_DESC_OBTIDOS for a discount, a debit on CTA_ACRESC_PAGOS for the addition and one for the interest
// (when that account is not set, both stay in the payables debit) and, for the kind "P", the reversal of the
// part not paid and a complement payable for it due today. Movements carry the server's date and time; the
// payment date goes to DT_BAIXA and to the history. Answers 1 done, 0 already paid (nothing written), -1
// failure (nothing written). Database errors of the postings rise to the caller after the operation was
// undone.
int BaixaContaPagar(platform::db::Connection &conexao, int idContaPagar, const QString &hora,
                    platform::TDateTime data, platform::Currency valorPago, platform::Currency juros,
                    platform::Currency desconto, platform::Currency acrescimo, int idContaPlano,
                    const QString &tipoPagamento, bool lancaPagamento,
                    platform::db::Transaction *transacao = nullptr);

// The chart entry of the payable's last debit movement (TB_CTAPAG_MOVTO, in ID_MOVTO order, whose entry
// exists in the chart of accounts); 0 when there is none.
int ContaDebitoContaPagar(platform::db::Connection &conexao, int idContaPagar,
                          platform::db::Transaction *transacao = nullptr);

// The chart entry the purchase of the payable debited (ContaDebitoContaPagar), where its reversal credits
// and the cancellation of its return debits again; CTA_COMPRA_MERC when the payable has no debit movement
// linked (a payable written by hand, or by an earlier installation).
int ContaDaCompraContaPagar(platform::db::Connection &conexao, int idContaPagar,
                            platform::db::Transaction *transacao = nullptr);

// Writes the complement payable of a partial payment of `idContaPagar` for `valor`: the same document
// (25 characters), supplier, bearer and kind, the history followed by " (Complemento)" in exactly 100
// characters, the payable's emission date and the server's date as due date. Answers the new id, or 0
// after showing the database's message and "Erro na gravação da tabela de contas a pagar.".
int InsereContaPagarComplemento(platform::db::Connection &conexao, int idContaPagar, platform::Currency valor,
                                platform::db::Transaction *transacao = nullptr);

// Undoes the money side of a purchase invoice its return to the supplier takes back: each open payable, and
// each open complement a partial payment left, is settled by cancellation (kind "C"); a payment made stays
// as it was (the money left the store and the supplier keeps it), and what was paid becomes the supplier's
// credit (a TB_CRED_FORNEC credit naming each payable paid, once; `credito`, when given, answers it); a
// renegotiated payable ("B") is left to its renegotiation. Then "Estorno compra ..." posts the invoice's
// payables' total as a debit on CTA_CTAS_PAGAR (which thus holds the credit, as it holds an advance) and a
// credit on CTA_COMPRA_MERC. True when all of it was written; false (nothing written) for an invoice
// without payables or at the first failure.
bool EstornaFinanceiroNFCompra(platform::db::Connection &conexao, int idNFCompra,
                               platform::db::Transaction *transacao = nullptr,
                               platform::Currency *credito = nullptr);

// Writes a payable (GEN_TB_CTAPAG_ID) in the caller's transaction and, for a purchase invoice above 0, its
// TB_NFC_CTAPAG link with the payment number. DOCUMENTO keeps 25 characters; the chart entry of origin is
// always written, the bank account only when above 0. Answers the new id, or 0 with nothing written and
// the database's text in UltimoErroFinanceiro ("Erro na gravação da tabela TB_NFC_CTAPAG." and a line
// break before it for the link): it runs in the
// caller's transaction, so it shows nothing; the caller tells once the transaction is rolled back.
int GravaContaPagar(platform::db::Transaction &transacao, int idFornecedor, int idPortador,
                    int idContaPlanoOrigem, const QString &documento, const QString &historico,
                    const QString &tipo, const QDate &emissao, const QDate &vencimento,
                    platform::Currency valor, int idNFCompra, const QString &numeroPagamento,
                    int idConta = 0);

// BaixaContaPagar in the caller's transaction, in the posting set's argument order: `deducao` is the
// further deduction taken from the main movement (not stored; callers pass 0). A payable already paid
// answers 0 with "Esta conta já foi paga." in UltimoErroFinanceiro; the payable's row is locked first, so a
// second station waits for the first one's transaction.
int LancaBaixaContaPagar(platform::db::Transaction &transacao, int idContaPagar, const QDate &data,
                         const QString &hora, platform::Currency valorPago, platform::Currency deducao,
                         platform::Currency desconto, platform::Currency acrescimo, int idContaPlano,
                         const QString &tipoPagamento, bool lancaMovimento);

// Reverses the payments of one payable (`idContaPagar` above 0) or of every payable of a purchase invoice:
// payables paid by "B" are passed over; for the others SP_ESTORNA_PAGAMENTO undoes the payments (every
// movement of a payment gets its counter-entry) and, when one was undone, what was paid goes back to the
// account it left: a bank movement "Estorno" (kind "D", entry kind "P", destination CTA_CTAS_PAGAR) when
// the payment's chart entry is a bank account's, and "Estorno pagto. doc. <document>" (kind "D") on that
// entry, on CTA_CAIXA when the payment named none. Each payable is then closed by a cancellation
// settlement ("C", for its amount, no movement), and so are the complement payables of its partial
// payments (TB_CONTA_PAGAR.ID_CTAPAG_ORIGEM), their payments given back the same way; then "Estorno compra
// <history of the first payable>" posts the payables' total as a debit on CTA_CTAS_PAGAR and a credit on
// CTA_COMPRA_MERC (not without `estornaCompra`: the payable of an advance was never posted as owed). True
// when all of it was written (also with no payable at all); false, with nothing written, at the first
// failure.
bool EstornaPagamentosContaPagar(platform::db::Transaction &transacao, int idNFCompra, int idContaPagar,
                                 bool estornaCompra = true);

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
