#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The exchange voucher's mark ("S" printed for it, "N" not) on the recorded sale `idNFVenda`'s item numbered
// `chave`, or on every item of the product `chave` when `porProduto`, in the caller's transaction.
void GravaMarcaComprovanteTroca(platform::db::Transaction &transacao, int idNFVenda, bool porProduto,
                                int chave, const QString &marca);

// Records that the sale `idNFVenda`'s exchange voucher was printed, in a transaction of its own.
void MarcaComprovanteTrocaImpresso(platform::db::Connection &conexao, int idNFVenda);

} // namespace tavil::pos
