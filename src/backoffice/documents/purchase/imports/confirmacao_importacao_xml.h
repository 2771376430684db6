#pragma once

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"
#include "backoffice/registrations/taxdata/imendes_sanitation.h"

namespace tavil::platform::db {
class Connection;
}

// What "Importar" of the import window writes before the purchase takes the document.
namespace tavil::backoffice {

// AtualizaNCMProdutos: COD_NCM of each product of cdsNCMAtualiza set to the document's NCM (bound values,
// one statement per row).
void AtualizaNCMProdutosXml(platform::db::Connection &conexao, const TModeloXmlCompra &modelo);

// The shared parameter XML_LOTE_CONTROLA_VENDA ("S" or "N").
void GravaLoteControlaVendaXml(platform::db::Connection &conexao, bool controla);

// The products registered from the document for the tax-rule service's sanitation (origin "XML"): a bar
// code of 7 characters starting with "2" (the store's own) or "SEM GTIN" goes by the product's identifier,
// any other by the bar code. The service's run binds them; no SQL text is made of them.
TItensIMendes ItensSaneamentoXml(const TModeloXmlCompra &modelo);

} // namespace tavil::backoffice
