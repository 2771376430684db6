#pragma once

#include <QString>

#include <vector>

#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"

// A consigned sale coming back through the return picker, without widgets: the consignment of the chosen
// NFC-e, the goods the customer keeps (they become a new sales order when the return is saved) and the
// check that a consignment already returned in part comes back whole.
namespace tavil::backoffice::purchase_returns {

struct TConsignadoVenda
{
    bool existe = false;
    int ID_PED_VENDA = 0;
    QString STATUS_DEVOLUCAO; // "", "P" or "R" ("T" is never found: returned whole)
};

// The consignment of an NFC-e (model 65) not yet returned whole; none for another document.
TConsignadoVenda ConsignadoDaVenda(platform::db::Connection &conexao, const TDocumentoVenda &doc);
// "NFCe relacionada ao pedido de venda consignado nº <order>".
QString TextoConsignado(const TConsignadoVenda &c);

// An item the customer keeps (cdsItensNovoPedido).
struct TItemNovoPedido
{
    int ID_NFVITEM = 0, ID_IDENTIFICADOR = 0;
    Currency QTD;          // kept
    Currency QTD_ORIGINAL; // returnable when the picker loaded it
};

// The kept goods of the quantities typed: an item returned in part keeps the rest (all of it when
// re-instaled); with re-instalment an item returned whole is kept whole too.
std::vector<TItemNovoPedido> ItensNovoPedido(const std::vector<TItemDevolucao> &itens, bool reparcelar);

// OK on a consignment: one already returned in part ("P") must come back whole now.
QString ConfereDevolucaoConsignado(const TConsignadoVenda &c, bool devolucaoTotal);

} // namespace tavil::backoffice::purchase_returns
