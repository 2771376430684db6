#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The ABC curves without widgets: the period's gross profit ranked per product ("Curva ABC do Estoque") and
// per customer ("Curva ABC dos Clientes"), and the purchases ranked per supplier ("Curva ABC dos
// Fornecedores"). Each row carries its share of the total (PERC), the running share (ACUMULADO) and its class
// (CLASSE): "A" while the running share, the row included, is below 70, "B" while below 90, else "C".
namespace tavil::backoffice {

// The class of a running share.
QString ClasseCurvaABC(platform::Currency acumulado);

struct TOpcoesCurvaABC
{
    QDate inicial, final;
    bool financeiro = false;        // "Considerar apenas naturezas que geram financeiro"
    bool considerarFiltros = false; // "Considerar filtros"
    bool filtrada = false;          // the browse had a filter (the ids below are what it listed)
    QList<int> ids;
    bool gerencial = false; // "Considerar Pré Venda Gerencial"
};

struct TCurvaABC
{
    std::shared_ptr<platform::report::TableReportData> linhas;
    platform::Currency total; // the total the shares are taken of
};

// Per product (ID_IDENTIFICADOR, DESCRICAO, QTD, TOTAL, CUSTO, TOT_LUCRO, MARGEM) by gross profit; with the
// filters the listed products alone, their own total. The ids go into TB_TEMP_CURVA_ABC_ESTOQUE, a
// temporary table of the connection.
TCurvaABC CarregaCurvaABCEstoque(platform::db::Connection &conexao, const TOpcoesCurvaABC &o);
// Per customer (ID_CLIENTE, NOME, CIDADE, UF, ULT_VENDA, TOTAL, CUSTO, TOT_LUCRO, PORC) but customer 0; with
// the filters the listed customers alone (TB_TEMP_CURVA_ABC_CLIENTE) against the total of every customer.
TCurvaABC CarregaCurvaABCClientes(platform::db::Connection &conexao, const TOpcoesCurvaABC &o);
// Per supplier (ID_FORNECEDOR, NOME, CIDADE, UF, ULT_COMPRA, TOTAL) by the value bought, every nature.
TCurvaABC CarregaCurvaABCFornecedores(platform::db::Connection &conexao, const QDate &inicial,
                                      const QDate &final);

// The bands (on a report made by CriaRelatorioPadrao + AdicionaPeriodoRelatorio) and one run's data.
void MontaRelCurvaABCEstoque(platform::report::Report &relatorio);
void ConfiguraRelCurvaABCEstoque(platform::report::Report &relatorio, const TCurvaABC &curva);
void MontaRelCurvaABCClientes(platform::report::Report &relatorio);
void ConfiguraRelCurvaABCClientes(platform::report::Report &relatorio, const TCurvaABC &curva,
                                  bool exibirLucro);
void MontaRelCurvaABCFornecedores(platform::report::Report &relatorio);
void ConfiguraRelCurvaABCFornecedores(platform::report::Report &relatorio, const TCurvaABC &curva,
                                      bool exibirTotal);

} // namespace tavil::backoffice
