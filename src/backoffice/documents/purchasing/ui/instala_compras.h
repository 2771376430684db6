#pragma once

// Installs the purchasing windows in the form registry: "TFormBrowseOrdem", "TFormBrowseCotacao" and
// "TfrmCadStatusOrdemCompra", on the main connection with the logged-in employee.
namespace tavil::backoffice::purchasing {

void InstalaFormulariosCompras();

} // namespace tavil::backoffice::purchasing
