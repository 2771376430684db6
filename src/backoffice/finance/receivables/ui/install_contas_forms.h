#pragma once

namespace tavil::backoffice {

// Installs the receivable and payable record-entry dialogs in the form registry under their class names
// ("TFormCadCtasReceber", "TFormCadCtasPagar") and the lists' "Novo" and "Alterar" that open them.
void InstalaFormulariosContas();

} // namespace tavil::backoffice
