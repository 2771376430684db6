#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The stock reports on the report base: the products at or below their minimum quantity, the stock per
// location, and the products' cost against their sale price at a date.
namespace tavil::backoffice {

// --- minimum stock ("Relatório de Quantidade Mínima em Estoque")

enum class TOrdemQtdMinima { Descricao, Quantidade, Identificador };

// Active products at or below a positive minimum, the grid levels after the description, ordered as asked.
QString SqlQtdMinima(TOrdemQtdMinima ordem);
// The rows (frxDBDSQtdMinima): ID_IDENTIFICADOR, PROD_SERV, QTD_ATUAL, QTD_MINIM, QTD_DIFERENCA.
std::shared_ptr<platform::report::TableReportData> CarregaQtdMinima(platform::db::Connection &conexao,
                                                                    TOrdemQtdMinima ordem);
// "Considerar filtros": the products a stock browse lists (whatever their status), read by their ids in
// statements of at most 1,500, those whose minimum is above 0 and at least the current quantity, as the
// table rows (frxDBDSItens: Codigo, Descricao, Qtd_Atual, Qtd_Minim, Qtd_Diferenca), ordered in memory.
std::shared_ptr<platform::report::TableReportData>
CarregaQtdMinimaListados(platform::db::Connection &conexao, const QList<int> &ids, TOrdemQtdMinima ordem);
// The title, the column titles and the two row bands (MDQtdMinima over the query, MDItens over the table);
// the variable bFiltros chooses the band shown.
void MontaRelQtdMinima(platform::report::Report &relatorio);
void ConfiguraRelQtdMinima(platform::report::Report &relatorio, bool filtros,
                           const std::shared_ptr<platform::report::TableReportData> &linhas,
                           const QString &mascaraQuant);

// --- stock per location ("Relatório de Estoque por Local")

// The products that control locations, one row per location: ID_IDENTIFICADOR, QTD_ATUAL, PROD_SERV,
// QTD_LOCAL, QTD_RESERVADA, DESC_LOCAL, LOCAL_PADRAO.
std::shared_ptr<platform::report::TableReportData> CarregaLocaisEstoque(platform::db::Connection &conexao);
// A group per product ("Produto: " id " - " description) with its locations, "Total Locais: " and "Qtd. em
// estoque: " (dataset frxDBDSLocais).
void MontaRelLocaisEstoque(platform::report::Report &relatorio, const QString &mascaraQuant);

// --- cost against sale at a date ("Produtos Custo x Venda por Data")

struct TOpcoesCustoVenda
{
    bool custoMedio = false;   // "Custo médio"; otherwise "Custo da última compra"
    bool estoqueAtual = false; // the current stock; otherwise the position at `dataBase`
    QDate dataBase;
    bool porCodigo = false;
};
QString SqlCustoVenda(const TOpcoesCustoVenda &o);
// COD_NCM, ID_IDENTIFICADOR, PROD_SERV, QTD_ATUAL, UNI_MEDIDA, PRC_CUSTO, PRC_VENDA of the products with
// stock above 0 (the municipal-services pseudo-product never).
std::shared_ptr<platform::report::TableReportData> CarregaCustoVenda(platform::db::Connection &conexao,
                                                                     const TOpcoesCustoVenda &o);
void MontaRelCustoVenda(platform::report::Report &relatorio);
// Publishes the rows (frxDBDSCustoVenda), DataAtual and custo ("Preço Custo" or "Custo Médio"), the masks.
void ConfiguraRelCustoVenda(platform::report::Report &relatorio, const TOpcoesCustoVenda &o,
                            const QDate &dataAtual,
                            const std::shared_ptr<platform::report::TableReportData> &linhas,
                            const QString &mascaraQuant, const QString &mascaraPreco);

// --- reserved products ("Relatório de Produtos Reservados")

// "Agrupar itens iguais": per product the reserved sum and the current quantity (every reservation);
// otherwise each reservation of documents dated in the period (bound, inclusive). Dataset frxDBDSReservas.
std::shared_ptr<platform::report::TableReportData>
CarregaReservas(platform::db::Connection &conexao, bool agrupar, const QDate &inicial, const QDate &final);
void MontaRelReservas(platform::report::Report &relatorio);
void ConfiguraRelReservas(platform::report::Report &relatorio, bool agrupar,
                          const std::shared_ptr<platform::report::TableReportData> &linhas,
                          const QString &mascaraQuant);

} // namespace tavil::backoffice
