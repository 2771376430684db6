#pragma once

// The writer of an instalment the till's sale leaves to receive: the receivable (TB_CONTA_RECEBER) from the
// value with its link to the sale and the payment it came from (TB_NFV_CTAREC), in the caller's transaction.

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// Writes the instalment under a new key (its `id` and `recebida` are not read) and answers the key, or 0
// with nothing written and the database's text in shared::UltimoErroFinanceiro.
int GravaParcelaVenda(platform::db::Transaction &transacao, int idNFVenda, const TParcelaVendaPdv &parcela);

} // namespace tavil::pos
