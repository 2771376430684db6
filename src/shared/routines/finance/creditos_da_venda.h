#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// What a till sale gave its customer and its undo takes back (the change kept as store credit, the
// cash-back it earned), checked against what the customer still holds, so that a cancellation the authority
// will accept, or a reopened sale recorded again, never leaves a balance below zero.
namespace tavil::shared {

// The change the sale `idNFVenda` kept as store credit and still held (credits less debits naming the sale in
// ID_NFVENDA_TROCO, per customer), against the customer's balance plus `devolvido` (what the same undo gives
// back first). With `travado` the balance is read under the lock of the customer's row in `t`, as where the
// credit is spent. Answers the refusal ("O troco da venda deixado como crédito do cliente (10,00) já foi
// usado: ...", lines parted by `quebra`), empty when the change is still there.
QString TrocoCreditoDaVendaUsado(platform::db::Transaction &t, int idNFVenda, bool travado,
                                 const QString &quebra = QStringLiteral("\r"));

// The cash-back (money or points) the sale earned, less what it spent, against the customer's cash-back
// balance: the refusal when the customer no longer holds it, empty otherwise.
QString CashbackDaVendaUsado(platform::db::Transaction &t, int idNFVenda);

// What refuses the cancellation of the sale before it is asked of the authority or the device: its change
// kept as store credit (the store credit the sale spent, which the cancellation gives back, counted first) or
// its cash-back already spent. Read in a transaction of its own; empty when the cancellation may be asked.
QString RecusaCancelamentoPorCreditoUsado(platform::db::Connection &conexao, int idNFVenda);

} // namespace tavil::shared
