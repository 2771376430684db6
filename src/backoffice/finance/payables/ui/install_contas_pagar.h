#pragma once

namespace tavil::backoffice {

// Installs the payables typed by hand: the record entry "TFormCadCtasPagar" and the fixed payables'
// "TFContasPagarFixa" with the browse's "mniDespesasFixasClick".
void InstalaFormulariosContasPagar();

} // namespace tavil::backoffice
