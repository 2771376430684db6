#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The lots that still hold stock ("Relatórios de Lotes em Estoque"): every lot above zero, or those whose
// validity falls in a period, optionally grouped by product; a lot whose validity is before today prints red.
namespace tavil::backoffice {

// ID_IDENTIFICADOR, DESCRICAO, NUM_LOTE, DT_VALIDAD, QTD_ATUAL; the period bound; by product and validity
// when grouped, else by validity.
std::shared_ptr<platform::report::TableReportData> CarregaLotesEstoque(platform::db::Connection &conexao,
                                                                       bool todos, const QDate &inicial,
                                                                       const QDate &final, bool agrupar);
// The plain list or the list per product (dataset frxDBDLotes); `hoje` decides which rows print red.
void MontaRelLotesEstoque(platform::report::Report &relatorio, bool agrupar, const QDate &hoje,
                          const QString &mascaraQuant);

} // namespace tavil::backoffice
