#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Query;
}

// Building blocks of the registration reports: a titled block of label/value lines and a titled table
// section (title, column titles, one line per row, a totals line, and the "no movement" line shown
// instead when the section has no row).
namespace tavil::backoffice {

inline constexpr double LarguraRelatorio = 718.11; // 190 mm
inline constexpr double AlturaLinhaRelatorio = 16;

// The message of an empty period section.
QString TextoSemMovimentacao();

struct ColunaSecao
{
    QString titulo;
    QString campo; // field of the section's dataset
    double largura = 80;
    bool direita = false; // numbers: right-aligned
    QString formato;      // display mask (e.g. "#,##0.00"); empty: as text
    bool somar = false;   // summed in the totals line
};

struct SecaoTabela
{
    QString nome;   // band prefix and dataset name
    QString titulo; // the section's title
    std::vector<ColunaSecao> colunas;
    QString textoTotal = QStringLiteral("Totais:");
};

// Adds a table section to the first page: GH<nome>-less plain bands named "HD<nome>" (title and column
// titles), "MD<nome>" (rows of dataset <nome>), "FT<nome>" (totals, when a column is summed) and
// "SM<nome>" (title and TextoSemMovimentacao(), hidden). Returns the data band.
platform::report::Band &AdicionaSecaoTabela(platform::report::Report &relatorio, const SecaoTabela &secao);
// The same on another page of the report.
platform::report::Band &AdicionaSecaoTabela(platform::report::Report &relatorio, platform::report::ReportPage &pagina,
                                            const SecaoTabela &secao);
// Shows or hides every band of a section; `semLinhas` shows the empty band instead of the table.
void ExibeSecao(platform::report::Report &relatorio, const QString &nome, bool exibir, bool semLinhas);
// The rows of section `nome` whose field NF_MODELO is "GR" (managerial documents) print grey.
void CinzaDocumentosGerenciais(platform::report::Report &relatorio, const QString &nome);

// A block of "label value" lines: title band "BL<nome>" and one child line per pair.
struct LinhaBloco
{
    QString rotulo;
    QString valor; // a template ([FIELD] or [Variable]) or plain text
};
platform::report::Band &AdicionaBloco(platform::report::Report &relatorio, const QString &nome,
                                      const QString &titulo, const std::vector<LinhaBloco> &linhas,
                                      const QString &dataSet = QString());

// A titled band of label/value pairs laid out in `colunas` columns: "MMTit<nome>" the title (none when it is
// empty), "MMRot<nome><i>" and "MMVal<nome><i>" the pair `i`; a pair whose label is empty takes the whole line
// and grows with its text. A master band without dataset prints once.
struct ParGrade
{
    QString rotulo, valor; // valor: a template ([DataSet.FIELD], [Variable]) or plain text
};
platform::report::Band &AdicionaGrade(platform::report::ReportPage &pagina, platform::report::BandKind tipo,
                                      const QString &nome, const QString &dataSet, const QString &titulo,
                                      const std::vector<ParGrade> &pares, int colunas = 3);

// Runs a query and keeps its rows as a report dataset (every field; NUMERIC as double, so totals add).
std::shared_ptr<platform::report::TableReportData> LeDadosConsulta(platform::db::Query &consulta);

} // namespace tavil::backoffice
