#pragma once

#include <functional>

#include <QDateTime>

namespace tavil::pos::fechamento {

// Installs the issued-sales list's "Imprimir Comprovante Troca": a cancelled document and a closed exchange
// period are refused with their information; the sale's items (with their stored marks) are printed at
// once, or, when the station asks for the items, chosen in "Comprovante de Troca - Itens" (Esc allowed)
// and the changed marks stored after the printing. `agora`: the clock of the exchange period (tests; empty:
// the system's).
void InstalaReimpressaoComprovanteTroca(std::function<QDateTime()> agora = {});

} // namespace tavil::pos::fechamento
