#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// What the compositions made of what: the lots of the ingredients that production orders wrote off, with the
// lot they made of the composed product ("Relatório de Lotes na Composição"), and the stock the products of
// percentage compositions would gain by taking their composed product apart ("Composição % - Saldos de
// Produtos").
namespace tavil::backoffice {

// frxDBLotes: NUM_ORDEM, DESCRICAO, QTD_PRODUZIDO, DT_BAIXA, NUM_LOTE, ID_IDENTIFICADOR, DESCRICAO_PROD, QTD,
// ID_IDENTIFICADOR_PRODUZIDO, DESCRICAO_PRODUZIDO, NUM_LOTE_PRODUZIDO of the write-offs dated in the period
// (bound). `porOrdem`: one row per write-off by order; otherwise summed per produced product and lot,
// ingredient lot and date (NUM_ORDEM 0).
std::shared_ptr<platform::report::TableReportData> CarregaComposicaoLotes(platform::db::Connection &conexao,
                                                                          const QDate &inicial,
                                                                          const QDate &final, bool porOrdem);
// The group per order or per produced lot, titled "Relatório de Lotes Composição".
void MontaRelComposicaoLotes(platform::report::Report &relatorio, bool porOrdem, const QString &mascaraPreco);

// frxDBDSSaldos: the rows of the dismantling statement for every product (ID_COMPOSICAO, DESC_COMPOSICAO,
// QTD_ATUAL_COMP, ID_IDENTIFICADOR, DESCRICAO, UNI_MEDIDA, PERC_ITEM, QTD_ATUAL, QTD_DESMONTAR) and
// QTD_TOTAL (current + dismantled); `comSaldo` keeps the items with stock above zero.
std::shared_ptr<platform::report::TableReportData> CarregaComposicaoSaldos(platform::db::Connection &conexao,
                                                                           bool porCodigo, bool comSaldo);
void MontaRelComposicaoSaldos(platform::report::Report &relatorio, const QString &mascaraQuant);

} // namespace tavil::backoffice
