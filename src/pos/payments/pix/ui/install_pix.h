#pragma once

namespace tavil::pos::pix {

// Installs the PIX windows in the form registry: "TfrmPagamentoPIX", "TfrmListaPIXItau" and
// "TFapresentaQRCodePix" (on the main connection).
void InstalaFormulariosPix();

} // namespace tavil::pos::pix
