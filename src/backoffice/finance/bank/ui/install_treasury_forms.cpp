#include "backoffice/finance/bank/ui/install_treasury_forms.h"

#include "backoffice/finance/bank/ui/bank_account_form.h"
#include "backoffice/finance/bank/ui/bearer_form.h"
#include "backoffice/finance/bank/ui/chart_forms.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaFormulariosTesouraria()
{
    shared::RegistraFormulario(QStringLiteral("TFormCadPlanoContas"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadPlanoContas(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadPlanoContasInterno"), [](QWidget *dono) -> QWidget * {
        return new TFormCadPlanoContasInterno(dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormCadBancos"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadBancos(dono); });
    shared::RegistraFormulario(QStringLiteral("TformCadPortador"),
                               [](QWidget *dono) -> QWidget * { return new TformCadPortador(dono); });
}

} // namespace tavil::backoffice
