#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::document_actions {

// PermiteDevolucaoNota: whether the selected sale (`idNFVenda` above 0) or purchase (`idNFCompra` above 0)
// may be returned automatically: the nature of the automatic return configured, no item returned yet, and
// no item controlled by lot or serial (every item is looked at). Each refusal is shown (the sale's as a
// warning, the purchase's as information); false unless a side passes.
bool PermiteDevolucaoNota(platform::db::Connection &conexao, int idNFVenda, int idNFCompra);

} // namespace tavil::backoffice::document_actions
