#pragma once

namespace tavil::shared {

// Installs the date dialog (TFInformaValor) as the question of the complement's due date of a partial
// receipt: "Vencimento do complemento", a date required, starting at today and not earlier than today.
void InstalaGanchosFinanceiro();

} // namespace tavil::shared
