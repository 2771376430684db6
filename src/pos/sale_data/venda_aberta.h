#pragma once

// The sale being rung up at the till, as the sale screen, the imports and the closing hub build it and the
// recording writes it: plain values with no database and no widget behind them. Each part uses the recorded
// value's types (`TDadosVendaPdv`) where the value has the thing; what only the open sale knows sits beside
// them. A copy is the whole sale: the recording keeps one when it starts and puts it back when it is undone.

#include "pos/sale_data/cabecalho_aberto.h"
#include "pos/sale_data/cliente_aberto.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/documentos_importados_venda.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "pos/sale_data/pagamento_aberto.h"
#include "pos/sale_data/parcela_aberta.h"

namespace tavil::pos {

struct TVendaAberta
{
    // --- the items rung up, with their lots and serials, and the copy of them the contingency's second
    // recording takes when the screen has let them go (UtilizaBackupItens) ---
    TItensVendaAberta itens;
    std::vector<TItemVendaPdv> itensContingencia;

    // The payments: the closing's rows by sequence, and the advances of the imported pre-sales in the order
    // loaded.
    std::vector<TPagamentoAberto> pagamentos;
    std::vector<TAdiantamentoAberto> adiantamentos;

    // The documents imported, the pre-sale items taken out and the products assembled during the sale.
    TDocumentosImportadosVenda importados;

    // The customer: set when the sale opens (none), then by the customer dialog, the imports and the hub.
    TClienteAberto cliente;

    // --- the instalments of the payments settled in instalments and the term payment's cheques ---
    TParcelasVendaAberta parcelas;
    std::vector<TChequeAberto> cheques; // in the order read

    // The header: seller, plans, till, price table, totals, change, wallet values, texts, intermediary.
    TCabecalhoVendaAberta cabecalho;

    bool operator==(const TVendaAberta &) const = default;
};

} // namespace tavil::pos
