#pragma once

namespace tavil::backoffice {

// Installs the chart-of-accounts, results and accountant report forms, the record sheets and the small
// listings in the form registry (the browse windows' "&Relatórios" and "Visualizar" open them by name).
void InstalaRelatoriosContabeis();

} // namespace tavil::backoffice
