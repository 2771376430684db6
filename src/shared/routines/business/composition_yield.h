#pragma once

// What dismantling percentage compositions would yield of a product (tFuncoesComposicao::Qtd_Desmontar_*),
// declared with the rest of the composition routines.
#include "shared/routines/business/composition_records.h"
