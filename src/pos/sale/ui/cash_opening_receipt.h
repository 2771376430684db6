#pragma once

#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The sale screen's printouts on the receipt printer: the cash-opening receipt and the empty page whose
// printing makes the printer's driver kick the drawer.
namespace tavil::pos {

// The cash-opening receipt: Page1 80 mm ("Caixa.......: "), Page2 58 mm ("Caixa: "), on the one row of
// cdsAberturaCaixa (Caixa, Vendedor, Reforco, DataHora).
std::unique_ptr<platform::report::Report> LayoutAberturaCaixa();

// The receipt of the movement prepared for the station file's printer keys (its page by
// MINIIMPRESSORA58MM); `operador` is the register's operator.
std::unique_ptr<platform::report::Report> PreparaAberturaCaixa(platform::db::Connection &conexao,
                                                               int movimento, const QString &operador,
                                                               const QString &arquivoEstacao);

// Prints it once on the station's queue, no dialog; a failure is shown as information ("[n]": a line
// break) and the opening made stays.
void ImprimeAberturaCaixa(platform::db::Connection &conexao, int movimento, const QString &operador,
                          const QString &arquivoEstacao);

// The drawer by printing: an empty page "Abertura de gaveta" to the station's queue.
void AbreGavetaImpressao(platform::db::Connection &conexao, const QString &arquivoEstacao);

} // namespace tavil::pos
