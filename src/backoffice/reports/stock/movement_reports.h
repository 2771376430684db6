#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// Reports over what moved the stock: the history of a product's stock quantity ("Histórico de Quantidade")
// and the best-selling products ("Produtos mais vendidos").
namespace tavil::backoffice {

// Every change of the product's quantity in the period (TB_EST_QTD_HISTORICO), oldest first: ID,
// QTD_ANTERIOR, QTD_NOVA, ID_IDENTIFICADOR, DESCRICAO, QTD_ALTERADA (new − previous), DATA, HORA. A product
// without changes gives one row without a date.
std::shared_ptr<platform::report::TableReportData> CarregaHistoricoQtde(platform::db::Connection &conexao,
                                                                        int idIdentificador,
                                                                        const QDate &inicial,
                                                                        const QDate &final);
// The product in the header, the changes, "Não existem movimentações para o período selecionado." instead
// of them when the first row has no date, and the note about every movement (dataset frxDBDSHistQtde).
void MontaRelHistoricoQtde(platform::report::Report &relatorio);
void ConfiguraRelHistoricoQtde(platform::report::Report &relatorio,
                               const std::shared_ptr<platform::report::TableReportData> &linhas,
                               const QString &mascaraQuant);

struct TOpcoesMaisVendidos
{
    QDate inicial, final;
    bool gerencial = false;    // "Considerar Pré Venda Gerencial": the "GR" documents count too
    bool movimentacao = false; // only invoice lines whose CFOP moves the stock
    bool filtros = false;      // "Considerar filtros" over a filtered browse: only its listed products
    QList<int> ids;
};
// Per product the quantity sold in the period's invoices (not "C"/"X", CFOP 5929/6929 left out, sales paid
// partly "Condicional" left out), coupons (cancelled lines left out) and stock-moving manual invoices, with
// cost, total and profit, most sold first: ID_IDENTIFICADOR, DESCRICAO, PRC_VENDA, QTD, TOTAL, CUSTO,
// TOT_LUCRO. The listed ids go into the connection's TB_TEMP_CURVA_ABC_ESTOQUE.
std::shared_ptr<platform::report::TableReportData> CarregaMaisVendidos(platform::db::Connection &conexao,
                                                                       const TOpcoesMaisVendidos &o);
void MontaRelMaisVendidos(platform::report::Report &relatorio);

// The production orders already generated that started in the period (dates bound), by number: ID_COMPPRO,
// DT_COMPPRO, HR_COMPPRO, DT_COMPPRO_FIM, HR_COMPPRO_FIM, TEMPO_PRODUCAO, TEMPO_EST_PRODUCAO (the
// composition's), NOME (the employee). Dataset frxDBDSTempoProducao.
std::shared_ptr<platform::report::TableReportData>
CarregaTempoProducao(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
void MontaRelTempoProducao(platform::report::Report &relatorio);

} // namespace tavil::backoffice
