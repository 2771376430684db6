#pragma once

#include <QString>

// The one dictionary of the browse windows' column captions: a caption per field name, in words
// ("QTD_ATUAL" is "Estoque"), and the few a module gives a field of its own ("TIPOSD" of the cash book is
// "+/-"). Every column a module's browse shows takes its caption from here.
namespace tavil::shared {

// The caption of the field in the module's browse ("CLIENTES", "ESTOQUE"…); empty when the dictionary has
// none.
QString LegendaColuna(const QString &modulo, const QString &campo);

} // namespace tavil::shared
