#pragma once

#include <QString>

namespace tavil::platform::report {
class PreparedReport;
}

// Printing a prepared report on a named queue of the station's print scheduler, without a dialog; both
// programs print their roll receipts this way.
namespace tavil::shared {

// The message of a configured queue this station does not have.
inline const QString kImpressoraNaoLocalizada =
    QStringLiteral("Impressora configurada não foi localizada. Configure uma nova impressora para imprimir.");

// True when the station's CUPS scheduler lists the queue (names compared exactly).
bool ImpressoraExiste(const QString &nome);

// Prints a prepared report on the queue without a dialog, `copias` copies in one job. Throws
// ReportError (kImpressoraNaoLocalizada) for a queue the station does not have.
void ImprimeNaFila(const platform::report::PreparedReport &relatorio, const QString &fila, int copias);

} // namespace tavil::shared
