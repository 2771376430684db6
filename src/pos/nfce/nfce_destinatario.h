#pragma once

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

// The NFC-e's recipient from the sale's value: the name, document and e-mail the cashier typed; the address
// of the consumer's pre-sale registration when its pre-sale is of kind "P" and it has a city, else the
// registered customer's (abroad, code 9999999, only the city and the country) with its commercial phone.
// Raises EGeracaoNFCe "Cliente sem cidade associada, verifique o cadastro." for a customer with no city.
void MontaDestinatarioNFCe(fiscal::TNFe &doc, const TDadosVendaPdv &venda);

} // namespace tavil::pos
