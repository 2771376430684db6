/*
 * Registers a factory that builds the account screen on request; the main connection is
 * dereferenced when the form is opened, not at registration.
 */
#include "pos/payments/card_machines/ui/install_card_machines.h"

#include "pos/payments/card_machines/ui/zoop_adm.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::zoop {

void InstalaAdministracaoZoop()
{
    shared::RegistraFormulario(QStringLiteral("TfrmZoopAdm"), [](QWidget *dono) -> QWidget * {
        return new TfrmZoopAdm(*shared::ConexaoPrincipal, QString(), {}, dono);
    });
}

} // namespace tavil::pos::zoop
