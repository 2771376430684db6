#pragma once

#include <functional>
#include <memory>

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/danfe_layouts.h"
#include "fiscal/danfe/nfe_danfe_class.h"
#include "platform/report/prepared_report.h"

class QIODevice;

namespace tavil::fiscal {

// Error of the DANFE printing component.
class EFscNFeDANFEFR : public EFscNFeException
{
public:
    using EFscNFeException::EFscNFeException;
};

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
// The icons of the preview window's title bar.
enum TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4, biHelp = 0x8 };

// Where prepared printouts go when they are not exported: the printer (the named CUPS queue or the
// default one, the given number of copies) and the preview. Both replaceable (tests, the programs'
// windows).
struct TSaidaDANFE
{
    std::function<void(const platform::report::PreparedReport &, const QString &impressora, int copias)>
        imprimir;
    std::function<void(const platform::report::PreparedReport &, const QString &titulo)> visualizar;
};
// Installs the outputs of every DANFE component; an empty function keeps the default (printing through
// Qt's printing; previewing prints nothing and shows nothing until a window installs its preview).
void DefineSaidaDANFE(const TSaidaDANFE &saida);
const TSaidaDANFE &SaidaDANFE();
// Prints on the installed output (else through Qt's printing to the named queue), or previews on it.
void ImprimeNaSaidaDANFE(const platform::report::PreparedReport &paginas, const QString &impressora,
                         int copias);
void VisualizaNaSaidaDANFE(const platform::report::PreparedReport &paginas, const QString &titulo);

// The DANFE component: turns every print request of its NF-e component into a preparation of the
// built-in layout its template property names, then a preview, a print or a PDF.
class TFscNFeDANFEFR : public TFscNFeDANFEClass
{
public:
    TFscNFeDANFEFR();
    ~TFscNFeDANFEFR() override;

    // Template names ("Fast\DANFeRetrato.fr3" and the other names of NomesLayouts).
    QString FastFile;
    QString FastFileEvento;
    QString FastFileInutilizacao;
    int EspessuraBorda = 1;
    QString MarcaDaguaMSG;
    // The item rows in alternate colours, black and grey, one row after the other.
    bool ItensListrados = false;
    // Under each item of an export (a CFOP beginning with 7), and in portrait under each liquefied
    // petroleum gas item, its taxable unit, quantity and unit value.
    bool TributaveisExportacao = false;
    // The additional information at the foot of the DANFE's last sheet instead of right under the items.
    bool DadosAdicionaisNoRodape = false;
    bool IncorporarBackgroundPdf = true;
    bool IncorporarFontesPdf = true;
    bool OtimizaImpressaoPdf = true;
    TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
    int PrintOnSheet = 0;
    int BorderIcon = biSystemMenu | biMinimize | biMaximize;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = TfrxZoomMode::zmDefault;
    bool ThreadSafe = false;
    // The voiding result to print (not owned); the NF-e component does not keep one of its own.
    const TRetInutNFe *Inutilizacao = nullptr;

    TFscNFeFRClass &Dados() { return *m_dados; }
    // The pages of the last preparation (empty when none succeeded).
    const platform::report::PreparedReport &Paginas() const { return m_paginas; }
    // Prepare the DANFE of the NF-e component's documents, its events or its voiding result: the pages, or
    // none when the template is empty or nothing was prepared.
    const platform::report::PreparedReport *PreparedReport();
    const platform::report::PreparedReport *PreparedReportEvento();
    const platform::report::PreparedReport *PreparedReportInutilizacao();

    bool PrepareReport(const TNFe *nfe = nullptr);
    bool PrepareReportEvento(const TNFe *nfe = nullptr);
    bool PrepareReportInutilizacao();

    void ImprimirDANFE(const TNFe *nfe) override;
    void ImprimirDANFEResumido(const TNFe *nfe) override;
    void ImprimirDANFEPDF(const TNFe *nfe) override;
    void ImprimirDANFEPDF(QIODevice &destino, const TNFe *nfe) override;
    void ImprimirEVENTO(const TNFe *nfe) override;
    void ImprimirEVENTOPDF(const TNFe *nfe) override;
    void ImprimirEVENTOPDF(QIODevice &destino, const TNFe *nfe) override;
    void ImprimirINUTILIZACAO(const TNFe *nfe) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *nfe) override;
    void ImprimirINUTILIZACAOPDF(QIODevice &destino, const TNFe *nfe) override;

    QString NomeClasse() const override { return QStringLiteral("TFscNFeDANFEFR"); }

private:
    enum class Tipo { DANFE, Evento, Inutilizacao };
    std::unique_ptr<platform::report::Report> CarregaModelo(Tipo tipo) const;
    bool PreparaDocumento(const TNFe *nfe, bool acrescenta);
    static void AcrescentaTributaveisExportacao(platform::report::Report &relatorio, const TNFe *nfe);
    void DesceDadosAdicionais(const platform::report::Report &relatorio, std::size_t primeiraPagina);
    bool Prepara(platform::report::Report &relatorio, bool acrescenta);
    void AjustaMargensPaginas(std::size_t primeiraPagina);
    void Saida(const QString &titulo);
    void ExportaPDF(const QString &arquivo, QIODevice *destino, const QString &titulo);
    QString PastaPDF() const;

    std::unique_ptr<TFscNFeFRClass> m_dados;
    platform::report::PreparedReport m_paginas;
};

} // namespace tavil::fiscal
