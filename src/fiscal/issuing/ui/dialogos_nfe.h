#pragma once

namespace tavil::fiscal {

// Installs the windows the NF-e routines ask through: the information window with its technical text
// ("Informações") and the text prompt of the cancellation's justification.
void InstalaDialogosNFe();

} // namespace tavil::fiscal
