#pragma once

#include <vector>

#include <QString>

#include "backoffice/labels/stock_tools.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The two printouts of the stock count, built on the base report (company header, footer): "Diferença de
// Estoque" (counted, stock and difference) and "Lista de Presente" (the customer's name, price, counted
// quantity and their product), one line per row of the comparison as it stands on the screen.
namespace tavil::backoffice::labels {

inline constexpr const char *kDadosConferencia = "frxDBDSConferencia";

// Adds the title, the column headers and the data band to a report made by shared::CriaRelatorioPadrao.
void MontaRelatorioConferencia(platform::report::Report &relatorio,
                               const std::vector<TItemConferencia> &itens, bool listaPresente,
                               const QString &cliente);

// The whole printout on a new base report: the store's data read again from V_EMITENTE, the program's
// masks, the rows.
void PreparaRelatorioConferencia(platform::db::Connection &conexao, platform::report::Report &relatorio,
                                 const std::vector<TItemConferencia> &itens, bool listaPresente,
                                 const QString &cliente);

} // namespace tavil::backoffice::labels
