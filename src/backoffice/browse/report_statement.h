#pragma once

#include <QString>

namespace tavil::backoffice {

// The report generator's statement as the browse window may wrap it: one SELECT or WITH statement (a
// final ";" allowed), nothing after it. Comments and texts in quotes are skipped when looking. Returns
// the statement without the final ";", or an empty text when it is refused.
QString ComandoRelatorioPermitido(const QString &sql);

// The same, raising DbError "Comando do relatório não permitido: use uma única consulta (SELECT)." when
// refused.
QString ComandoRelatorioPermitidoOuErro(const QString &sql);

} // namespace tavil::backoffice
