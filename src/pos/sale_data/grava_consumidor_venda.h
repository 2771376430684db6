#pragma once

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// Writes the consumer of the sale `idNFVenda` (TB_NFVENDA_NOME) as the value has it, in the caller's
// transaction; a registration id of 0 is stored as none.
void GravaConsumidorVenda(platform::db::Transaction &transacao, int idNFVenda,
                          const TConsumidorVendaPdv &consumidor);

} // namespace tavil::pos
