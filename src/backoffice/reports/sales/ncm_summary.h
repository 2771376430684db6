#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Resumo de vendas por NCM": quantity, cost, net sale and profit per product with its NCM code, then per
// NCM code; products without an NCM are left out.
namespace tavil::backoffice {

struct TOpcoesResumoNCM
{
    QDate inicial, final;
    bool porAutorizacao = false; // "Filtrar por data de autorização"
    bool gerenciais = false;     // the managerial box: "GR" documents counted
};

struct TDadosResumoNCM
{
    std::shared_ptr<platform::report::TableReportData> itens, ncms;
};

QString SqlResumoNCM(const TOpcoesResumoNCM &o, bool porNcm);
TDadosResumoNCM CarregaResumoNCM(platform::db::Connection &conexao, const TOpcoesResumoNCM &o);

void MontaRelResumoNCM(platform::report::Report &relatorio);
void ConfiguraRelResumoNCM(platform::report::Report &relatorio, const TDadosResumoNCM &dados);

} // namespace tavil::backoffice
