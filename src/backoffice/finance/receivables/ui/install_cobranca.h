#pragma once

namespace tavil::backoffice {

// The collection windows: the receivables browse's desk, e-mail notice and indicators report, the customers
// browse's letters and "TFormHistoricoCliente" in the form registry.
void InstalaCobranca();

} // namespace tavil::backoffice
