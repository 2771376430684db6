#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

// The synthetic sales summary ("Resumo Sintético das Vendas") without widgets: one line per month (or per
// day) with the net sales, discounts and surcharges of the ticked natures, optionally one model and series,
// by issue or authorisation date, with the returned items subtracted on request.
namespace tavil::backoffice {

struct TOpcoesResumoSintetico
{
    QDate inicial, final;
    QList<TNaturezaVenda> naturezas;
    bool totalizaDia = false;       // "Totalizar por dia"
    bool ignorarDevolvidos = false; // "Ignorar itens devolvidos"
    bool porAutorizacao = false;    // "Filtrar por data de autorização"
    bool gerenciais = false;
    QString serie = QStringLiteral("-");
    QString modelo = QStringLiteral("-");
};

// The month's Portuguese name ("Março"); empty outside 1..12.
QString MesExtenso(int mes);
// The period text of a line: "dd/mm/yyyy" of a "yyyy-mm-dd", or "<month> de <year>" of a "yyyy-mm".
QString PeriodoLinhaSintetico(const QString &data);

// The lines (DATA, PERIODO, TOT_VENDA_LIQ, TOT_DESCO, TOT_ACRES), in the order of DATA.
std::shared_ptr<platform::report::TableReportData> CarregaResumoSintetico(platform::db::Connection &conexao,
                                                                          const TOpcoesResumoSintetico &o);
void MontaResumoSintetico(platform::report::Report &relatorio);
void ConfiguraResumoSintetico(platform::report::Report &relatorio, const TOpcoesResumoSintetico &o,
                              const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
