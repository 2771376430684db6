#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::print {

// A print queue of this station as the scheduler lists it.
struct PrinterQueue
{
    QString name;
    QString deviceUri;   // the queue's device URI when the scheduler gives it, else empty
    bool padrao = false; // the station's default queue
};

// The CUPS queues of the station in the scheduler's order (the system's printers); empty when the
// scheduler cannot be reached.
QList<PrinterQueue> listPrinterQueues();
// The station's default queue (the scheduler's or the user's choice), empty when there is none.
QString defaultPrinterQueue();

} // namespace tavil::platform::print
