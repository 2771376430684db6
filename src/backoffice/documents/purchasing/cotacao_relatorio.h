#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The quotation's request to one supplier: the quotation's header with the buyer and the supplier's
// address, the items with the supplier's own product codes, blank lines for its conditions and term.
namespace tavil::backoffice::purchasing {

// Builds the request into an empty report with its datasets (frxDBCotacao, frxDBItensCotacao, the
// company's) for the quotation and supplier given.
void MontaRelatorioCotacao(platform::report::Report &relatorio, platform::db::Connection &conexao,
                           int idCotacao, int idFornecedor);

// Writes the request as a PDF to `caminho`; false when nothing was written.
bool ExportaCotacaoPdf(platform::db::Connection &conexao, int idCotacao, int idFornecedor,
                       const QString &caminho);

} // namespace tavil::backoffice::purchasing
