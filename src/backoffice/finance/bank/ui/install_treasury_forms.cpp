/*
 * Fills the form registry with one factory per treasury window, so that code holding only a class
 * name and a parent widget can have the window built. Each factory is a captureless lambda that
 * allocates the form with the given parent, which then owns it under Qt's parent rule.
 */
#include "backoffice/finance/bank/ui/install_treasury_forms.h"

#include "backoffice/finance/bank/ui/bank_account_form.h"
#include "backoffice/finance/bank/ui/bank_movement_form.h"
#include "backoffice/finance/bank/ui/bearer_form.h"
#include "backoffice/finance/bank/ui/cash_movement_form.h"
#include "backoffice/finance/bank/ui/chart_forms.h"
#include "backoffice/finance/bank/ui/reconciliation_form.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaFormulariosTesouraria()
{
    // The key is plain text that the compiler never compares with the class, so renaming a class
    // means changing its string here too.
    shared::RegistraFormulario(QStringLiteral("TFormCadPlanoContas"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadPlanoContas(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadPlanoContasInterno"), [](QWidget *dono) -> QWidget * {
        return new TFormCadPlanoContasInterno(dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormCadBancos"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadBancos(dono); });
    shared::RegistraFormulario(QStringLiteral("TformCadPortador"),
                               [](QWidget *dono) -> QWidget * { return new TformCadPortador(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadMovimento"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadMovimento(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadMovBancario"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadMovBancario(dono); });
    // No connection is passed, so TFormConciliacao works on the shared main connection.
    shared::RegistraFormulario(QStringLiteral("TFormConciliacao"),
                               [](QWidget *dono) -> QWidget * { return new TFormConciliacao(dono); });
}

} // namespace tavil::backoffice
