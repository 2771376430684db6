#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "platform/print/raw_print.h"

namespace tavil::platform::print {

// One open raw job, whatever it goes to. Used by the job steps only.
class RawPrintJob
{
public:
    virtual ~RawPrintJob() = default;

    // Sends every byte, or answers false.
    virtual bool write(const char *data, std::int64_t length) = 0;
    // Ends the document: true when the destination took it whole. The job is closed afterwards.
    virtual bool finish() = 0;
    // Closes the job without ending the document; where the destination holds the job (a scheduler's
    // queue), the job is withdrawn.
    virtual void cancel() = 0;
};

// A job on a CUPS queue, in the raw format: of the system's scheduler, or of the scheduler of `server`
// (a host name or address, at the system's IPP port) when given. Null when the scheduler cannot be
// reached or does not take a job for that queue (unknown queue, queue rejecting jobs).
std::unique_ptr<RawPrintJob> openCupsJob(const QString &queue, const QString &documentName,
                                         const RawPrintTimeouts &timeouts, const QString &server = QString());

// A job written straight to an output port (a path, or a TCP raw port). Null when the output is not
// one of the accepted forms or cannot be opened or reached.
std::unique_ptr<RawPrintJob> openPortJob(const QString &output, const RawPrintTimeouts &timeouts);

} // namespace tavil::platform::print
