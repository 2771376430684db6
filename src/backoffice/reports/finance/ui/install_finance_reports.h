#pragma once

namespace tavil::backoffice {

// Puts the receivables, customer and cash report forms in the form registry.
void InstalaRelatoriosFinanceiros();

} // namespace tavil::backoffice
