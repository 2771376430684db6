#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The sales summary over a browse selection: for the listed customers what each bought ("Resumo de Vendas
// por Cliente"), or for the listed products who bought each one ("Resumo de Vendas por Item/Cliente"), with
// quantity, cost, net sale value and gross profit.
namespace tavil::backoffice {

struct TOpcoesResumoClienteEstoque
{
    QDate inicial, final;
    bool porItem = false;        // opened from the products browse (bBrowseEstoque)
    QList<int> identificadores;  // the listed customers or products
    bool todasNaturezas = true;  // every nature ticked: no nature condition
    QList<int> naturezas;        // the ticked ones otherwise
    bool porAutorizacao = false; // "Filtrar por data de autorização"
    bool gerencial = false;      // the managerial box (never with the authorisation)
};

// The statement of one batch of ids (at most 1,500).
QString SqlResumoClienteEstoque(const TOpcoesResumoClienteEstoque &o, const QList<int> &lote);
// Every batch's rows, ordered per customer (CLIENTE, ID_CLIENTE, DESCRICAO, ID_IDENTIFICADOR) or per item
// (DESCRICAO, ID_IDENTIFICADOR, CLIENTE, ID_CLIENTE), with the margin MARGEM and the phones text FONES.
// `consultas` (when given) counts the statements run.
std::shared_ptr<platform::report::TableReportData>
CarregaResumoClienteEstoque(platform::db::Connection &conexao, const TOpcoesResumoClienteEstoque &o,
                            int *consultas = nullptr);
// "(47) 3333-0000 - (47) 99999-0000": each phone with its area code, the empty ones left out.
QString FonesCliente(const QString &dddResid, const QString &foneResid, const QString &dddCelul,
                     const QString &foneCelul);

void MontaRelResumoClienteEstoque(platform::report::Report &relatorio);
void ConfiguraRelResumoClienteEstoque(platform::report::Report &relatorio,
                                      const TOpcoesResumoClienteEstoque &o, const QString &filtro,
                                      const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
