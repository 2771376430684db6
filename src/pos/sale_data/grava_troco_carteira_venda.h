#pragma once

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// Writes a change-to-wallet row of the sale `idNFVenda` (TB_NFVENDA_TROCO_SIMPLES: the charge that paid it,
// "C", or the change deposited, "D") as the value has it, in the caller's transaction, with a new key;
// answers the key.
int GravaTrocoCarteiraVenda(platform::db::Transaction &transacao, int idNFVenda,
                            const TTrocoCarteiraVendaPdv &troco);

} // namespace tavil::pos
