#include "fiscal/gnre_venda/ui/preview_guia_gnre.h"

#include "fiscal/gnre_venda/fsc_gnre_guia_fr.h"
#include "platform/report/ui/report_preview.h"

namespace tavil::fiscal::gnre {

void InstalaPreviewGuiaGNRE()
{
    TFscGNREGuiaFR::DefinePreview([](platform::report::Report &relatorio) {
        platform::report::showReportPreview(relatorio, platform::report::ExportPdf);
    });
}

} // namespace tavil::fiscal::gnre
