#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"

namespace tavil::pos::fechamento {

class TFormFechamentoPagamento;

// The hub's confirm (its `confirma` hook) run through the closing sequence. The steps the caller leaves
// empty in `ganchos` take the hub's own: the focus on its controls, its closing (accepted) and its customer
// form. `configura` sets the sequence's fields (employee, build, station) before it runs.
TResultadoFechamento ConfirmaPeloHub(TFormFechamentoPagamento &hub, TGanchosSequencia ganchos,
                                     const std::function<void(TSequenciaFechamento &)> &configura = {});

} // namespace tavil::pos::fechamento
