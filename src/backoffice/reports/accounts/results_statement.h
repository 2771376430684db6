#pragma once

#include <array>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/accounts/results_options.h"
#include "platform/core/currency.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Resultados" without widgets: the twelve months of one year side by side.
namespace tavil::backoffice {

// "Jan" .. "Dez"; empty outside 1..12.
QString MesAbreviado(int mes);

// One value of a month for a row's key (a query row: key, month number, value).
struct TValorMes
{
    QString chave;
    int mes = 0;
    platform::Currency valor;
};

struct TLinhaResultado
{
    QString descricao, tipo, descPai;
    std::array<platform::Currency, 12> saldo{};
    platform::Currency anual;
    bool vazia() const;
};

// One row per key in the order the keys first come, each month's values in its column (a month outside
// 1..12 changes nothing) and the annual total.
std::vector<TLinhaResultado> SaldoMeses(const std::vector<TValorMes> &valores);

struct TVendasResultados
{
    std::vector<TLinhaResultado> vendas; // per product group ("Sem Grupo" without one) or "Total Vendas"
    TLinhaResultado lucro, custo;
};
// The sales of the period of the ticked natures (none ticked: no sales), per month.
TVendasResultados CarregaVendasResultados(platform::db::Connection &conexao, const QDate &inicial,
                                          const QDate &final, const QList<int> &naturezas, bool porGrupo);

// One row per listed account (ContasResultados) with an amount in some month of the period, from the daily
// movement: assets and expenses debits − credits, liabilities and revenues credits − debits (an expense
// netting to a credit keeps its sign). With "Considerar pagto/receb" (`pagamento`) only expense and revenue
// accounts, by the payments and receipts of each month of the bookings that opened their payables and
// receivables (SP_REL_RES_CTA_RECEITA for revenues), and with `movDiario` also the daily-book bookings
// tied to none, on their own date.
std::vector<TLinhaResultado> CarregaPlanoContasResultados(platform::db::Connection &conexao,
                                                          const TOpcoesResultados &opcoes);

// The statement's lines: the chart section (sales first as "Receita" / "VENDAS" when grouped with the
// revenues) with the totals of each kind and parent and their "%", cost, gross profit and the operating
// result; then the sales section. Summarised: the chart section is one line per ticked group of the chart's
// accounts ("Ativo", "Passivo", "Receita", "Despesa", absolute amounts), cost, profit and the result of the
// accounts' revenues − expenses − cost.
struct TLinhaImpressaResultado
{
    QString descricao;
    std::array<platform::Currency, 12> saldo{};
    platform::Currency anual;
    QString percentual; // "12,50"; empty where none prints
    int nivel = 2;      // 0 section title, 1 kind or parent total, 2 row
    bool semTotal = false;            // "-" under "Total"
    std::array<bool, 12> tracos{};    // months printed as "-"
};
std::vector<TLinhaImpressaResultado> LinhasResultados(const TOpcoesResultados &opcoes,
                                                      const TVendasResultados &vendas,
                                                      const std::vector<TLinhaResultado> &contas);
// "%" of a part of a total, two decimals; 0,00 when the total is 0.
QString PercentualResultado(const platform::Currency &parte, const platform::Currency &total);

void MontaRelResultados(platform::report::Report &relatorio);
// The month titles of the year ("Jan-2024" ..), the lines and the boolean variables of the options.
void ConfiguraRelResultados(platform::report::Report &relatorio, const TOpcoesResultados &opcoes,
                            const std::vector<TLinhaImpressaResultado> &linhas);

} // namespace tavil::backoffice
