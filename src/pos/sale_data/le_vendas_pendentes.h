#pragma once

// What the till asks of its recorded sales as a whole or through another row: the issue times of the
// sales recorded in contingency and never answered, the sale a payment row belongs to, the cash and
// cheques the open register's sales took and today's NFC-e still pending.

#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The issue date and time (midnight when the time is not recorded) of every sale recorded ("E") in
// contingency whose NFC-e has no answer from the authority yet.
std::vector<QDateTime> EmissoesContingenciaSemResposta(platform::db::Transaction &transacao);

// The sale the payment row `idNumPag` belongs to; 0 when there is no such payment or sale.
int VendaDoPagamento(platform::db::Transaction &transacao, qint64 idNumPag);

// What the sales of the register `idPdv`'s open movement took in cash and by cheque (forms 1 and 2), the
// cancelled and voided sales and the documents cancelled, voided or denied left out.
struct TDinheiroChequeCaixa
{
    platform::Currency dinheiro;
    platform::Currency cheque;
};
TDinheiroChequeCaixa DinheiroChequeVendasCaixaAberto(platform::db::Connection &conexao, int idPdv);

// Today's NFC-e of environment `ambiente` not yet authorised, cancelled, voided or denied: those of a sale
// linked to a contingency apart.
struct TNFCePendentes
{
    int normal = 0;
    int contingencia = 0;
    int total() const { return normal + contingencia; }
};
TNFCePendentes NFCePendentesDoDia(platform::db::Connection &conexao, const QString &ambiente);

} // namespace tavil::pos
