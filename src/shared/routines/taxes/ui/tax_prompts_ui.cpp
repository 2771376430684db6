#include "shared/routines/taxes/ui/tax_prompts_ui.h"

#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/ui/pergunta_texto.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

void InstalaGanchosTributos()
{
    setPerguntaTextoTributos([](QString &valor, const QString &titulo, const QString &pergunta) {
        // The prompt shows an empty edit; a cancel leaves the marker in place.
        const QString marca = QStringLiteral("\x01");
        QString variavel = marca; // stays untouched when cancelled
        QString texto = pergunta;
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n')); // the routines break lines with "\r"
        PerguntaTexto(variavel, titulo, texto, true, 10, 60, false);
        if (variavel == marca)
            return false;
        valor = variavel;
        return true;
    });
    setAguardeTributos([](bool mostra, const QString &mensagem) {
        if (mostra)
            uFuncoesKv::MostraAguarde(0, mensagem, false, false);
        else
            FechaAguarde();
    });
    setSenhaSupervisorTributos(
        [] { return SolicitaSenhaSupervisor(QString::number(CodigoFuncionarioLogado), true, true); });
}

} // namespace tavil::shared
