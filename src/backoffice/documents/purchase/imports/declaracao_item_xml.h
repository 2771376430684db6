#pragma once

#include <QDateTime>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::purchase {

// The import declaration of a supplier's NF-e item appended to the purchase's declarations (the declaration
// form's rows, ID_NFCITEM the purchase item's NUM_ITEM): the XML item's declaration, clearance date `agora`
// when the document has none, VAFRMM read with "," as its decimal point (0 when it is no number). The caller
// marks the purchase as carrying declarations (bDI).
void CopiaDeclaracaoImportacaoItem(platform::dataset::ClientDataSet &declaracoes, int numItem,
                                   const TItemXmlCompra &item, const QDateTime &agora);

} // namespace tavil::backoffice::purchase
