#pragma once

#include <memory>

#include <QDate>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Notas Fiscais Canceladas" and "Relatório de Correlação" without widgets.
namespace tavil::backoffice {

inline const QString kTodasSeries = QStringLiteral("Todas");

// The active series as "series/model" (trimmed; model "NS" left out), in the table's order, then "Todas".
QStringList SeriesNotasCanceladas(platform::db::Connection &conexao);

// A choice of the series list: the series before the first "/", the model (at most 4 characters) after it;
// "Todas" gives both empty.
struct TSerieModelo
{
    QString serie, modelo;
    bool Todas() const { return serie.isEmpty() && modelo.isEmpty(); }
};
TSerieModelo LeSerieModelo(const QString &escolha);

// The cancelled sale invoices (STATUS "C") issued in the period, of one series/model or of all; managerial
// documents (model "GR") never. frxDBDSNotas: DT_EMISSAO, NF_MODELO, NF_NUMERO, CLIENTE, NF_SERIE.
std::shared_ptr<platform::report::TableReportData> CarregaNotasCanceladas(platform::db::Connection &conexao,
                                                                          const QDate &inicial,
                                                                          const QDate &final,
                                                                          const TSerieModelo &serie);
void MontaRelNotasCanceladas(platform::report::Report &relatorio);
// `serie`: the chosen text, printed in the line "Série/Modelo:".
void ConfiguraRelNotasCanceladas(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &notas,
                                 const QString &serie);

// The NSU correlations in NSU order (frxDBDSCorrelacao: NSU, MOTIVO, VALORNEG, NRDOC, DATAGERA, HORAGERA,
// VALORTOT).
std::shared_ptr<platform::report::TableReportData> CarregaCorrelacaoNSU(platform::db::Connection &conexao);
void MontaRelCorrelacaoNSU(platform::report::Report &relatorio);
void ConfiguraRelCorrelacaoNSU(platform::report::Report &relatorio,
                               const std::shared_ptr<platform::report::TableReportData> &correlacoes);

} // namespace tavil::backoffice
