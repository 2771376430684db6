#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "fiscal/gnre/fsc_gnre.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::report {
class Report;
class PreparedReport;
class TableReportData;
} // namespace tavil::platform::report

namespace tavil::fiscal::gnre {

class TFscGNREGuiaFR;
class TGNRERetorno;

// Errors of the guide printer.
class EFscGNREGuiaFR : public EFscGNREException
{
public:
    using EFscGNREException::EFscGNREException;
};

// The name of the built-in guide layout (the portal's printed guide, laid out in code).
inline constexpr const char *kLayoutGuiaGNRE = "GNRE_GUIA.fr3";

// The data module of the guide printer: the report, its one-record dataset `cdsGuia` (exposed to the
// report as "Guia") and the returned guide being loaded.
class TdmFscGNREFR
{
public:
    explicit TdmFscGNREFR(TFscGNREGuiaFR &dono);
    ~TdmFscGNREFR();

    platform::report::Report &frxReport() { return *m_report; }
    platform::dataset::ClientDataSet &cdsGuia() { return *m_cdsGuia; }
    TFscGNREGuiaFR &GNREGuiaClassOwner() { return m_dono; }
    // The returned guide being loaded (not owned).
    const TGNRERetorno *GNRE = nullptr;
    bool IncorporarBackgroundPdf = false;
    bool IncorporarFontesPdf = false;

    // Rebuilds cdsGuia with its fields and one record made from GNRE.
    void CarregaDados();
    // A new report (the built-in layout or a definition), whose dataset "Guia" holds the rows added
    // since; its QR-code objects follow each row's payload.
    void NovoRelatorio(std::unique_ptr<platform::report::Report> relatorio);
    // Adds cdsGuia's record to the rows of the report (the first of a preparation clears them).
    void AdicionaLinha(bool limpar);

private:
    TFscGNREGuiaFR &m_dono;
    std::unique_ptr<platform::report::Report> m_report;
    std::unique_ptr<platform::dataset::ClientDataSet> m_cdsGuia;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// Prints, previews or writes as PDF the guides the portal returned, on the band report engine.
// `FastFile` names the layout: "GNRE_GUIA.fr3" (with or without a folder) is the built-in one; any
// other name ending in ".fr3" must be a report definition file; a text that does not end in ".fr3"
// is the definition itself.
class TFscGNREGuiaFR : public TFscGNREGuiaClass
{
public:
    TFscGNREGuiaFR();
    ~TFscGNREGuiaFR() override;

    QString FastFile;
    int EspessuraBorda = 1;
    bool ShowDialog = false;
    TdmFscGNREFR &dmGuia() { return *m_dm; }

    // Prepares and shows the preview (MostrarPreview) or prints.
    void ImprimirGuia(const TGNRERetorno *guia = nullptr) override;
    // Prepares and writes PathPDF + digits of the last guide's identifier + "-guia.pdf" (ArquivoPDF)
    // when the linked component holds returned guides.
    void ImprimirGuiaPDF(const TGNRERetorno *guia = nullptr) override;
    // The report prepared for every guide of the linked component; null when FastFile is empty or
    // the preparation did not succeed.
    const platform::report::PreparedReport *PreparedReport();

    // Shows a prepared report in the preview; the user interface installs it (without it, the
    // report goes to the printer).
    using TPreviewGuia = std::function<void(platform::report::Report &relatorio)>;
    static void DefinePreview(TPreviewGuia preview);
    // Prints a prepared report on the printer `impressora` (empty: the default one) `copias` times,
    // with or without the print dialog. Replaceable (tests).
    using TImpressaoGuia = std::function<void(const platform::report::PreparedReport &relatorio,
                                              const QString &impressora, int copias, bool dialogo)>;
    static void DefineImpressao(TImpressaoGuia impressao);
    // Without a dialog: the printer named (empty: the system's default one), `copias` times.
    static void ImprimePadrao(const platform::report::PreparedReport &relatorio, const QString &impressora,
                              int copias);

    // Report preparation for one guide or (null) every returned guide of the linked component.
    bool PrepararRelatorio(const TGNRERetorno *guia);

private:
    void carregaLayout();
    void ajustaMargensPaginas();

    std::unique_ptr<TdmFscGNREFR> m_dm;
};

} // namespace tavil::fiscal::gnre
