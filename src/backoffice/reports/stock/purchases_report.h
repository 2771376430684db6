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

} // namespace tavil::backoffice
