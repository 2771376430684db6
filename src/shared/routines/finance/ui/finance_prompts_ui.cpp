/*
 * Gives the receivables routines a callback that asks for the due date in a modal dialog created
 * anew for each question, so no earlier answer carries over.
 */
#include "shared/routines/finance/ui/finance_prompts_ui.h"

#include "platform/ui/modal_result.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/ui/informa_valor.h"

namespace tavil::shared {

void InstalaGanchosFinanceiro()
{
    InstalaPerguntaVencimentoComplemento([](const QDate &hoje, QDate &vencimento) {
        TFInformaValor dialogo;
        dialogo.setTitulo(QStringLiteral("Vencimento do complemento"));
        dialogo.setTexto(QStringLiteral("Informe o vencimento para o complemento"));
        dialogo.setObriga_Informar(true);
        dialogo.setDataMinima(hoje);
        dialogo.setData(hoje);
        // On any result but OK, `vencimento` keeps the caller's value and false reports that no
        // date was given.
        if (dialogo.exec() != platform::ui::mrOk)
            return false;
        vencimento = dialogo.Data();
        return true;
    });
}

} // namespace tavil::shared
