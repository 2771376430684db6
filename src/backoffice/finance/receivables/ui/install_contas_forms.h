#pragma once

namespace tavil::backoffice {

// Installs the receivable and payable record-entry dialogs in the form registry under their class names
// ("TFormCadCtasReceber", "TFormCadCtasPagar").
void InstalaFormulariosContas();

} // namespace tavil::backoffice
