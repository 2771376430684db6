#pragma once

#include <QString>

#include "platform/report/prepared_report.h"

// Where the fiscal printouts of a station go: the CUPS queue chosen in the settings (an empty choice is the
// system's default queue) and the program's PDF viewer (shared::MostraPdf).
namespace tavil::fiscal {

// Writes the pages as a PDF of their own (the station's temporary folder) and shows it in the program's
// viewer. Answers the file written (empty when nothing was written).
QString AbrePaginasEmPdf(const platform::report::PreparedReport &paginas, const QString &titulo);

// Prints the pages on the queue (empty: the system's default queue), `copias` copies in one job. A queue
// this station does not have, or no queue at all, is said and the PDF offered instead. Other printing
// failures raise ReportError as printing does.
void ImprimeNaFilaOuOferecePdf(const platform::report::PreparedReport &paginas, const QString &fila,
                               int copias);

// Makes every DANFE component print through ImprimeNaFilaOuOferecePdf and show its previews as a PDF in
// the program's viewer (the programs install it at their start).
void InstalaSaidaDANFEEstacao();

} // namespace tavil::fiscal
