#pragma once

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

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

} // namespace tavil::backoffice
