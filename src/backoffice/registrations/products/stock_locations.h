#pragma once

// Stock per location lives in shared/routines/business (the point of sale records it too); the back office
// keeps its names here.
#include "shared/routines/business/stock_locations.h"

namespace tavil::backoffice {

using platform::Currency;
using shared::ComparaQuantidadeLocais;
using shared::ConfereQuantidadesLocais;
using shared::CopiaLocaisDoItem;
using shared::GravaLocaisDoDocumento;
using shared::ImportaLocaisDoDocumento;
using shared::kImportaItemNotaVenda;
using shared::kImportaItemPedido;
using shared::kImportaLocalPadrao;
using shared::ListaProdutoLocal;
using shared::MarcaLocaisComoExcluidos;
using shared::SubstituiLocaisDoItem;
using shared::TDocumentoVinculado;
using shared::TItemConferencia;
using shared::TLocaisEstoque;
using shared::TLocal;
using shared::TProdutoLocais;
using shared::TProdutoLocal;

} // namespace tavil::backoffice
