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

// Sales by the customer's state ("Relatório de Vendas por Estado"), optionally by state and city: the sale
// documents of a period per state (and city), or the items sold per product per state (and city).
namespace tavil::backoffice {

struct TOpcoesVendasUFCidade
{
    QDate inicial, final;
    QList<int> naturezas;                 // the ticked natures of operation
    QString serie = QStringLiteral("-");  // "-": every series
    QString modelo = QStringLiteral("-"); // "-": every model (typed text is a bound value)
    bool porItem = false;                 // "Totalizar por Item"
    bool agrupaCidade = false;            // "Totalizar Cidade"
    bool porAutorizacao = false;          // "Filtrar por data de autorização"
    bool gerenciais = false;              // managerial documents ("GR") included
};

// The statement of the report (dates, series and model bound).
QString SqlVendasUFCidade(const TOpcoesVendasUFCidade &o);
std::shared_ptr<platform::report::TableReportData> CarregaVendasUFCidade(platform::db::Connection &conexao,
                                                                         const TOpcoesVendasUFCidade &o);
// True when the period holds ordinary and managerial documents under the same conditions (the
// "Condicional" payment exclusion not applied).
bool VerificaTipoNormal(platform::db::Connection &conexao, const TOpcoesVendasUFCidade &o);

void MontaRelVendasUFCidade(platform::report::Report &relatorio);
// Publishes the rows as frxDBDSVendas, sets Filtro, bItemPorItem, AgrupaCidade, bGerencial and bTipoNormal
// and shows the layout of the options.
void ConfiguraRelVendasUFCidade(platform::report::Report &relatorio, const TOpcoesVendasUFCidade &o,
                                bool tipoNormal,
                                const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
