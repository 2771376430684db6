/*
 * Ties three window names to functions that build the windows, each returning a new widget with
 * the owner it is given as parent.
 */
#include "backoffice/documents/purchasing/ui/instala_compras.h"

#include "backoffice/documents/purchasing/ui/browse_cotacao.h"
#include "backoffice/documents/purchasing/ui/browse_ordem.h"
#include "backoffice/documents/purchasing/ui/status_ordem_dialog.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchasing {

void InstalaFormulariosCompras()
{
    // The main connection and the employee code are read when the function runs, not at
    // registration, so the connection must exist by the time a window is built.
    shared::RegistraFormulario(QStringLiteral("TFormBrowseOrdem"), [](QWidget *dono) -> QWidget * {
        return new TFormBrowseOrdem(*shared::ConexaoPrincipal, shared::CodigoFuncionarioLogado, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormBrowseCotacao"), [](QWidget *dono) -> QWidget * {
        return new TFormBrowseCotacao(*shared::ConexaoPrincipal, shared::CodigoFuncionarioLogado, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmCadStatusOrdemCompra"), [](QWidget *dono) -> QWidget * {
        return new TfrmCadStatusOrdemCompra(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice::purchasing
