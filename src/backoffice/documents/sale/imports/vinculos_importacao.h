#pragma once

#include <set>
#include <vector>

#include <QString>

#include "backoffice/documents/sale/imports/importacao_documentos.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::sale_imports {

// The additional information with the notes that link the invoice to the documents imported from the picker
// (`origem`): "NF vinculada ao CF " and the coupon's COO, the NFC-e/SAT numbers on one line, "NF vinculada ao
// DAV nº " with the seller, the service order, the NF-e and the rental. A note already in the text (or the
// start of a longer one) is not added again; other origins add nothing. A DAV or service order in
// `semQuantidade` (every line refused for lack of stock) is not named.
QString AnotaVinculosImportacao(platform::db::Connection &conexao, const QString &texto, int origem,
                                const std::vector<TDocumentoMarcado> &marcados,
                                const std::set<int> &semQuantidade = {});

// The NFC-e/SAT link note for one coupon number: the number goes first in the existing note, or a new line
// "NF vinculada ao SAT/NFC-e nº " + the number; a number already listed adds nothing.
QString IncluiVinculoSATNFCe(const QString &texto, const QString &numero);

// The first product of the DAV `idPedido` whose serial numbers are kept (`GRADE_SERIE` "S"): its
// ID_IDENTIFICADOR, 0 when none. Unless the DAVs bring their serials, the invoice then asks for them.
int ProdutoComSerialDoDAV(platform::db::Connection &conexao, int idPedido);

} // namespace tavil::backoffice::sale_imports
