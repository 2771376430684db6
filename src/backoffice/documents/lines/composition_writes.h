#pragma once

// The raising lot and serial writes of a used component, shared with the composition routines.
#include "backoffice/documents/lines/composition_records.h"
#include "shared/routines/business/composition_writes.h"

namespace tavil::backoffice::items {

using shared::EFalhaGravacaoComposicao;
using shared::GravaLotesComponente;
using shared::GravaSeriaisComponente;

} // namespace tavil::backoffice::items
