#pragma once

#include <QString>

namespace tavil::shared {

// A text prompt built on the fly: a dialog of 320 x 150 with the title, the prompt at `topoLabel`, an
// edit at `topoEdit` (showing "*" per character when `mascarado`), OK and, when `permiteCancelar`,
// "Cancelar". Without Cancel the dialog has no border icons and closes only through OK. On OK the typed
// text is returned and also stored in `variavel`; otherwise neither changes (the result is `variavel`).
QString PerguntaTexto(QString &variavel, const QString &titulo, const QString &pergunta, bool permiteCancelar,
                      int topoLabel, int topoEdit, bool mascarado);

} // namespace tavil::shared
