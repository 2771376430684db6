#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "pos/sale/receiving_links.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The receipt of the accounts received at the register ("Recibo"): page 1 on 80 mm, page 2 on 58 mm.
namespace tavil::pos {

std::unique_ptr<platform::report::Report> LayoutRecibo();

// The receipt prepared for the station file's printer keys (its page by MINIIMPRESSORA58MM), with the
// emitter loaded at start-up, the database server's date and the emitter's logo when it has one.
std::unique_ptr<platform::report::Report> PreparaRecibo(platform::db::Connection &conexao,
                                                        const std::vector<TContaRecebidaCaixa> &recebidas,
                                                        const QString &arquivoEstacao);

// Prepares it once and prints it VIAS_RECIBO times on the station's queue, no dialog; a failure is shown as
// information ("[n]": a line break) and the receiving stays.
void ImprimeRecibo(platform::db::Connection &conexao, const std::vector<TContaRecebidaCaixa> &recebidas,
                   const QString &arquivoEstacao);

} // namespace tavil::pos
