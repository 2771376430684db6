/*
 * Registers the card windows by name and the browse handler that opens card reconciliation. Each
 * factory builds its window only when the registry calls it, with the caller's widget as parent.
 * The browse handler serves two kinds of list, so it checks the module first and the user's rights
 * before opening anything.
 */
#include "backoffice/finance/cards/ui/install_card_forms.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/cards/ui/card_administrators_form.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "backoffice/finance/cards/ui/card_sales_report_form.h"
#include "backoffice/reports/accounts/ui/card_fees_form.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaFormulariosCartoes()
{
    shared::RegistraFormulario(
        QStringLiteral("TformCadAdministradorasCartao"),
        [](QWidget *dono) -> QWidget * { return new TformCadAdministradorasCartao(dono); });
    shared::RegistraFormulario(QStringLiteral("TformRelVendasCartao"),
                               [](QWidget *dono) -> QWidget * { return new TformRelVendasCartao(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormTaxasCartoesRel"),
                               [](QWidget *dono) -> QWidget * { return new TFormTaxasCartoesRel(dono); });
    // The main connection is dereferenced when the window is created, not at registration, so it
    // has to exist by the time the window is opened.
    shared::RegistraFormulario(QStringLiteral("TFormConciliacaoCartao"), [](QWidget *dono) -> QWidget * {
        return new TFormConciliacaoCartao(*shared::ConexaoPrincipal, dono);
    });
    // The receivables browse's "Conciliação com Administradora de Cartão" (the same button of the bank
    // movements reaches their bank reconciliation): full rights in the module, then the window, then the
    // list read again.
    RegistraManipuladorBrowse(QStringLiteral("ImageButtonConciliacaoClick"), [](TFormBrowse &janela) {
        // Lists of other modules share this button name, so they are passed on to the handler
        // registered as MenuItemConciliacaoClick, looked up at the click.
        if (janela.sModulo != QLatin1String("CTASRECEBER")) {
            ExecutaManipuladorBrowse(QStringLiteral("MenuItemConciliacaoClick"), janela);
            return;
        }
        // Anything short of full access is refused with a message, and the list is not read again.
        if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, shared::NumeroModulo(janela.sModulo))
            != QLatin1String(shared::kAcessoCompleto)) {
            shared::MostraMensagem(QStringLiteral("Usuário sem permissão para realizar a conciliação."),
                                   platform::MessageKind::Information);
            return;
        }
        {
            // The inner block destroys the window before the list is refreshed. exec holds the
            // handler until the user closes it.
            TFormConciliacaoCartao f(*shared::ConexaoPrincipal, &janela);
            f.exec();
        }
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
}

} // namespace tavil::backoffice
