#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::print {

// A print queue of this station as the scheduler lists it.
struct PrinterQueue
{
    QString name;
    QString deviceUri; // the queue's device URI when the scheduler gives it, else empty
};

// The CUPS queues of the station in the scheduler's order (the system's printers); empty when the
// scheduler cannot be reached.
QList<PrinterQueue> listPrinterQueues();

} // namespace tavil::platform::print
