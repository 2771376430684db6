/*
 * Sends a prepared report straight to a printer queue chosen by name, after looking the name up in
 * a fresh list of queues.
 */
#include "shared/routines/reports/print_queue.h"

#include <algorithm>

#include <QPrinter>

#include "platform/print/printer_queues.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"

namespace tavil::shared {

bool ImpressoraExiste(const QString &nome)
{
    for (const auto &fila : platform::print::listPrinterQueues())
        if (fila.name == nome)
            return true;
    return false;
}

void ImprimeNaFila(const platform::report::PreparedReport &relatorio, const QString &fila, int copias)
{
    // Checked first because setPrinterName returns nothing that would tell of an unknown name.
    if (!ImpressoraExiste(fila))
        throw platform::report::ReportError(kImpressoraNaoLocalizada);
    QPrinter impressora;
    impressora.setPrinterName(fila);
    // Zero or a negative number still prints one copy.
    impressora.setCopyCount(std::max(1, copias));
    platform::report::printReport(relatorio, impressora);
}

} // namespace tavil::shared
