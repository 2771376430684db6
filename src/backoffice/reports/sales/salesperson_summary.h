#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

// The sales summary per salesperson ("Resumo das Vendas por Vendedor") without widgets: per salesperson
// and product the quantity, cost, net sale and profit, the instalment-plan totals per salesperson and the
// ranking of the salespersons by average value per unit sold. A restriction to the products of a browse
// goes through TB_TMP_PRODUTO, a global temporary table: its rows belong to the connection that put them
// there, so two stations running the report at once never mix their products.
namespace tavil::backoffice {

struct TOpcoesResumoVendedor
{
    QDate inicial, final;
    QList<TNaturezaVenda> naturezas;
    bool ignorarDevolvidos = false;
    bool gerenciais = false;
    bool restringeProdutos = false; // the products put in TB_TMP_PRODUTO by PreparaProdutosVendedor
    QString filtro;                 // the browse's filter text
};

struct TDadosResumoVendedor
{
    std::shared_ptr<platform::report::TableReportData> resumo, parcelamentos, ranking, operacoes;
    bool vazio = true;
};

// Empties this connection's TB_TMP_PRODUTO and puts the products there.
void PreparaProdutosVendedor(platform::db::Connection &conexao, const QList<int> &produtos);
TDadosResumoVendedor CarregaResumoVendedor(platform::db::Connection &conexao, const TOpcoesResumoVendedor &o);
void MontaResumoVendedor(platform::report::Report &relatorio);
void ConfiguraResumoVendedor(platform::report::Report &relatorio, const TOpcoesResumoVendedor &o,
                             const TDadosResumoVendedor &dados);

} // namespace tavil::backoffice
