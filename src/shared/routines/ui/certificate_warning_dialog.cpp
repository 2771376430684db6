/*
 * Supplies the question and the browser opening as callbacks, and leaves the decision whether and
 * when to use them to the four-argument AvisaVencimentoCertificado.
 */
#include "shared/routines/ui/certificate_warning_dialog.h"

#include "platform/ui/modal_result.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/ui/custom_dialog.h"

#include <QDesktopServices>

namespace tavil::shared {

void AvisaVencimentoCertificado(const QString &cnpjEmitente, const QString &documento, const QDate &validade)
{
    AcoesAvisoCertificado acoes;
    acoes.perguntaComprar = [](const QString &mensagem) {
        // Captions go by creation order, OK before Cancel, so "Comprar" answers mrOk and
        // everything else counts as a refusal.
        return DialogoPersonalizado(mensagem, mtConfirmation, mbOK | mbCancel, QStringLiteral("Atenção"),
                                    {QStringLiteral("Comprar"), QStringLiteral("Cancelar")}) ==
               platform::ui::mrOk;
    };
    acoes.abreEndereco = [](const QUrl &endereco) { QDesktopServices::openUrl(endereco); };
    AvisaVencimentoCertificado(cnpjEmitente, documento, validade, acoes);
}

} // namespace tavil::shared
