#pragma once

#include <memory>

#include <QDate>

#include "backoffice/reports/commercial/commission_statements.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The salesperson ranking ("Ranking de Vendedores") without widgets: each salesperson's customers' accounts
// of the period and the commission on them, the salespeople at 0 or less left out, the rest in descending
// value with their positions ("1º", "2º", ...).
namespace tavil::backoffice {

// ID_FUNC, NOME, VALOR, COMISSAO, POSICAO; "Todas as contas" by issue date, otherwise the receivables
// received in the period or due in it and still open.
std::shared_ptr<platform::report::TableReportData> CarregaRankingVendedores(platform::db::Connection &conexao,
                                                                            ContasComissao contas,
                                                                            const QDate &inicial,
                                                                            const QDate &final);

void MontaRelRankingVendedores(platform::report::Report &relatorio);
void ConfiguraRelRankingVendedores(platform::report::Report &relatorio, ContasComissao contas,
                                   const std::shared_ptr<platform::report::TableReportData> &ranking);

} // namespace tavil::backoffice
