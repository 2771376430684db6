#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The orders and quotations report ("Relatório de Pedidos" / "Relatório de Orçamentos") without widgets: the
// orders of module 4 or the quotations of module 17 in a period, as a list, each with its items and the
// items' totals, or the items summed per product with their average price.
namespace tavil::backoffice {

enum class DataPedidos { Emissao, Validade, Entrega }; // the date the period filters

struct TOpcoesPedidos
{
    QString modulo = QStringLiteral("4"); // FModulo
    QDate inicial, final;
    QDate hoje; // the server's date ("Pendentes" leaves out the expired ones)
    DataPedidos data = DataPedidos::Emissao;
    bool pendentes = true; // "Pendentes": statuses 2 and 9 and expired ones out; "Todos": status 2 out
    bool itens = false, peso = false, agrupar = false, entrega = false;
};

struct TDadosPedidos
{
    std::shared_ptr<platform::report::TableReportData> pedidos;  // frxDBDSPedidos
    std::shared_ptr<platform::report::TableReportData> totItens; // frxDBDSTotItens (with the items)
};

// Every value (module, dates) is bound.
TDadosPedidos CarregaPedidos(platform::db::Connection &conexao, const TOpcoesPedidos &o);

// Both layouts' bands (Page1: orders, Page2: grouped items) and one run's data and variables.
void MontaRelPedidos(platform::report::Report &relatorio);
void ConfiguraRelPedidos(platform::report::Report &relatorio, const TOpcoesPedidos &o,
                         const TDadosPedidos &d);

} // namespace tavil::backoffice
