#include "backoffice/finance/cards/ui/install_card_forms.h"

#include "backoffice/finance/cards/ui/card_administrators_form.h"
#include "backoffice/finance/cards/ui/card_fees_form.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "backoffice/finance/cards/ui/card_sales_report_form.h"
#include "shared/routines/db/database_globals.h"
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
    shared::RegistraFormulario(QStringLiteral("TFormConciliacaoCartao"), [](QWidget *dono) -> QWidget * {
        return new TFormConciliacaoCartao(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice
