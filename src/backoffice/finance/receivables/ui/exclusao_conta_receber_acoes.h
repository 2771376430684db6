#pragma once

namespace tavil::backoffice {

// "Excluir" of the receivables browse: a receivable born of a fiscal document is refused, the others go to
// the receivable's cancellation (rental, received, the question, SP_EXCLUI_CR with its audit row); the
// payables browse's "Excluir" likewise (fixed, fiscal and paid payables refused).
void InstalaExclusaoContaReceber();

} // namespace tavil::backoffice
