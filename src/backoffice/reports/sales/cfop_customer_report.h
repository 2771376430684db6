#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Vendas por CFOP e totalizador de clientes": the items of the period's sales of the ticked natures (CFOP,
// product, quantity, unit value, the invoice's total on each line), then the total sold per customer.
// Sales with a "Condicional" payment, cancelled and voided sales are left out.
namespace tavil::backoffice {

struct TOpcoesVendasCFOPCliente
{
    QDate inicial, final;
    QList<int> naturezas;
};

struct TDadosVendasCFOPCliente
{
    std::shared_ptr<platform::report::TableReportData> itens, clientes;
};

QString SqlVendasCFOPCliente(const TOpcoesVendasCFOPCliente &o, bool porCliente);
TDadosVendasCFOPCliente CarregaVendasCFOPCliente(platform::db::Connection &conexao,
                                                 const TOpcoesVendasCFOPCliente &o);

void MontaRelVendasCFOPCliente(platform::report::Report &relatorio);
void ConfiguraRelVendasCFOPCliente(platform::report::Report &relatorio, const TDadosVendasCFOPCliente &dados);

} // namespace tavil::backoffice
