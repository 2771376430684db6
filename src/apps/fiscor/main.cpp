/*
 * Starts the Fiscor program: with the application object built, it installs the message,
 * interface, e-mail, printing, PDF viewer and NF-e hooks and then leaves the run to ExecutaFiscor,
 * whose result is the exit code.
 */
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "fiscal/issuing/ui/dialogos_nfe.h"
#include "fiscal/issuing/ui/frm_status.h"
#include "issuer/ui/programa_fiscor.h"
#include "platform/ui/dialog_message_hook.h"
#include "shared/routines/messaging/ui/envio_email_smtp_form.h"
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/ui_hooks.h"

int main(int argc, char **argv)
{
    tavil::shared::TAplicacao app(argc, argv);
    tavil::platform::installDialogMessageHook();
    tavil::shared::InstalaGanchosInterface();
    tavil::shared::InstalaEnvioMensagens();
    tavil::fiscal::InstalaSaidaDANFEEstacao();
    tavil::shared::InstalaJanelaVisualizadorPdf();
    tavil::fiscal::InstalaStatusNFe();
    tavil::fiscal::InstalaDialogosNFe();
    // mid(1) drops the program's own name.
    return tavil::issuer::ExecutaFiscor(app, QApplication::arguments().mid(1));
}
