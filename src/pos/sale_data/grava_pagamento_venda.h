#pragma once

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// Writes one payment of the sale `idNFVenda` (its TB_NFVENDA_FMAPAGTO_NFCE row, key `pagamento.id`) as the
// value has it, in the caller's transaction: the form, the plan, the amount, and the means, the TEF's card
// data and authorisation, the PIX authorisation and the transaction's confirmation, an empty one stored as
// none; with its card row (TB_NFCE_BANDEIRA: brand, administrator, transaction number, how it was sent, the
// POS terminal's ids) when the value has a card, and the cash a debit card took out when there was some.
// What the documents read of the form, the plan and the card's names is not the rows' and is not written.
void GravaPagamentoVenda(platform::db::Transaction &transacao, int idNFVenda,
                         const TPagamentoVendaPdv &pagamento);

} // namespace tavil::pos
