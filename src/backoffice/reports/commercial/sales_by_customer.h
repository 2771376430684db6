#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The sales by customer report ("Relatório de Vendas por Cliente") without widgets: every item sold in a
// period to the customers a browse lists, with the filters of the form, the per-salesperson and per-group
// rows and the per-customer payment-plan breakdown.
namespace tavil::backoffice {

struct TOpcoesVendasCliente
{
    QDate inicial, final;
    QList<int> clientes;           // the customers the browse lists
    QString vendedor, grupo;       // empty: every salesperson / group
    bool clientesDiversos = false; // "Considerar: (0) Clientes diversos"
    QString tipo;                  // "CUPOM", "NFVenda", "NFCe", "Doc"; empty: every kind
    QString numero;                // the typed document number (digits); empty: any
    bool porHora = false;
    QTime horaInicial, horaFinal;
    bool gerencial = false;       // managerial documents (model "GR") too
    bool formasPagamento = false; // "Detalhar formas de pagamento"
};

struct TDadosVendasCliente
{
    std::shared_ptr<platform::report::TableReportData> vendas, vendedores, grupos, formas;
    QString filtro; // the description of the filters
};

// A number that is no whole number is refused before any query (std::invalid_argument with the message).
TDadosVendasCliente CarregaVendasCliente(platform::db::Connection &conexao, const TOpcoesVendasCliente &o);
// The stock groups' descriptions, trimmed, by description: the group filter's list.
QStringList GruposVendasCliente(platform::db::Connection &conexao);

void MontaRelVendasCliente(platform::report::Report &relatorio);
void ConfiguraRelVendasCliente(platform::report::Report &relatorio, const TOpcoesVendasCliente &o,
                               const TDadosVendasCliente &d);

} // namespace tavil::backoffice
