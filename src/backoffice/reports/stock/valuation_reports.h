#pragma once

#include <memory>

#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The stock valuation of the products a stock browse lists ("Totalização do Estoque") and the products with
// a colour/size grid ("Relatório de Produtos com Grade").
namespace tavil::backoffice {

// The listed products (read by their ids, at most 1,500 per statement) in the browse's order:
// ID_IDENTIFICADOR, PROD_SERV, QTD_ATUAL, PRC_VENDA, PRC_CUSTO, CUSTO_MEDIO and the three products TOT_VENDA,
// TOT_CUSTO, TOT_MEDIO (quantity × price, cost, average cost).
std::shared_ptr<platform::report::TableReportData>
CarregaTotalizacaoEstoque(platform::db::Connection &conexao, const QList<int> &ids);
// "Código", "Descrição", "Quantidade", "Unitário", "Qtd x Preço", "Qtd x Custo", "Qtd x C. Médio" and
// "Totais:" (dataset frxDBDSTotEstoque).
void MontaRelTotalizacaoEstoque(platform::report::Report &relatorio, const QString &mascaraQuant,
                                const QString &mascaraPreco);

// The active products with a grid, one row per identifier: ID_ESTOQUE, PROD_SERV, UNI_MEDIDA, GRUPO,
// FORNECEDOR (preferred), NIVEL1 (colour), NIVEL2 (size), QTD_ATUAL; ordered by description, product and
// levels.
std::shared_ptr<platform::report::TableReportData> CarregaProdutosGrade(platform::db::Connection &conexao);
// A group per product ("Produto: " code " - " description, its unit, group and preferred supplier,
// "Grades"), rows "Cor", "Tamanho", "Quantidade", "Total:" (dataset frxDBDSProdutosGrade).
void MontaRelProdutosGrade(platform::report::Report &relatorio, const QString &mascaraQuant);

} // namespace tavil::backoffice
