#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

// The bank-movement posting, the link of a daily movement to a receivable, the chart entry of a bank
// account and the last error text of the money postings.
//
// Postings run in the caller's transaction and never start, commit or roll it back: each one sets a
// savepoint on entry and, when it answers failure, rolls back to it, so a refused posting leaves nothing
// of itself while the caller's earlier work stays.
namespace tavil::shared {

// The database text (or the posting's own message) of the last failure the money postings caught; the
// receivable and payable screens append it to their own messages. Process-wide.
QString UltimoErroFinanceiro();
void DefineUltimoErroFinanceiro(const QString &texto);

// Writes a bank-account movement (TB_BANCO_CTA_MOVTO, dated the server's day, history cut to 100
// characters) with its daily movement on `idContaPlano` (the opposite kind, the absolute amount, the
// receipt or payment date as real date) linked in TB_BANCO_MOVDIARIO. The entry kind "S" (a transfer) adds
// the counter-entry on `idContaDestino` (the same kind, the history followed by "-" and the description
// of `idContaPlano`), linked as well. True when all of it was written; otherwise the failure is shown,
// its text kept in UltimoErroFinanceiro, nothing is left and the answer is false.
bool LancaMovimentoBancario(platform::db::Transaction &transacao, int idConta, int idContaPlano,
                            int idContaDestino, const QString &historico, const QString &tipo,
                            const QString &tipoLancamento, platform::Currency valor,
                            const QDate &dataRecebimentoPagamento);

// Links a daily movement to a receivable (TB_CTAREC_MOVTO). False, with the database text in
// UltimoErroFinanceiro and nothing written, when the row was refused; no message is shown.
bool VinculaMovimentoContaReceber(platform::db::Transaction &transacao, int idContaReceber, int idMovimento);

// The chart entry of an active bank account given as text; the cash account (CTA_CAIXA, 0 when not a
// number) for "0", an empty text, an unknown or inactive account.
int ContaPlanoDaContaBancaria(platform::db::Transaction &transacao, const QString &idConta);

} // namespace tavil::shared
