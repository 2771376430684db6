/*
 * Registers a callback that builds a dashboard's context from the widget that will own it. It
 * starts from the default context, overlays the session's employee and quantity mask, and, when
 * the owner sits in a main window, ties the dashboard to that window through closures. Those
 * closures carry state both ways: activity and start go to the window, deactivation and menu state
 * come back.
 */
#include "backoffice/main/ui/main_window_dashboards.h"

#include <QPointer>

#include "backoffice/dashboard/ui/install_dashboards.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/main_window.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

void InstalaDashboardsJanelaPrincipal()
{
    InstalaDashboards([](QWidget *dono) {
        TContextoDashboard c = ContextoDashboardPadrao();
        c.iFuncionarioLogado = iFuncionarioLogado;
        c.formatoQtde = sFormatoQtde.isEmpty() ? c.formatoQtde : sFormatoQtde;
        // Copied by value, so both permission closures keep answering for the employee of this
        // moment even if the global changes later.
        const int funcionario = iFuncionarioLogado;
        c.permissoesRelatorio = [funcionario](const QString &modulo) {
            return shared::PermissoesModulo(funcionario, shared::NumeroModulo(modulo), true);
        };
        c.acessoModulo = [funcionario](const QString &modulo) {
            return shared::PermissoesFuncionarioModulo(funcionario, shared::NumeroModulo(modulo)) !=
                   QLatin1String(shared::kSemAcesso);
        };
        // A null owner, or one whose top-level window is of another class, gives null here.
        auto *principal = qobject_cast<TForm_Principal *>(dono ? dono->window() : nullptr);
        if (!principal)
            return c;
        // The closures may outlive the window: once it is destroyed the QPointer is null, the
        // setters do nothing and the queries answer false.
        QPointer<TForm_Principal> janela(principal);
        c.iContaIntegracaoCAIXA = principal->Parametros.iContaIntegracaoCAIXA;
        if (principal->TamanhoTela)
            c.tamanhoTela = principal->TamanhoTela;
        c.defineAtivo = [janela](bool ativo) {
            if (janela)
                janela->dashboardAtivo = ativo;
        };
        // A build begins: a deactivation before it ended only the build it interrupted (kept set, it would
        // stop every later page of the window).
        c.marcaIniciou = [janela] {
            if (!janela)
                return;
            janela->bIniciou = true;
            janela->bdeactive = false;
        };
        c.desativado = [janela] { return janela && janela->bdeactive; };
        c.marcaDesativado = [janela] {
            if (janela)
                janela->FormDeactivate();
        };
        c.itemHabilitado = [janela](const QString &item) { return janela && janela->Habilitado(item); };
        return c;
    });
}

} // namespace tavil::backoffice
