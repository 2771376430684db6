#pragma once

#include <memory>

#include <QString>

namespace tavil::platform::report {
class Report;
}

// The bound receipt ("comprovante vinculado") of a TEF transaction as a band report: page "Page1", band
// "MasterData1", memo "mmVinculado1" (A4 or an 80 mm roll) or "mmVinculado158mm" (58 mm roll).
namespace tavil::shared::tef {

// Sets the page of a receipt report from section NFCE of the station file: MARGEMESQUERDA (mm, default 0);
// MINIIMPRESSORA other than "S": A4; otherwise an endless roll 48 mm (MINIIMPRESSORA58MM "S", the default)
// or 72 mm wide, plus the margin.
void AjustaPaginaRecibo(const QString &arquivoIni, platform::report::Report &relatorio);

// The report of one copy, its page set from the station file.
std::unique_ptr<platform::report::Report> MontaRelatorioVinculado(const QString &titulo, const QString &texto,
                                                                  bool mini58mm, const QString &arquivoIni);

// Prints one copy on the station's receipt printer (section NFCE, IMPRESSORA; empty: the default printer)
// without a dialog. Answers whether it printed.
bool ImprimeRelatorioVinculado(const QString &titulo, const QString &texto, bool mini58mm,
                               const QString &arquivoIni);

} // namespace tavil::shared::tef
