#pragma once

// What the till asks of its recorded sales as a whole or through another row: the issue times of the
// sales recorded in contingency and never answered, and the sale a payment row belongs to.

#include <vector>

#include <QDateTime>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The issue date and time (midnight when the time is not recorded) of every sale recorded ("E") in
// contingency whose NFC-e has no answer from the authority yet.
std::vector<QDateTime> EmissoesContingenciaSemResposta(platform::db::Transaction &transacao);

// The sale the payment row `idNumPag` belongs to; 0 when there is no such payment or sale.
int VendaDoPagamento(platform::db::Transaction &transacao, qint64 idNumPag);

} // namespace tavil::pos
