#pragma once

// What a receipt posted besides the money it took in and the receivables row tied to its settlement,
// and its undo, in one home for every road that undoes a receipt (the receipt's reversal window, the
// cancellation of the sale or NF-e it belonged to, the till's cancellation of a card sale): the interest,
// the addition and the discount (posted on their accounts, not tied to the settlement), the card fee a
// card-reconciliation write-off kept on its own row (ID_MOVDIARIO_TAXA: the account the money went into
// took in only the rest) and that write-off's withdrawal of the day's cancellation discounts
// (ID_MOVBCO_SAQUE).

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

struct TExtrasRecebimento
{
    int baixas = 0;           // the settlements other than a cancellation ("C")
    platform::Currency valor; // what they received (VLR_RECEB)
    platform::Currency juros, acrescimo, desconto;
    bool creditoLancado = false; // the receipt took the store credit it spent off the receivables account
    struct Taxa
    {
        int conta = 0;
        QString tipo;
        platform::Currency valor;
    };
    std::vector<Taxa> taxas; // the fee rows the settlements name
    platform::Currency taxa; // their sum
    int saque = 0;           // the write-off's withdrawal (TB_BANCO_CTA_MOVTO), 0 none
};

// The receivable's settlements as they stand (read before they are undone), in the caller's transaction.
TExtrasRecebimento LeExtrasRecebimento(platform::db::Transaction &t, int idContaReceber);

// The fee rows counter-posted ("Estorno recebimento taxa <documento>"). False when a row was refused.
bool EstornaTaxasRecebimento(platform::db::Transaction &t, const TExtrasRecebimento &extras,
                             const QString &documento);

// The interest ("D" CTA_JUROS_REC, only when the receipt posted it), the addition ("D"
// CTA_ACRESC_RECEBIDOS, else CTA_JUROS_REC as the receipt does) and the discount ("C" CTA_DESC_CONC)
// counter-posted as the receipt wrote them. False when a row was refused.
bool EstornaAcrescimosRecebimento(platform::db::Transaction &t, const TExtrasRecebimento &extras,
                                  const QString &documento);

// The write-off's withdrawal taken back with the last of its receivables that is undone (the write-off
// done again posts it again); one already reversed stays as it is. False when the bank refused it.
bool EstornaSaqueRecebimento(platform::db::Transaction &t, int idContaReceber, int saque);

} // namespace tavil::shared
