#pragma once

#include "pos/sale/imports/order_lines_import.h"

// Reopening a recorded sale that never reached the authority: its header data, customer and items (with
// their serials, lots and stock locations) come back into the open sale. Nothing is written and no
// transaction stays open while the cashier edits: the sale's recording keeps the sale as read
// (TVendaReaberta), and the recording of the reopened sale gives the serials and lots back to stock and
// deletes what the earlier recording wrote, in its own transaction; giving the sale up leaves it as recorded.
// Every id is bound.
namespace tavil::pos {

inline constexpr const char *kMsgComposicaoNaoRealizada = "Composição não realizada pelo usuário.";

// AbreCupomNFVenda over an open sale whose header already holds ID_NFVENDA `idNFVenda`. `bReabrindo` as the
// issued-sales window set it (the composition check runs only then). Throws on any failure, the refused
// composition included ("Composição não realizada pelo usuário."); the caller gives the sale up.
void AbreCupomNFVenda(TVendaPdv &venda, int idNFVenda, bool bReabrindo, const TAcoesImportacaoDav &acoes);

} // namespace tavil::pos
