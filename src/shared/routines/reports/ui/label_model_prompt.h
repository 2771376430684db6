#pragma once

#include <QString>

namespace tavil::shared {

// The input box of the label models' new name (RenomeiaModeloEtiqueta): the title, the prompt and the
// proposal in `valor`; OK leaves the typed text in `valor`, Cancel keeps the proposal.
void PerguntaNomeModeloJanela(QString &valor, const QString &titulo, const QString &pergunta);

} // namespace tavil::shared
