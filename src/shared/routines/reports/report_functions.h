#pragma once

#include <QString>

// What the report forms call from their callbacks, and the feature numbers their viewings are recorded
// under.
namespace tavil::shared {

// The name of the contact kind whose code letter is given ("T" "Telefone", "W" "WhatsApp", ..., "N"
// "Nenhum"; case does not count; an unknown code gives "Telefone", the table's first kind).
QString ContatoStrToText(const QString &codigo);

// Whether the company is a micro-entrepreneur (MEI): always false.
bool IsMEI();

// The module the report forms record their uses under.
inline constexpr int ModuloRelatorios = 39;

// The feature number of a report form by its component name ("formRelVendasFast" 38, ...); 0 for a form
// that has none (its uses are not recorded).
int RecursoRelatorio(const QString &nomeFormulario);

} // namespace tavil::shared
