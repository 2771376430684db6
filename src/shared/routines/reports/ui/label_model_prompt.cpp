/*
 * Asks for the name through the general text box PerguntaTexto, which works directly on the
 * caller's `valor`.
 */
#include "shared/routines/reports/ui/label_model_prompt.h"

#include "shared/routines/ui/pergunta_texto.h"

namespace tavil::shared {

void PerguntaNomeModeloJanela(QString &valor, const QString &titulo, const QString &pergunta)
{
    PerguntaTexto(valor, titulo, pergunta, true, 10, 60, false);
}

} // namespace tavil::shared
