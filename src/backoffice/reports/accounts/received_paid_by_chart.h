#pragma once

#include <memory>
#include <vector>

#include <QDate>

#include "backoffice/reports/accounts/accounts_by_chart.h"
#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Contas Recebidas / Pagas por Plano de Contas" without widgets: what was received and paid
// in a period per ticked chart account, the balance, and the difference movements of the receipts.
namespace tavil::backoffice {

// A receivable received (payable paid) in the period, on its account.
struct TBaixaPlano
{
    int id = 0;
    platform::Currency valor;
    TContaPlano plano;
};

// A difference movement of a settlement (TB_CTAREC_BAIXA.ID_MOVDIARIO_DIF) and its account.
struct TMovimentoDiferenca
{
    int idMovto = 0, idBaixa = 0;
    TContaPlano plano;
    platform::Currency valor;
};

// Each movement counts once however many settlements share it; movements of accounts with the same
// description add into the first one's row.
std::vector<TMovimentoDiferenca> AgrupaDiferencas(const std::vector<TMovimentoDiferenca> &movimentos);

// Receivables settled in the period (settlement kinds "C" and "B" left out) on a ticked account.
std::vector<TBaixaPlano> CarregaRecebidasPorPlano(platform::db::Connection &conexao, const QDate &inicial,
                                                  const QDate &final,
                                                  const std::vector<TContaPlano> &marcadas);
// Payables paid in the period (payment kinds "C" and "B" and payables of type "F" left out).
std::vector<TBaixaPlano> CarregaPagasPorPlano(platform::db::Connection &conexao, const QDate &inicial,
                                              const QDate &final, const std::vector<TContaPlano> &marcadas);
// The difference movements of the receipts of the period, grouped (not limited to the ticked accounts).
std::vector<TMovimentoDiferenca> CarregaDiferencas(platform::db::Connection &conexao, const QDate &inicial,
                                                   const QDate &final);

// Totals per account of `baixas`, in the order of their first row.
std::vector<TBaixaPlano> TotaisPorConta(const std::vector<TBaixaPlano> &baixas);

void MontaRelPlanoContasPagarReceber(platform::report::Report &relatorio);
// cRecebidas, cPagas, the balance and "Saldo Recebido" as variables; the sections' datasets.
void ConfiguraRelPlanoContasPagarReceber(platform::report::Report &relatorio,
                                         const std::vector<TBaixaPlano> &recebidas,
                                         const std::vector<TBaixaPlano> &pagas,
                                         const std::vector<TMovimentoDiferenca> &diferencas);

} // namespace tavil::backoffice
