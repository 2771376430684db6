#pragma once

namespace tavil::backoffice {

// Installs the receivable record-entry dialog in the form registry under its class name
// ("TFormCadCtasReceber"; the payable's is installed by payables/ui, InstalaFormulariosContasPagar) and the
// lists' "Novo" and "Alterar" that open them.
void InstalaFormulariosContas();

} // namespace tavil::backoffice
