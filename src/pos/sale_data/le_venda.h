#pragma once

#include <optional>

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The recorded sale `idNFVenda` as one value, every row read with bound values; empty when there is no such
// sale. Without a transaction it reads in a read-only one of its own (what others committed); with one it
// reads what that transaction sees (a recording not yet committed included).
std::optional<TDadosVendaPdv> LeVenda(platform::db::Connection &conexao, int idNFVenda);
std::optional<TDadosVendaPdv> LeVenda(platform::db::Transaction &transacao, int idNFVenda);

// The header alone, with the till it was rung up at, read the same way; empty when there is no such sale.
std::optional<TCabecalhoVendaPdv> LeCabecalhoVenda(platform::db::Connection &conexao, int idNFVenda);
std::optional<TCabecalhoVendaPdv> LeCabecalhoVenda(platform::db::Transaction &transacao, int idNFVenda);

} // namespace tavil::pos
