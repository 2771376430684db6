#pragma once

#include "fiscal/dfe/fsc_colecao.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::TDateTime;

} // namespace tavil::fiscal

// Deep copy (Assign) and field-by-field comparison of a group of the document tree.
#define TAVIL_GRUPO_NFE(Classe)                                                                              \
    void Assign(const Classe &origem)                                                                        \
    {                                                                                                        \
        *this = origem;                                                                                      \
    }                                                                                                        \
    bool operator==(const Classe &) const = default;
