#pragma once

#include "pos/sale/imports/order_lines_import.h"

// Reopening a recorded sale that never reached the authority: its header data, customer and items (with
// their serials, lots and stock locations) come back into the open sale, the serials and lots go back to
// stock, and everything its recording wrote except the sale row itself is deleted. All of it runs in the
// open sale's transaction (the recording form's TransacaoAbertura): only the recording of the reopened sale
// commits it, writing the same sale row again; giving the sale up rolls it all back. Every id is bound.
namespace tavil::pos {

inline constexpr const char *kMsgComposicaoNaoRealizada = "Composição não realizada pelo usuário.";

// AbreCupomNFVenda over an open sale whose header already holds ID_NFVENDA `idNFVenda`. `bReabrindo` as the
// issued-sales window set it (the composition check runs only then). Throws on any failure, the refused
// composition included ("Composição não realizada pelo usuário."); the caller gives the sale up.
void AbreCupomNFVenda(TVendaPdv &venda, int idNFVenda, bool bReabrindo, const TAcoesImportacaoDav &acoes);

} // namespace tavil::pos
