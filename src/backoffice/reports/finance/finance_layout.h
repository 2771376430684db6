#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "platform/report/report_definition.h"

// The bands the receivables, customer and cash reports are made of: sections that print their heading and
// totals even without rows.
namespace tavil::backoffice {

inline const QString kMascaraValorFinanceiro = QStringLiteral("#n###,###,##0.00");

struct TColunaFinanceira
{
    const char *titulo; // UTF-8
    QString modelo;     // the line's template
    double largura;
    bool direita = false;
};

// A data band printed once (no dataset), for headings and totals.
platform::report::Band &BandaUnica(platform::report::ReportPage &pagina, const QString &nome, double altura);

// "MD<nome>Cab" (the title and the column titles), "MD<nome>" (one line per row of `dataSet`) and, with
// `totais` (column index, template), "MD<nome>Tot" with "Totais:" and each total under its column; returns
// the totals band (null without totals) so that the caller may add lines to it.
platform::report::Band *SecaoFinanceira(platform::report::ReportPage &pagina, const QString &nome,
                                        const QString &dataSet, const QString &titulo,
                                        const std::vector<TColunaFinanceira> &colunas,
                                        const std::vector<std::pair<int, QString>> &totais = {});

// Shows or hides the three bands of a section.
void ExibeSecaoFinanceira(platform::report::Report &relatorio, const QString &nome, bool exibir);

// "[ds.FIELD]" or "[ds.FIELD mask]".
QString CampoRelatorio(const char *dataSet, const char *campo, const QString &mascara = {});

} // namespace tavil::backoffice
