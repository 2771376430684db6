/*
 * Registers one maker per dashboard window under its class name; a maker runs later, asks
 * `contexto` for the owner's context and builds the window with that owner.
 */
#include "backoffice/dashboard/ui/install_dashboards.h"

#include "backoffice/dashboard/ui/classic_dashboard.h"
#include "backoffice/dashboard/ui/dashboard_window.h"
#include "platform/web/web_engine.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaDashboards(std::function<TContextoDashboard(QWidget *dono)> contexto)
{
    // Calling an empty std::function throws, so the default is put in before both makers copy it.
    if (!contexto)
        contexto = [](QWidget *) { return ContextoDashboardPadrao(); };
    if (platform::MotorWebCompilado())
        shared::RegistraFormulario(QStringLiteral("TfrmDashboard2020"),
                                   [contexto](QWidget *dono) -> QWidget * {
                                       // Tested on each request, since the engine may be compiled
                                       // in and yet unable to start.
                                       if (!platform::MotorWebDisponivel())
                                           return nullptr;
                                       return new TfrmDashboard2020(contexto(dono), dono);
                                   });
    shared::RegistraFormulario(QStringLiteral("TFormDashboard"), [contexto](QWidget *dono) -> QWidget * {
        return new TFormDashboard(contexto(dono), dono);
    });
}

} // namespace tavil::backoffice
