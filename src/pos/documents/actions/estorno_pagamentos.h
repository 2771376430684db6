#pragma once

// What a cancelled or voided sale undoes outside the fiscal document: the restaurant pre-sales whose items
// were imported into it (in the caller's transaction, with the cancellation's writes), and, only after the
// document's commit, its ShiPay orders and its Itaú PIX order with the receipts of its receivables, each
// with its database step in a transaction of its own. A refund that fails is named and the document stays
// cancelled.

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The pre-sales with an item imported into the sale set to "C" in `t`. Errors rise.
void cancelaBrask(platform::db::Transaction &t, int idNFVenda);

// The sale's ShiPay orders cancelled at the service for the register `idCaixa`; an accepted one's state read
// again and stored (AtualizaStatusShipay). A sale without orders asks nothing. A register that cannot sign in
// shows "Não foi possível estabelecer conexão com a Shipay.\rTente novamente."; an order the service did not
// cancel is named and keeps its stored state. True when every order was cancelled.
bool cancelaShipay(platform::db::Connection &conexao, int idNFVenda, int idCaixa);

// The state of a cancelled ShiPay order: "reject", "cancelled" and "refunded" shown and stored (a failed
// write shows "Erro ao atualizar status do pagamento."), anything else left alone.
void AtualizaStatusShipay(platform::db::Connection &conexao, int idCaixa, int idNumPag, const QString &orderId);

// The sale's Itaú PIX order refunded, then the receipts of the sale's receivables reversed (no store credit)
// in a transaction of its own. A sale without an order asks nothing; a refused refund reverses nothing; a
// reversal that fails keeps nothing of it and is named. True when nothing was left undone.
bool cancelaConexaoItau(platform::db::Connection &conexao, int idNFVenda);

// cancelaShipay with anything it raises named; the document stays as it is (a cancelled or voided CF-e).
void EstornaPagamentosShipay(platform::db::Connection &conexao, int idNFVenda, int idCaixa);

// After the commit of a cancelled or voided sale: its ShiPay orders, then its Itaú PIX order.
void EstornaPagamentosExternos(platform::db::Connection &conexao, int idNFVenda, int idCaixa);

// After a number was voided (in a transaction of its own): the imported pre-sales of the sale that carried
// it in a transaction of their own, then its outside payments. Nothing for an id of 0.
void EstornaVendaInutilizada(platform::db::Connection &conexao, int idNFVenda, int idCaixa);

} // namespace tavil::pos
