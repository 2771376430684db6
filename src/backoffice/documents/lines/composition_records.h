#pragma once

// The composition routines live in shared/routines/business (the point of sale's recording uses them too);
// the line-item code keeps its names.
#include "shared/routines/business/composition_records.h"

namespace tavil::backoffice::items {

using shared::TComponenteProducao;
using shared::tFuncoesComposicao;
using shared::TInsumoAdicional;
using shared::TLoteBaixaItem;
using shared::TMateriaPrimaPendente;
using shared::TSerialBaixaItem;

} // namespace tavil::backoffice::items
