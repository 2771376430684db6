#pragma once

namespace tavil::pos::payments {

// Installs "TformCadPOS" (the card terminals of the CF-e payment validator) and "TfrmPagamentosVFPe" (the
// payments sent to the validator) in the form registry, on the main connection: the SAT settings page's
// "Cadastro de POS" and "Pagamentos VFP-e" open them.
void InstalaFormulariosVFPe();

} // namespace tavil::pos::payments
