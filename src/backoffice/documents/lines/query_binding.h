#pragma once

// The "?"-bound statements of the line-item routines live in shared/routines/db; the names stay here too.
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::items {

using shared::CarregaDataSet;
using shared::PreparaConsulta;

} // namespace tavil::backoffice::items
