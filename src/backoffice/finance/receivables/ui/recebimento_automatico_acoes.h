#pragma once

namespace tavil::backoffice {

// The receivables browse's automatic receiving: "VerificaRecebimentoAutomatico" at its opening (once a day)
// and "Verificar contas com recebimento automático" (every time), with the question, the wait popup and the
// list read again after anything was received.
void InstalaRecebimentoAutomatico();

} // namespace tavil::backoffice
