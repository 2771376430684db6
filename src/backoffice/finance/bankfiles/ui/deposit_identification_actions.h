#pragma once

namespace tavil::backoffice {

// "Depósito Identificado" of the daily movement's context menu: the checks, the invoice picker
// "TFormInformarNota" and the identification in one transaction.
void InstalaDepositoIdentificado();

} // namespace tavil::backoffice
