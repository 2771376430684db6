#pragma once

namespace tavil::backoffice::document_actions {

// "&Imprimir Nota Fiscal" of the sale-invoice browse: a non-electronic invoice is printed on its pre-printed
// form (no question first), an NF-e opens the NF-e dialog; the list is read again after either.
void InstalaImpressaoNotaFiscal();

// The printing on the pre-printed form as the step the sale save runs after its commit.
void InstalaImpressaoAposGravacao();

} // namespace tavil::backoffice::document_actions
