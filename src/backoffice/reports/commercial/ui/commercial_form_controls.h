#pragma once

namespace tavil::shared {
class TformRelPadraoPeriodoFast;
}

namespace tavil::backoffice {

// The filter box's own controls are laid out from its top; this moves them (every direct child of the box but
// the period's labels and pickers) below the period, `altura` pixels down.
void DesceAbaixoDoPeriodo(shared::TformRelPadraoPeriodoFast &form, int altura = 54);

} // namespace tavil::backoffice
