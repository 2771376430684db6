#pragma once

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

namespace tavil::pos {

// Moves the recorded sale `idNFVenda` to the register movement `idPdvMov` (its TB_PDV_VENDA row).
void MudaMovimentoDaVenda(platform::db::Connection &conexao, int idNFVenda, int idPdvMov);

// Moves the recorded sale `idNFVenda` of a register without movements to the register `idPdv` (its
// TB_PDV_VENDA_DIRETA row).
void MudaCaixaDaVendaDireta(platform::db::Connection &conexao, int idNFVenda, int idPdv);

} // namespace tavil::pos
