#pragma once

namespace tavil::backoffice {

// Installs the treasury windows in the form registry under their class names: TFormCadPlanoContas (the
// main menu's "Plano de Contas"), TFormCadPlanoContasInterno, TFormCadBancos, TformCadPortador, the cash
// entry TFormCadMovimento, the bank movements TFormCadMovBancario and the reconciliation TFormConciliacao.
void InstalaFormulariosTesouraria();

} // namespace tavil::backoffice
