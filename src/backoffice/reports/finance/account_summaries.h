#pragma once

#include <memory>
#include <utility>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The one-page summaries of the money to receive ("Resumo de Contas à Receber") and to pay ("Resumo de
// Contas à Pagar") in a period, without widgets. Every record counts once, whatever the number of its
// receipts (payments); a receipt (payment) of a cancelled sale (purchase) invoice never counts.
namespace tavil::backoffice {

// The period of a period code: "D" today, "M" the month of `hoje`, anything else the 30 days up to today.
std::pair<QDate, QDate> PeriodoResumoContas(const QString &sPeriodo, const QDate &hoje);

// The grace days of collection (general parameter DIAS_CARENCIA; empty or no number reads 0).
int DiasCarenciaCobranca(platform::db::Connection &conexao);

// "(*) Considera a data atual (dd/mm/yyyy) - N dia(s) de carência".
QString TextoCarenciaResumo(const QDate &hoje, int dias);

struct TResumoReceber
{
    platform::Currency aReceber, carencia, nominal, recebidas, atrasadas;
};

struct TResumoPagar
{
    platform::Currency aPagar, nominal, pagas, atrasadas;
};

// All bearers: to receive (no receipt, due in the period), in grace (no receipt, due in the `dias` days
// before `hoje`), received (face value and amount, last receipt in the period) and overdue (no receipt, due
// in the period and before `hoje` less the grace days).
TResumoReceber CalculaResumoReceber(platform::db::Connection &conexao, const QDate &inicial,
                                    const QDate &final, const QDate &hoje, int dias);
// Per bearer: RECEBER, CARENCIA, RECEBIDAS, ATRASADAS, ID_PORTADOR, DESCRICAO, one row per bearer with rows.
std::shared_ptr<platform::report::TableReportData>
CarregaResumoReceberPortador(platform::db::Connection &conexao, const QDate &inicial, const QDate &final,
                             const QDate &hoje, int dias);
// Payables: to pay, paid (face value and amount) and overdue (due before `hoje`); no grace days.
TResumoPagar CalculaResumoPagar(platform::db::Connection &conexao, const QDate &inicial, const QDate &final,
                                const QDate &hoje);

void MontaRelResumoReceber(platform::report::Report &relatorio);
void ConfiguraRelResumoReceber(platform::report::Report &relatorio, bool agrupa, const TResumoReceber &resumo,
                               const std::shared_ptr<platform::report::TableReportData> &portadores,
                               const QString &textoCarencia);
void MontaRelResumoPagar(platform::report::Report &relatorio);
void ConfiguraRelResumoPagar(platform::report::Report &relatorio, const TResumoPagar &resumo);

} // namespace tavil::backoffice
