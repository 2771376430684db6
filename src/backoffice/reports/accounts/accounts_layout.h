#pragma once

#include <vector>

#include <QString>

#include "platform/report/report_definition.h"

// The bands the chart-of-accounts reports and listings are made of: a table whose column header repeats
// on every page on the grey band, its footer lines, a group per key and the report's title.
namespace tavil::backoffice {

// The value mask of these reports ("#,##0.00").
QString MascaraValorContabil();

struct TColunaContabil
{
    const char *titulo; // UTF-8
    const char *campo;  // field of the table's dataset
    double largura;
    QString formato = {}; // display mask; a number mask ("#...") or a mask variable right-aligns the column
};

// "HD<nome>" (column titles on the grey band, printed again on each page), "MD<nome>" (one line per row of
// `dataSet`, bands and texts named after `nome`) and the footer "FT<nome>" that it returns.
platform::report::Band &TabelaContabil(platform::report::Report &relatorio, const QString &dataSet,
                                       const QString &nome, const std::vector<TColunaContabil> &colunas);

struct TValorContabil
{
    const char *modelo; // a template ("[Variable]")
    double esquerda, largura;
    bool valor = true;    // with the value mask, right-aligned
    QString formato = {}; // the value's mask when not the value mask of these reports (may name a variable)
};
// A bold label and its values on line `linha` (0 first) of a footer band, which grows to hold it.
void LinhaTotaisContabil(platform::report::Band &rodape, const QString &nome, const QString &rotulo,
                         int linha, const std::vector<TValorContabil> &valores);

// A group per value of `dataSet.campo`: "GH<nome>" with the heading lines `cabecalho` (templates, one per
// line) and the column titles, "MD<nome>" one line per row, and the footer "GF<nome>" that it returns.
platform::report::Band &GrupoContabil(platform::report::Report &relatorio, const QString &dataSet,
                                      const QString &nome, const QString &campo, const QStringList &cabecalho,
                                      const std::vector<TColunaContabil> &colunas);

// A bold title line above the column titles of the table `nome` (TabelaContabil).
void TituloTabelaContabil(platform::report::Report &relatorio, const QString &nome, const QString &titulo);

// The browse's filter text (variable `Filtro`) centred under the page header's title, growing with it.
void LinhaFiltroContabil(platform::report::Report &relatorio);

// The page header's title.
void DefineTituloContabil(platform::report::Report &relatorio, const QString &titulo);

} // namespace tavil::backoffice
