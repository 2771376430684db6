/*
 * Receives the receivables programmed for today, either when the browse opens or on request from
 * the menu. Both actions run one routine, which passes the question and the progress display to
 * VerificaRecebimentoAutomatico as callbacks and then refreshes the list or reports that there was
 * nothing to do.
 */
#include "backoffice/finance/receivables/ui/recebimento_automatico_acoes.h"

#include <QPointer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/recebimento_automatico.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

void verifica(TFormBrowse &janela, bool aoAbrir)
{
    // Both callbacks and the code after the call share this pointer. Being a QPointer, it turns
    // null by itself if the popup is destroyed.
    QPointer<shared::TFormAguarde> aguarde;
    contas::TDialogoRecebimentoAutomatico d;
    bool programadas = false;
    d.confirma = [&aguarde, &programadas](int quantidade) {
        // Remembers that something was due, so a user who answers No isn't then told that nothing
        // was programmed.
        programadas = true;
        // The wait popup goes away before the question, so it isn't left up while the user
        // decides.
        shared::LiberaComponente(aguarde);
        return shared::CaixaMensagem(
                   QStringLiteral("Existem %1 Contas a Receber programadas para recebimento "
                                  "hoje! Deseja receber?")
                       .arg(quantidade),
                   QStringLiteral("Atenção"),
                   platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    };
    d.progresso = [&aguarde](const QString &texto, int feitas, int total) {
        shared::MostraAguardeEm(aguarde, total, texto, total > 0 && feitas > 0, false);
    };
    const bool recebeu = contas::VerificaRecebimentoAutomatico(*shared::ConexaoPrincipal, aoAbrir, d);
    // Progress reported after the question may have opened the popup again, so it is released here
    // as well.
    shared::LiberaComponente(aguarde);
    if (recebeu)
        janela.menuContexto->AtualizaListaMantendoPosicao();
    // asked from the menu, the user is told when there is nothing to receive
    else if (!aoAbrir && !programadas)
        shared::MostraMensagem(
            QStringLiteral("Não há contas a receber programadas para recebimento automático hoje."),
            platform::MessageKind::Information);
}

} // namespace

void InstalaRecebimentoAutomatico()
{
    // at the receivables' opening, at most once a day
    RegistraManipuladorBrowse(QStringLiteral("VerificaRecebimentoAutomatico"),
                              [](TFormBrowse &janela) { verifica(janela, true); });
    // "Verificar contas com recebimento automático": every time
    RegistraManipuladorBrowse(QStringLiteral("VerificarRecebimentoAutomaticoClick"),
                              [](TFormBrowse &janela) { verifica(janela, false); });
}

} // namespace tavil::backoffice
