#pragma once

#include <memory>

#include <QString>

#include "pos/sale_data/parcela_aberta.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The sale's printouts of the closing: the gift receipt (the items' codes and names, no price) and the
// promissory note of a term sale (its instalments, the last due date and the document's total). Each has
// an 80 mm page and a 58 mm page; the station's roll picks one. Printed on the station's receipt queue with
// no dialog.
namespace tavil::pos {

std::unique_ptr<platform::report::Report> PreparaComprovantePresente(platform::db::Connection &conexao, int idVenda,
                                                                     const QString &arquivoEstacao);
// `parcelas`: the term instalments.
std::unique_ptr<platform::report::Report> PreparaNotaPromissoria(platform::db::Connection &conexao,
                                                                 int idVenda, int idCliente,
                                                                 const TParcelasAbertas &parcelas,
                                                                 const QString &arquivoEstacao);

// Print them; a failure (no printer, a queue the scheduler does not have) is raised to the caller.
void ImprimeComprovantePresente(platform::db::Connection &conexao, int idVenda, const QString &arquivoEstacao);
void ImprimeNotaPromissoria(platform::db::Connection &conexao, int idVenda, int idCliente,
                            const TParcelasAbertas &parcelas, const QString &arquivoEstacao);

} // namespace tavil::pos
