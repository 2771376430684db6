#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Visualização da Nota Fiscal de Compra" without widgets: one purchase invoice on a page with the sections
// ticked, its items in blocks (with their serial lines and the batches) or one line each.
namespace tavil::backoffice {

// The optional sections, in the order of the form's check list.
QStringList SecoesFichaNFCompra();

struct TDadosFichaNFCompra
{
    std::shared_ptr<platform::report::TableReportData> nota;       // one row (none for an unknown id)
    std::shared_ptr<platform::report::TableReportData> fornecedor; // the invoice's supplier
    std::shared_ptr<platform::report::TableReportData> itens;      // one row per item, VLR_CUSTO filled
    std::shared_ptr<platform::report::TableReportData> seriais;    // ID_NFCITEM, NUM_SERIAL
    std::shared_ptr<platform::report::TableReportData> lotes;      // PROD_SERV, NUM_LOTE, QTD_ENTRADA, DT_VALIDAD
    std::shared_ptr<platform::report::TableReportData> transportadora;
    std::shared_ptr<platform::report::TableReportData> fatura;      // the linked payables
    std::shared_ptr<platform::report::TableReportData> complemento; // DESC_CMPL
};

// Reads the purchase invoice `id` and its rows (every value bound); VLR_TOT_NF is the invoice total as the
// documents compute it.
TDadosFichaNFCompra CarregaFichaNFCompra(platform::db::Connection &conexao, int id);

struct TOpcoesFichaNFCompra
{
    QList<bool> secoes{true, true, true, true, true, true}; // SecoesFichaNFCompra() ticked
    bool itemResumo = false; // one line per item, no serial lines and no batches
    bool simples = false;    // the store is of the Simples Nacional: the CSOSN, ICMS base and value as 0
};

// "Frete p/ Conta:" by the invoice's freight kind ("0", "1", "2", "9"; any other value empty).
QString FretePorContaNFCompra(const QVariant &tipoFrete);

// Builds the layout into a report made by the report base and publishes the datasets.
void MontaRelatorioFichaNFCompra(platform::report::Report &relatorio, const TDadosFichaNFCompra &dados,
                                 const TOpcoesFichaNFCompra &opcoes);

} // namespace tavil::backoffice
