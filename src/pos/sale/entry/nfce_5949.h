#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale_data/itens_venda_aberta.h"

// The NFC-e of Rio Grande do Sul's Decree 56670/22: the instalments received at the register become one
// NFC-e, one item per instalment, under CFOP 5949 and the benefit code RS052999. The receiving of accounts
// hands the receipts over; the sale screen rings them up and closes the sale.
namespace tavil::pos {

// One instalment received.
struct TNFCe_Decreto56670_22
{
    qint64 id_ctaRec = 0; // the receivable
    int id_cliente = 0;   // the customer
    platform::Currency valor;
};

inline constexpr const char *kMsgSemProdutoNFCe5949 =
    "Nenhum produto cadastrado com a descrição \"Pagamento de Prestação\" ou \"Pagamento de Crediário\"."
    "\r\n\r\nRealize o cadastro e repita o processo.";
inline constexpr const char *kMsgEscolhaProdutoNFCe5949 =
    "Escolha qual dos itens do estoque será usado para essa operação.";
inline constexpr const char *kMsgOpcaoNaoPermitidaNFCe5949 =
    "Opção não permitida durante a emissão de NFC-e do Decreto 56670/22.";

// The fiscal fields of the item for the receipt: CFOP 5949, benefit RS052999 (no CFOP benefit), the
// receivable, CST 090, CSOSN 900 when the item has one, PIS and COFINS 99.
void MarcaItemNFCe5949(TItemVendaPdv &item, const TNFCe_Decreto56670_22 &recibo);

// GerandoNFCe_CFOP5949: such an NFC-e is being issued (`emitindo`, set while the receipts are rung up) or the
// open sale's items are a CFOP 5949 shipment tied to a receivable; when so, the information that the option
// is not allowed is shown and true returned.
bool GerandoNFCe_CFOP5949(bool emitindo, const TItensVendaAberta *itens);

} // namespace tavil::pos
