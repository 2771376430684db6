#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The purchases report ("Relatório de Compras"): the purchase invoices of a period, one line per invoice and
// CFOP with its total and ICMS ("Crédito de ICMS"), or their items ("Item por Item"); then the totals per
// ticked nature ("Operações Listadas") and per CFOP of the items. Invoices "C" (cancelled) and "X" (voided)
// never count.
namespace tavil::backoffice {

struct TOpcoesRelCompras
{
    QDate inicial, final;
    bool itemPorItem = false;       // otherwise "Crédito de ICMS"
    bool porEmissao = false;        // "Data de Emissão"; otherwise "Data de Entrada"
    bool valoresAdicionais = false; // "Incluir valores adicionais no Custo" (item layout)
    bool fatorConversao = false;    // "Considerar fator de conversão" (item layout)
    bool semIcmsST = false; // "Não gerar valores de BC ICMS e ICMS dos itens com ST..." (invoice layout)
    QList<TNaturezaVenda> naturezas; // the ticked ones
};

struct TDadosRelCompras
{
    std::shared_ptr<platform::report::TableReportData> notas;     // frxDBDSCompras (invoice layout)
    std::shared_ptr<platform::report::TableReportData> itens;     // frxDBDSComprasItem (item layout)
    std::shared_ptr<platform::report::TableReportData> operacoes; // frxDBDSOperacoesImprime, by description
    std::shared_ptr<platform::report::TableReportData> cfops;     // frxDBDCFOP
    bool vazio() const;
};

QString SqlComprasNotas(const TOpcoesRelCompras &o);
QString SqlComprasItens(const TOpcoesRelCompras &o);
QString SqlComprasOperacoes(const TOpcoesRelCompras &o);
QString SqlComprasCFOP(const TOpcoesRelCompras &o);
// Every statement with the period bound; the ticked natures without purchases are listed with zeros.
TDadosRelCompras CarregaRelCompras(platform::db::Connection &conexao, const TOpcoesRelCompras &o);

void MontaRelCompras(platform::report::Report &relatorio);
// Publishes the rows, bItemPorItem and bCredICMS, and shows the bands of the layout chosen.
void ConfiguraRelCompras(platform::report::Report &relatorio, const TOpcoesRelCompras &o,
                         const TDadosRelCompras &d, const QString &mascaraQuant, const QString &mascaraPreco);

// --- the purchase summary ("Resumo das Compras"): quantity and cost bought per product in the period

struct TOpcoesResumoCompras
{
    QDate inicial, final;
    bool valoresAdicionais = false;  // "Incluir valores adicionais no Custo"
    bool unidadeConversao = false;   // "Considerar Unidade de Conversão": the stock unit
    QList<TNaturezaVenda> naturezas; // the ticked ones
    bool produtosGrid = false;       // only `ids` (a stock browse's listed products)
    QList<int> ids;
};
struct TResumoCompras
{
    // frxDBDSResumoCompras: ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, UNIDADE, TOT_COMPRA, TOT_DESCO, TOT_ACRES
    std::shared_ptr<platform::report::TableReportData> linhas;
    int lotes = 0; // statements run in the stock mode (at most 1,500 ids each)
};
QString SqlResumoCompras(const TOpcoesResumoCompras &o, const QList<int> &lote);
// SP_COMPRAS_PRODUTO grouped per product (and unit), ordered by description.
TResumoCompras CarregaResumoCompras(platform::db::Connection &conexao, const TOpcoesResumoCompras &o);
void MontaRelResumoCompras(platform::report::Report &relatorio);
// Publishes the rows, the ticked natures ("Operações Listadas"), bProdutosGrid and Filtro (the browse's
// filter text in the stock mode).
void ConfiguraRelResumoCompras(platform::report::Report &relatorio, const TOpcoesResumoCompras &o,
                               const TResumoCompras &resumo, const QString &filtro,
                               const QString &mascaraPreco);

} // namespace tavil::backoffice
