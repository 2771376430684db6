#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_definition.h"

// The bands the sales reports are made of: titled tables over one dataset (title and column titles, one
// line per row, a footer for totals and notes), footer lines, the filter line under the title and the
// managerial-documents note.
namespace tavil::backoffice {

// A one-line text of the report's small print (8 points, bold when asked, no wrap) at (x, y), `w` wide.
platform::report::TextObject &TextoLinhaRelatorio(platform::report::Band &banda, const QString &nome,
                                                  double x, double y, double w, const QString &texto,
                                                  bool negrito = false);

// The titles of `colunas` side by side on line `y` of `cabecalho` ("MMCol<nome><i>", underlined) and their
// values on `dados` ("MM<nome><campo>", from `dataSet`), numbers right-aligned.
void AdicionaColunasRelatorio(platform::report::Band &cabecalho, double y, platform::report::Band &dados,
                              const QString &nome, const QString &dataSet,
                              const std::vector<ColunaSecao> &colunas);

struct TabelaRelatorio
{
    QString dataSet; // the dataset the rows come from
    QString
        nome; // band suffix: "HD<nome>", "MD<nome>", "FT<nome>"; texts "MMCol<nome><i>", "MM<nome><campo>"
    QString titulo; // "MMTit<nome>" above the column titles; empty: none
    std::vector<ColunaSecao> colunas;
};

// Adds the table to the first page and returns its footer band (empty until lines are added to it).
platform::report::Band &AdicionaTabelaRelatorio(platform::report::Report &relatorio,
                                                const TabelaRelatorio &t);
// Shows or hides the table's bands.
void ExibeTabelaRelatorio(platform::report::Report &relatorio, const QString &nome, bool exibir);

// A group per value of `condicao` over the dataset: the heading `cabecalho` (a template) with the column
// titles, one line per row, and a footer "Totais:" with the sums of the fields `somas`, each in its column's
// mask. Bands "GH<nome>", "MD<nome>", "GF<nome>".
struct GrupoRelatorio
{
    QString dataSet, nome, condicao, cabecalho;
    std::vector<ColunaSecao> colunas;
    QStringList somas;
};
void AdicionaGrupoRelatorio(platform::report::Report &relatorio, const GrupoRelatorio &g);

// The summary band `nome` with one bold line per (label, variable) pair, the variable's value on the right
// in the mask `formato` (a mask or the name of the report's mask variable; the variables start at 0).
void AdicionaTotaisResumo(platform::report::Report &relatorio, const QString &nome,
                          const std::vector<std::pair<QString, QString>> &linhas,
                          const QString &formato = QStringLiteral("#,##0.00"));

struct ValorRodape
{
    QString modelo; // a template ([Variable], [Total])
    double esquerda = 0;
    double largura = 100;
    QString formato = QStringLiteral("#,##0.00"); // a mask or the name of the report's mask variable
};
// A bold label and its values on line `linha` (0 first) of a footer band, which grows to hold it.
void AdicionaLinhaRodape(platform::report::Band &rodape, const QString &nome, const QString &rotulo,
                         int linha, const std::vector<ValorRodape> &valores);
// A small note line at the bottom of a footer band.
void AdicionaNotaRodape(platform::report::Band &rodape, const QString &nome, const QString &texto);
// The title band "RTFiltro" with the variable Filtro (shown only when it holds a text).
void AdicionaLinhaFiltro(platform::report::Report &relatorio);
// The summary "SBGerencial" with the two lines about managerial documents (hidden until asked for).
void AdicionaNotaGerencial(platform::report::Report &relatorio);

} // namespace tavil::backoffice

namespace tavil::backoffice {

// The table "Operações Listadas" (dataset frxDBDSOperacoesImprime, band suffix "Operacoes") with the ticked
// natures, and its filling with them sorted by description.
void AdicionaOperacoesListadas(platform::report::Report &relatorio);
void PublicaOperacoesListadas(platform::report::Report &relatorio, QList<TNaturezaVenda> naturezas);

} // namespace tavil::backoffice
