#pragma once

namespace tavil::backoffice {

// Installs the treasury windows in the form registry under their class names: TFormCadPlanoContas (the
// main menu's "Plano de Contas"), TFormCadPlanoContasInterno, TFormCadBancos and TformCadPortador.
void InstalaFormulariosTesouraria();

} // namespace tavil::backoffice
