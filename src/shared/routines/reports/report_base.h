#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/datetime.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The widget-free side of the report forms: the report every report form starts from (an A4 page whose
// header shows the company and whose footer shows when it was generated), its configuration step, the
// period of the period reports, the output kinds and the files they write.
namespace tavil::shared {

// The company dataset the header reads, and the query that fills it.
inline constexpr const char *NomeDataSetEmitente = "frxDBDSEmitente";
QString SqlEmitente();

// The outputs a report form offers, by the index of its choice box.
enum TTipoVisualizacao : int {
    tvNormal = 0, // the preview window (print, PDF and the other exports from there)
    tvHTML = 1,   // an HTML file opened with the desktop's opener
    tvExcel = 2,  // an XLSX file
    tvCalc = 3    // an ODS file
};
// "Visualização Normal", "Visualização em HTML", "Visualização em Excel", "Visualização em Calc".
QStringList TextosTipoVisualizacao();

// The shared parameter VISUALIZACAO_PADRAO_REL as an index (empty or not a number: 0). Any other number
// is returned as it stands: a choice box then selects nothing.
int VisualizacaoPadraoRelatorio(platform::db::Connection &conexao);

// The file an output writes in the local folder (PastaLocal; the system's temporary folder when it is not
// set): "tavil_exportado.htm", "tavil_exportado.xlsx" or "tavil_exportado.ods"; empty for the preview.
QString ArquivoExportacaoRelatorio(int tipo);

// Prepares the report as one endless page and writes the file of the output (tvHTML, tvExcel, tvCalc):
// ArquivoExportacaoRelatorio(tipo), replaced when it exists. Returns its path; empty when the kind writes
// no file or the preparation or the writing was cancelled. Errors of the engine (ReportError) rise.
QString ExportaRelatorioArquivo(platform::report::Report &relatorio, int tipo,
                                const platform::report::ProgressCallback &progresso = {});

// Builds the base design into an empty report: page Page1 (A4, margins 10/10/10/15 mm) with the page
// header PHCabecalho (PLogo bound to frxDBDSEmitente.LOGO, MMCabRazaoSocial, MMCabCNPJ, MMCabEndereco,
// MMCabCEP, MMCabFone, MMCabNumPagina, MMTituloRel "Título do Relatório") and the page footer PFRodape
// (MMRodInfo), and declares the mask variables.
void CriaRelatorioPadrao(platform::report::Report &relatorio);
// Adds what the period base adds: MMSubtituloRel in the page header and the variables DataInicial and
// DataFinal.
void AdicionaPeriodoRelatorio(platform::report::Report &relatorio);

// The company line: the name and the trade name when there is one.
using TextoRazaoSocial = std::function<QString(const QString &nome, const QString &nomeFantasia)>;
// "NOME - NOME_FANTA", or NOME alone when the trade name is empty.
QString RazaoSocialPadrao(const QString &nome, const QString &nomeFantasia);

struct TOpcoesRelatorio
{
    QString mascaraQuant;   // display mask of quantities (sFormatoQtde)
    QString mascaraPreco;   // display mask of prices (sFormatoPreco)
    QString siteFabricante; // the maker's web site, after "através do sistema TAVIL - "
    TextoRazaoSocial razaoSocial = RazaoSocialPadrao;
};

// The options of the running program: its masks and the installation's SITE_FABRICANTE.
TOpcoesRelatorio OpcoesRelatorioPrograma();

// The configuration step of the base (ConfiguraRelatorio): the logo shows only when LOGO is not empty
// (the texts beside it then start after it); on a portrait Page1 (or without one) the header and footer
// objects take their places and texts; then the mask variables MascaraQuant, MascaraPreco, MascaraValor
// ("###,###,##0.00") and MascaraMonetarioPadrao (",0.00"), each as a quoted text. A report that lacks one
// of the header objects raises ReportError. The header band's beforePrint is the base's: it shows or hides
// the logo and fills the company line (variable LinhaRazaoSocialEmitente) from `opcoes.razaoSocial`.
void ConfiguraRelatorioPadrao(platform::report::Report &relatorio, const TOpcoesRelatorio &opcoes);
// The configuration step of the period base: MMSubtituloRel placed (portrait) with "Período analisado, de
// [DataInicial #ddd/mm/yyyy] até [DataFinal #ddd/mm/yyyy]", and the two variables set.
void ConfiguraPeriodoRelatorio(platform::report::Report &relatorio, const QDate &inicial, const QDate &final);

// The final date proposed for a new initial date: the month's last day when the initial date is the first
// of its month, otherwise one month later (the month's last day when that day does not exist).
QDate DataFinalPeriodo(const QDate &inicial);
// A period is valid when the final day is not before the initial day (times of day do not count).
bool PeriodoValido(platform::TDateTime inicial, platform::TDateTime final);
// "Período inválido.\rA data final deve ser maior ou igual a inicial."
QString MensagemPeriodoInvalido();

// Sets the date format of the named texts of the report: "mm/dd/yyyy" for spreadsheets (American order),
// otherwise "dd/mm/yyyy". Names that designate no text are skipped.
void DefineFormatoDataRelatorio(platform::report::Report &relatorio, const QStringList &nomes, bool planilha);

} // namespace tavil::shared
