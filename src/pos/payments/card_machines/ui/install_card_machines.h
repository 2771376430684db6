#pragma once

namespace tavil::pos::zoop {

// Installs "TfrmZoopAdm" (the card machine's account screen, on the main connection) in the form registry:
// the TEF settings page's "Por Arquivo" administration of a ZOOP terminal opens it.
void InstalaAdministracaoZoop();

} // namespace tavil::pos::zoop
