#pragma once

#include "shared/payments/tef/tef_processo.h"

namespace tavil::platform::db {
class Connection;
}

// Whether the sale of a card transaction left in "tef.kv" was recorded: the start-up of both programs asks
// it before confirming (CNF) or undoing (NCN/CNC) what a previous run left pending.
namespace tavil::shared::tef {

// True when a committed payment row sent through the TEF form (`FORMA_ENVIO` 1) carries the transaction's
// NSU: the point of sale's card row (`TB_NFCE_BANDEIRA.NUM_AUT`, a sale recorded but not yet transmitted
// counts) or the sale invoice's payment row (`TB_NFVENDA_FMAPAGTO_NFCE.NUM_AUT`); false when none does. No
// value (the "TEFOK" line decides) when the transaction has no NSU or the database cannot be read.
std::optional<bool> VendaTEFGravada(platform::db::Connection &conexao, const TTransacaoArquivoTEF &transacao);

// The resolver of TProcessoTEF::DefineResolvedorVenda over VendaTEFGravada; `conexao` must outlive it.
TResolvedorVendaTEF ResolvedorVendaGravada(platform::db::Connection &conexao);

} // namespace tavil::shared::tef
