#pragma once

namespace tavil::platform::db {
class Connection;
}

// What the sale screen's notices read: whether a sale left in contingency has since been authorised, and
// whether the store keeps an Itaú connection.
namespace tavil::pos {

// True when the sale's NFC-e row (of `idNFVenda`) has been authorised (status "100").
bool NFCeDaVendaAutorizada(platform::db::Connection &conexao, int idNFVenda);

// True when the store keeps an Itaú connection (a row of TB_CONFIG_CONEXAOITAU).
bool ConexaoItauCadastrada(platform::db::Connection &conexao);

} // namespace tavil::pos
