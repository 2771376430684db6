#pragma once

// The sales of one register movement summed for the shift's closing, read with bound values: by payment
// form, the change deposited in customers' wallets and the change kept as store credit. Only the sales whose
// document counts are summed (cancelled and voided sales never; `consideraPendentes` also counts the
// documents still pending).

#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// Which documents a closing counts, as a condition on the sale `nv` for the closing's statements:
// `consideraPendentes` every document not cancelled, voided or denied; otherwise the authorised ones, those
// in contingency, an active CF-e and a management document without NFC-e status.
QString CondicaoDocumentosMovimento(bool consideraPendentes);

// What the movement's sales took by one payment form (TB_NFVENDA_FMAPAGTO_NFCE.ID_FMANFCE) with the form's
// description and fiscal code, the cash a debit card took out, and the change of a sale paid by card
// without cash (given once, on its card payment with the lowest key).
struct TFormaVendasMovimento
{
    int idForma = 0;
    QString descricao;
    QString codigoFiscal;
    platform::Currency total;
    platform::Currency saque;
    platform::Currency trocoCartao;
};
// By form, in the forms' order.
std::vector<TFormaVendasMovimento> FormasVendasMovimento(platform::db::Connection &conexao,
                                                         platform::db::Transaction *transacao, int idPdvMov,
                                                         bool consideraPendentes);

// The change the movement's sales deposited in customers' wallets ("D"), of the documents not cancelled,
// voided or denied.
platform::Currency DepositosTrocoCarteiraMovimento(platform::db::Connection &conexao,
                                                   platform::db::Transaction *transacao, int idPdvMov);

// The store credit given as change (TB_CRED_CLI.VLR_CREDITO of ID_NFVENDA_TROCO) in the movement's sales that
// are not cancelled ("C") or voided ("X"), each credit row once however many document or contingency rows
// its sale has; 0 when none. `condicao` is the caller's own condition on the aliases nv (the sale), tf (its
// NFC-e row), tcont (its contingency row) and ts (its SAT row), appended as it stands after the fixed one
// (so it starts with "and"); it is program text, never typed input.
platform::Currency TrocoCreditoMovimento(platform::db::Connection &conexao,
                                         platform::db::Transaction *transacao, int idPdvMov,
                                         const QString &condicao);

} // namespace tavil::pos
