#pragma once

#include <QString>

namespace tavil::backoffice::sale_card {

// A card payment the sale invoice refuses while the system is set to use integrated TEF: "O sistema está
// configurado para usar TEF integrado.", a blank line and the reason, as the card dialog and the save's
// payment check both tell it.
QString AvisoTEFIntegrado(const QString &motivo);

} // namespace tavil::backoffice::sale_card
