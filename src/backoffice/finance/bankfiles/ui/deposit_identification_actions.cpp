/*
 * Handles the browse's deposit identification click, from the selected movement through a modal
 * invoice picker to IdentificaDeposito. Each step can end the chain early, and nothing is handed
 * to IdentificaDeposito unless the picker was accepted.
 */
#include "backoffice/finance/bankfiles/ui/deposit_identification_actions.h"

#include <memory>

#include <QDialog>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/deposito_identificado.h"
#include "backoffice/finance/bankfiles/ui/deposit_invoices_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

void InstalaDepositoIdentificado()
{
    // The lambda captures nothing, so ConexaoPrincipal is looked up at each click, not at
    // registration.
    RegistraManipuladorBrowse(QStringLiteral("DepsitoLocalizado1Click"), [](TFormBrowse &janela) {
        if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
            return;
        auto &conexao = *shared::ConexaoPrincipal;
        const platform::dataset::Field *campo = janela.cdsModulo.findField(QStringLiteral("ID_MOVTO"));
        // A missing or null ID_MOVTO becomes 0, which still goes through the check below.
        const int movimento = campo && !campo->isNull() ? int(campo->asInteger()) : 0;
        // An empty reason means the movement may be identified; other text is shown and ends the
        // action before the picker opens.
        const QString motivo = MotivoDepositoNaoIdentificavel(conexao, movimento);
        if (!motivo.isEmpty()) {
            shared::MostraMensagem(motivo, MessageKind::Information);
            return;
        }
        // The unique_ptr destroys the picker when the handler ends, although janela is its parent,
        // so its notes are copied out before that.
        std::unique_ptr<QWidget> form(shared::CriaFormulario(QStringLiteral("TFormInformarNota"), &janela));
        auto *picker = dynamic_cast<TFormInformarNota *>(form.get());
        if (!picker || picker->exec() != QDialog::Accepted)
            return;
        QList<int> notas;
        for (const TNotaServico &n : picker->Notas())
            notas << n.idNF;
        const TIdentificacaoDeposito r = IdentificaDeposito(conexao, movimento, notas);
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, MessageKind::Information);
        // Runs whether or not a message was shown.
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
}

} // namespace tavil::backoffice
