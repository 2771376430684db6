/*
 * Hands two callbacks to TFscGNREGuiaFR, one that previews and one that prints, so the guide
 * printer reaches the preview and dialog code only through them.
 */
#include "fiscal/gnre_venda/ui/preview_guia_gnre.h"

#include <QPrinter>

#include "fiscal/gnre_venda/fsc_gnre_guia_fr.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"

namespace tavil::fiscal::gnre {

void InstalaPreviewGuiaGNRE()
{
    using namespace platform::report;
    TFscGNREGuiaFR::DefinePreview([](Report &relatorio) { showReportPreview(relatorio, ExportPdf); });
    TFscGNREGuiaFR::DefineImpressao(
        [](const PreparedReport &relatorio, const QString &impressora, int copias, bool dialogo) {
            if (!dialogo) {
                TFscGNREGuiaFR::ImprimePadrao(relatorio, impressora, copias);
                return;
            }
            // Only the report is passed on here; impressora and copias serve the direct path.
            printWithDialog(relatorio);
        });
}

} // namespace tavil::fiscal::gnre
