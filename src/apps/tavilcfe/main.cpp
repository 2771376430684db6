/*
 * Starts TavilCfe: the application object comes first, then the message hook, the forms and the
 * PDF viewer are installed, and ganchos is filled before ExecutaTavilCfe receives it and runs the
 * program to its exit code.
 */
#include "apps/tavilcfe/tavilcfe_forms.h"
#include "platform/ui/dialog_message_hook.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/program_body.h"
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"
#include "shared/routines/ui/application.h"

using namespace tavil;

int main(int argc, char **argv)
{
    shared::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavilCfe"));
    platform::installDialogMessageHook();
    InstalaFormulariosTavilCfe();
    // the receipts shown (and exported as PDF) in the program's own viewer
    shared::InstalaJanelaVisualizadorPdf();
    pos::TGanchosCfe ganchos;
    pos::InstalaRegistroVenda(ganchos);
    return pos::ExecutaTavilCfe(app, argc, argv, ganchos);
}
