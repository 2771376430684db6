#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The day's cash ("Caixa do Dia") and the balance sheet of the accounts ("Balancete - Saldo das Contas")
// without widgets. A balance is an amount with its side ("D" debit, "C" credit).
namespace tavil::backoffice {

// The cash account's movements of `dia` in the account's order: DT_MOVTO, HR_MOVTO, HISTORICO, SALDOD,
// SALDOC (the movement as debit or credit), SALDO and TIPOSD (the running balance after it).
std::shared_ptr<platform::report::TableReportData> CarregaCaixaDia(platform::db::Connection &conexao,
                                                                   int conta, const QDate &dia);
void MontaRelCaixaDia(platform::report::Report &relatorio);
void ConfiguraRelCaixaDia(platform::report::Report &relatorio,
                          const std::shared_ptr<platform::report::TableReportData> &movimentos);

// Each active analytical account (a code of 13 characters or more) in code order: COD_CONTA, DESCRICAO,
// SALDO, TIPOSD (0 and empty without movements).
std::shared_ptr<platform::report::TableReportData> CarregaBalanceteSaldo(platform::db::Connection &conexao);
void MontaRelBalanceteSaldo(platform::report::Report &relatorio);
void ConfiguraRelBalanceteSaldo(platform::report::Report &relatorio,
                                const std::shared_ptr<platform::report::TableReportData> &contas);

} // namespace tavil::backoffice
