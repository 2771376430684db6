#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

// The sales report ("Relatório de Vendas") without widgets: the sale documents of a period one line per
// document (tax column ICMS or PIS + COFINS) or one line per item, the totals per nature of operation and,
// in the item layout, per product group, CFOP or CST/CSOSN, and the ticket average.
namespace tavil::backoffice {

enum class TLayoutRelVendas { ICMS, PisCofins, ItemPorItem };

struct TOpcoesRelVendas
{
    QDate inicial, final;
    TLayoutRelVendas layout = TLayoutRelVendas::ICMS;
    bool porAutorizacao = false;     // dates and period from the electronic record ("Por data autorização")
    bool totalGrupo = false;         // item layout: totals per product group
    bool totalCfop = false;          // item layout: totals per item CFOP
    bool totalCst = false;           // item layout: totals per CST (or CSOSN)
    bool csosn = false;              // the CST box reads "Totalizar por CSOSN"
    bool imprimeReferencia = false;  // item layout: the reference instead of the product code
    bool agruparData = false;        // CFOP or CST totals also per date
    bool somenteTotais = false;      // item layout: only the chosen totals
    bool gerenciais = false;         // the managerial ("GR") documents too
    QList<TNaturezaVenda> naturezas; // the ticked natures (their rows are listed even without sales)
    QString serie = QStringLiteral("-");  // "-": every series
    QString modelo = QStringLiteral("-"); // "-": every model (typed text, bound as a value)

    bool itemPorItem() const { return layout == TLayoutRelVendas::ItemPorItem; }
};

struct TDadosRelVendas
{
    std::shared_ptr<platform::report::TableReportData> vendas; // documents (document layout)
    std::shared_ptr<platform::report::TableReportData> itens;  // items (item layout)
    std::shared_ptr<platform::report::TableReportData> operacoes, grupos, cfop, cst;
    int qtdVendas = 0;     // distinct documents of the item layout
    double totalGeral = 0; // sum of TOTALNF (documents) or of the sold values (items)
    double ticketMedio = 0;
    bool vazio = true; // the document or item statement found nothing
};

// The statements of the report for the options (dates and typed values bound as :DI, :DF, :SERIE, :MODELO).
QString SqlVendasDocumentos(const TOpcoesRelVendas &o);
QString SqlVendasItens(const TOpcoesRelVendas &o);
QString SqlTotaisNaturezas(const TOpcoesRelVendas &o);

// Runs the statements. An empty document/item result leaves `vazio` set and runs nothing else.
TDadosRelVendas CarregaRelVendas(platform::db::Connection &conexao, const TOpcoesRelVendas &o);

// Adds the report's bands to a report on the period base design.
void MontaRelVendas(platform::report::Report &relatorio);
// Publishes the datasets, sets the variables (bICMS, bPisCofins, bItemPorItem, bGrupos, bCFOP, bCST, bRef,
// bExibirSomenteTot, bData, bCSOSN, Filtro, bGerencial, QtdVendas, TicketMedio, TotalGeral) and shows the
// bands of the chosen layout and totals.
void ConfiguraRelVendas(platform::report::Report &relatorio, const TOpcoesRelVendas &o,
                        const TDadosRelVendas &dados);

} // namespace tavil::backoffice
