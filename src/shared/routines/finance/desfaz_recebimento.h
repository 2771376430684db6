#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/estorno_contas.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

// The undo of a receipt, one routine for every road that undoes one: the reversal window ("Estorno de
// Recebimento"), the cancellation of the sale, NF-e or till document it belonged to, the till's reopening
// of a sale paid by PIX, the renegotiation's undoing. The receivable is left open again; closing it (a
// cancellation settlement) is the road's own step.
namespace tavil::shared {

// Where the money leaves, when the user chose it at the reversal window. Without it the money leaves the
// account the receipt put it into (the bank account's chart entry with its bank movement, else the cash;
// the receivables account for the customer's store credit the receipt spent, which goes back to the
// customer).
struct TSaidaEstornoRecebimento
{
    int idContaPlano = 0;    // the chart entry credited
    int idContaBancaria = 0; // the bank account debited with it; 0 none
    // The chart entry whose rows the settlement linked to itself (the point of sale links its cash entry):
    // the settlement's undo counter-posts them, so only the rest is posted here.
    int idContaLigada = 0;
    QString historico;      // the daily row's history
    QString historicoBanco; // the bank movement's
    // The receipt's difference undone with it (none when idMovimento is 0): the window's choice; without a
    // chosen exit, the difference row exactly one settlement of the receivable names.
    estorno::TDiferenca diferenca;
    // The chart entry of the difference's money side; 0: idContaPlano.
    int idContaPlanoDiferenca = 0;
    // The reversal window's exit to the customer's advance for a receipt that spent the store credit: the
    // money leaves where the receipt took it (the accounts above are not read), the credit comes back, the
    // difference is the window's and the histories its own when given. A lot an earlier version debited
    // whole on one of its receivables gives back from there what this one spent; a receipt of an earlier
    // version, which posted its money side as 0 on CTA_ADIANT_CLIENTE, gets a row of 0 there as then.
    bool devolveCredito = false;
};

inline const QString kEstornoDiferencaRecebimento = QStringLiteral("Estorno recebimento dif. conta");

// The receipt's difference undone in the caller's transaction: its counter-entry on the difference account
// ("Estorno recebimento dif. conta <documento>"), its row's history prefixed " Estorno recebimento dif. conta
// ", and its money side the way the money left: a bank movement of the difference (entry kind "P") on
// `idContaBancaria` with its daily row on `idContaPlano`, linked, or the daily row alone; none when
// `idContaPlano` is 0 (the customer's store credit covers it). False, with UltimoErroFinanceiro, when a
// posting was refused.
bool EstornaDiferencaRecebimento(platform::db::Transaction &transacao, const estorno::TDiferenca &diferenca,
                                 const QString &documento, int idContaPlano, int idContaBancaria);

enum class TEstornoRecebimento {
    Recusado,  // a posting was refused (UltimoErroFinanceiro), nothing of the undo kept (a database error
               // rises, the undo's savepoint rolled back)
    SemBaixa,  // no settlement to undo (another station undid it): nothing written
    Estornado, // undone
};

// The open complements a partial receipt of the receivable left (the receivables of its document and
// customer, nothing received, whose reference continues its own: a reference of 16 characters the same first
// 15; of 17 a longer one with the same 17; longer, the same 17 and another 18th; none, the receivable's key
// in 16 digits and a letter, as the part receipt names it) deleted with their links,
// the rows each one posted counter-posted when the receipt linked its partial pair to itself (an earlier
// installation's pair and complement rows answer for each other and stay), in the caller's transaction.
// False, with UltimoErroFinanceiro, when a posting or the delete was refused; a database error rises.
bool RemoveComplementosAbertos(platform::db::Transaction &transacao, int idContaReceber);

// Undoes every settlement of the receivable but a cancellation ("C") in the caller's transaction (which it
// never commits or rolls back): the till's link to the settlement goes, SP_ESTORNA_RECEBIMENTO counter-posts
// the settlement's own rows (first a complement a partial receipt left and that was received in turn has its
// own receipt undone, then the open complements go, RemoveComplementosAbertos), the card fee rows are
// counter-posted and the money the account took in (what was received less the fee) leaves it again, the
// interest, addition and discount are counter-posted, the card write-off's withdrawal is taken back, the
// receipt's difference undone with its money side (EstornaDiferencaRecebimento,
// TSaidaEstornoRecebimento::diferenca), and (without a chosen exit) the store credit spent on it comes back.
// `documento` names the receivable in the histories. `saiu` (when given) receives the amount the daily row
// took out.
TEstornoRecebimento DesfazRecebimento(platform::db::Transaction &transacao, int idContaReceber,
                                      const QString &documento,
                                      const TSaidaEstornoRecebimento *saida = nullptr,
                                      platform::Currency *saiu = nullptr);

} // namespace tavil::shared
