#pragma once

#include <QList>
#include <QPair>

#include "backoffice/dashboard/dashboard_results.h"

namespace tavil::platform::db {
class Connection;
}

// The dashboard's loaders: each reads its figures on the connection it is given and writes only its own
// members of the results. Database errors rise to the caller (the page methods swallow them).
namespace tavil::backoffice {

// Page 1 (main)
void CarregaVendasDIasMes(platform::db::Connection &conn, const TPeriodoDashboard &p,
                          TResultadosDashboard &r);
void CarregaValoresSaldoContas(platform::db::Connection &conn, const TPeriodoDashboard &p,
                               TResultadosDashboard &r);
void CarregaResumosConta(platform::db::Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r);
void CarregaEstoqueMinimo(platform::db::Connection &conn, const TPeriodoDashboard &p,
                          TResultadosDashboard &r);
void CarregaDespesasXReceitas(platform::db::Connection &conn, const TPeriodoDashboard &p,
                              TResultadosDashboard &r);
// Page 2 (financial)
void CarregaInadimplencia(platform::db::Connection &conn, const TPeriodoDashboard &p,
                          TResultadosDashboard &r);
void CarregaInadimplenciaFaixa(platform::db::Connection &conn, const TPeriodoDashboard &p,
                               TResultadosDashboard &r);
void CarregaFluxoCaixa(platform::db::Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r);
// Page 3 (sales)
void CarregaDadosVendasPorVendedor(platform::db::Connection &conn, const TPeriodoDashboard &p,
                                   TResultadosDashboard &r);
void CarregaDadosVendaPeriodo(platform::db::Connection &conn, const TPeriodoDashboard &p,
                              TResultadosDashboard &r);
void CarregaDadosLucroGrupo(platform::db::Connection &conn, const TPeriodoDashboard &p,
                            TResultadosDashboard &r);
void CarregaDadosPorDFe(platform::db::Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r);

// The four sums of the account summaries over a period, by day: received and paid write-offs (by
// write-off date), open receivables and payables (by due date). `mes` adds every day, `dia` the day
// `hoje`.
enum class TResumoConta { Recebidas, Pagas, Receber, Pagar };
void SomaResumoConta(platform::db::Connection &conn, TResumoConta resumo, const QDate &inicio,
                     const QDate &fim, const QDate &hoje, platform::Currency *dia, platform::Currency *mes);

// Net sales per day of the period (SP_VENDAS_PERIODO), in ascending date order.
QList<QPair<QDate, double>> VendasPorDia(platform::db::Connection &conn, const QDate &inicio,
                                         const QDate &fim);

// Age band of a customer born on `nascimento` at `hoje` ("18a24" ... "85a99", "nda" otherwise or unknown).
QString FaixaEtaria(const QDate &nascimento, const QDate &hoje);

// HTML-escaped text (&, <, >, ", ').
QString EscapaHTML(const QString &texto);

} // namespace tavil::backoffice
