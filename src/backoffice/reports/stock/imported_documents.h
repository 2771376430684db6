#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de documentos importados": the sale orders (DAV, finished: status 9) or the service orders
// (DAV-OS, status 9 or 12) whose items a fiscal-printer coupon or a sale invoice of the period took over,
// per document or per product with cost and profit.
namespace tavil::backoffice {

struct TOpcoesDocImportados
{
    QDate inicial, final; // bound; a final date before the initial one selects nothing
    bool davOS = false;   // "DavOS"; otherwise "DAV"
    bool porItens = false; // "Detalhar por itens"
};

// Per document: VLR_TOTAL, DT_SAIDA, ID_PEDIDO or ID_OS, CLIENTE, NUM_DOC, NF_CF ("CF", "NF" or "NFCe"), one
// row per order and document, ordered by order and kind. Per product: ID_IDENTIFICADOR, PROD_SERV, QTD_ITEM,
// PRC_CUSTO (cost × quantity), VLR_TOTAL (less discounts), LUCRO; each imported item counted once.
std::shared_ptr<platform::report::TableReportData>
CarregaDocImportados(platform::db::Connection &conexao, const TOpcoesDocImportados &o);

// The per-document table and the per-product table on dataset frxDBDImportados (the one of the options
// shows), with their totals and notes.
void MontaRelDocImportados(platform::report::Report &relatorio);
void ConfiguraRelDocImportados(platform::report::Report &relatorio, const TOpcoesDocImportados &o,
                               const std::shared_ptr<platform::report::TableReportData> &linhas,
                               const QString &mascaraQuant, const QString &mascaraPreco);

} // namespace tavil::backoffice
