#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Resumo das Vendas por PIS/Cofins": quantity, net sale and the PIS and COFINS values per product under
// each PIS/COFINS situation (CST) for the ticked natures; the single-phase variant lists only CST 04 (and,
// asked for, CST 06 of revenue nature 918) day by day. Managerial documents are never counted.
namespace tavil::backoffice {

struct TOpcoesResumoPisCofins
{
    QDate inicial, final;
    QList<TNaturezaVenda> naturezas; // the ticked natures
    bool monofasicos = false;        // "Operação Tributável Monofásica"
    bool cst06 = false;              // "Considerar CST 06 - natureza receita 918"
    bool porAutorizacao = false;     // "Filtrar por data de autorização"
};

QString SqlResumoPisCofins(const TOpcoesResumoPisCofins &o);
std::shared_ptr<platform::report::TableReportData> CarregaResumoPisCofins(platform::db::Connection &conexao,
                                                                          const TOpcoesResumoPisCofins &o);

void MontaRelResumoPisCofins(platform::report::Report &relatorio);
void ConfiguraRelResumoPisCofins(platform::report::Report &relatorio, const TOpcoesResumoPisCofins &o,
                                 const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
