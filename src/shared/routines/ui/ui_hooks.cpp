/*
 * Connects the routines' hooks to the user interface: busy cursor, names of the active form and
 * control, reconnect notice and closing of the wait popup. The hooks set here may be called from
 * any thread, so each tests for the main thread before touching a widget.
 */
#include "shared/routines/ui/ui_hooks.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/server_wait_dialog.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

namespace {
bool naThreadPrincipal()
{
    // The instance is tested first because thread() cannot be called without an application
    // object.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

void InstalaGanchosInterface()
{
    setIndicadorOcupado([](bool ocupado) {
        if (!naThreadPrincipal())
            return;
        // Qt stacks override cursors, so nested busy periods work as long as each true is matched
        // by one false.
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    setFonteNomesInterface([] {
        NomesInterfaceAtiva nomes;
        // Other threads get the names as default-constructed.
        if (!naThreadPrincipal())
            return nomes;
        if (QWidget *foco = QApplication::focusWidget())
            nomes.controle = foco->objectName();
        if (QWidget *janela = QApplication::activeWindow())
            nomes.formulario = janela->objectName();
        return nomes;
    });
    InstalaEsperaReconexao();
    // The bank clients close the wait popup before their messages.
    setFechamentoAguardeBancos([] {
        if (naThreadPrincipal())
            FechaAguarde();
    });
}

} // namespace tavil::shared
