/*
 * Gathers what the dashboard windows need from the program and opens the reports they ask for. The
 * connection pointer, folders and addresses are read once, when the context is made, while the
 * dates and the screen size are functions that answer afresh at each call. A report is created by
 * name through the form registry, given its settings while still hidden, and then shown modally,
 * with its release arranged for both kinds of form.
 */
#include "backoffice/dashboard/ui/dashboard_context.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

#include "platform/core/program_folder.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TContextoDashboard ContextoDashboardPadrao()
{
    TContextoDashboard c;
    c.conexao = shared::ConexaoPrincipal;
    // The page's css, js and fonts folders ship beside the program (installedFile's rule).
    c.pastaPrograma = QFileInfo(platform::installedFile(QStringLiteral("css"))).absolutePath();
    c.pastaPagina = shared::PastaLocal.isEmpty()
                        ? QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                              .filePath(QStringLiteral("Quenbar/Tavil/dashboard"))
                        : QDir(shared::PastaLocal).filePath(QStringLiteral("dashboard"));
    c.enderecoPortal =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("PORTAL_CLIENTE"));
    c.enderecoRequisitos =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("REQUISITOS_SISTEMA"));
    c.hoje = [] { return QDate::currentDate(); };
    // Reads the global connection at the time of the call, not the pointer copied into the
    // context. Without a connection, or when the read throws a std::exception, the local date is
    // returned.
    c.dataServidor = [] {
        try {
            if (shared::ConexaoPrincipal)
                return shared::LeDataHoraServidor(shared::ConexaoPrincipal, QChar(u'D')).date();
        } catch (const std::exception &) {
            // the workstation's date instead
        }
        return QDate::currentDate();
    };
    c.tamanhoTela = [] {
        const QScreen *tela = QGuiApplication::primaryScreen();
        return tela ? tela->size() : QSize(1024, 768);
    };
    c.abreNavegador = [](const QString &endereco) {
        if (!endereco.trimmed().isEmpty())
            shared::AbreURL(endereco, true);
    };
    return c;
}

namespace {

// A checkable button of that name takes the value as its tick; any other name becomes a property,
// which Qt adds dynamically if the form declares none.
void aplicaAjuste(QWidget *form, const TAjusteRelatorio &ajuste)
{
    if (auto *caixa = form->findChild<QAbstractButton *>(ajuste.nome); caixa && caixa->isCheckable()) {
        caixa->setChecked(ajuste.valor.toBool());
        return;
    }
    form->setProperty(ajuste.nome.toUtf8().constData(), ajuste.valor);
}

} // namespace

void AbreRelatorioDashboard(const TPedidoRelatorio &pedido, QWidget *dono)
{
    QWidget *form = shared::CriaFormulario(pedido.formulario, dono);
    if (!form)
        return;
    for (const TAjusteRelatorio &ajuste : pedido.ajustes)
        aplicaAjuste(form, ajuste);
    if (auto *dialogo = qobject_cast<QDialog *>(form)) {
        // The dialog may be destroyed while exec runs its event loop; the QPointer is then null
        // and the delete does nothing.
        QPointer<QDialog> vivo(dialogo);
        dialogo->exec();
        delete vivo.data();
        return;
    }
    // show returns at once, so the form must free itself on closing. The window flag turns the
    // owned widget into a window of its own, and modality takes effect only if set before showing.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

} // namespace tavil::backoffice
