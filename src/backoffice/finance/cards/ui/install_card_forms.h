#pragma once

namespace tavil::backoffice {

// Installs the card windows in the form registry under their class names: TformCadAdministradorasCartao,
// TformRelVendasCartao and TFormTaxasCartoesRel.
void InstalaFormulariosCartoes();

} // namespace tavil::backoffice
