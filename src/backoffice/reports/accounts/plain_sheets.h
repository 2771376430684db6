#pragma once

#include <memory>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The record sheets without options, without widgets.
namespace tavil::backoffice {

// "Ficha do Movimento": the daily movement `id` with its account (CTA_REFERE the account's code,
// DESCRICAO its description); no row for a key matching no movement.
std::shared_ptr<platform::report::TableReportData> CarregaFichaMovDiario(platform::db::Connection &conexao,
                                                                         int id);
void MontaRelFichaMovDiario(platform::report::Report &relatorio);
void ConfiguraRelFichaMovDiario(platform::report::Report &relatorio,
                                const std::shared_ptr<platform::report::TableReportData> &movimento);

// "Ficha da Conta à Pagar": the payable `id` with its supplier, every payment (one row of zeros without
// any) and the chart account of its movements.
struct TDadosFichaContaPagar
{
    std::shared_ptr<platform::report::TableReportData> conta, baixas, plano;
};
TDadosFichaContaPagar CarregaFichaContaPagar(platform::db::Connection &conexao, int id);
void MontaRelFichaContaPagar(platform::report::Report &relatorio);
void ConfiguraRelFichaContaPagar(platform::report::Report &relatorio, const TDadosFichaContaPagar &dados);

// "Ficha da Conta Bancária": the bank account `id` with its bank's code and name.
std::shared_ptr<platform::report::TableReportData> CarregaFichaBancoConta(platform::db::Connection &conexao,
                                                                          int id);
void MontaRelFichaBancoConta(platform::report::Report &relatorio);
void ConfiguraRelFichaBancoConta(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &conta);

// "Ficha do Funcionário": the employee `id` with the city, sector and position names.
std::shared_ptr<platform::report::TableReportData> CarregaFichaFuncionario(platform::db::Connection &conexao,
                                                                           int id);
void MontaRelFichaFuncionario(platform::report::Report &relatorio);
void ConfiguraRelFichaFuncionario(platform::report::Report &relatorio,
                                  const std::shared_ptr<platform::report::TableReportData> &funcionario);

// "Ficha de Desconto do Funcionário": the discount entry `id` (ID_FUNDESC) with its employee's name and the
// kind's description (the entry's own text when it has no kind).
std::shared_ptr<platform::report::TableReportData> CarregaFichaDescontoFunc(platform::db::Connection &conexao,
                                                                            int id);
void MontaRelFichaDescontoFunc(platform::report::Report &relatorio);
void ConfiguraRelFichaDescontoFunc(platform::report::Report &relatorio,
                                   const std::shared_ptr<platform::report::TableReportData> &desconto);

} // namespace tavil::backoffice
