/*
 * Copies the scheduler's destination list into Qt values and picks the default queue out of it.
 * The lists are not cached: asking for the default queue reads the whole list again.
 */
#include "platform/print/printer_queues.h"

#include <cups/cups.h>

namespace tavil::platform::print {

QList<PrinterQueue> listPrinterQueues()
{
    QList<PrinterQueue> queues;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance)
            continue; // an instance is the same queue with other options
        PrinterQueue queue;
        queue.name = QString::fromUtf8(dests[i].name);
        if (const char *uri = cupsGetOption("device-uri", dests[i].num_options, dests[i].options))
            queue.deviceUri = QString::fromUtf8(uri);
        queue.padrao = dests[i].is_default != 0;
        queues.append(queue);
    }
    // Releases the array together with its strings, so the copies above must be made before this.
    cupsFreeDests(count, dests);
    return queues;
}

QString defaultPrinterQueue()
{
    for (const PrinterQueue &queue : listPrinterQueues())
        if (queue.padrao)
            return queue.name;
    return QString();
}

} // namespace tavil::platform::print
