/*
 * Supplies the restore routine with its screen steps as callbacks, the wait popup among them.
 */
#include "backoffice/main/ui/backup_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

shared::OpcoesRestauracao OpcoesRestauracaoTela(QWidget *pai)
{
    shared::OpcoesRestauracao opcoes;
    opcoes.confereSenhaSupervisor = [] { return shared::ConfereSenhaSupervisor(QString(), true); };
    // The parent is captured as a plain pointer, so it must outlive the returned options.
    opcoes.selecionaArquivo = [pai](const QString &pasta) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Restaurar Backup"), pasta,
                                            QStringLiteral("Cópia de segurança (*.zip *.fbk)"));
    };
    opcoes.aguarde = AguardeBackup;
    return opcoes;
}

void AguardeBackup(bool mostra)
{
    if (!mostra) {
        shared::FechaAguarde();
        return;
    }
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Por favor, aguarde..."), false, false);
    // Lets the popup be painted now, as the event loop may not run again during the work that
    // follows.
    QCoreApplication::processEvents();
}

} // namespace tavil::backoffice
