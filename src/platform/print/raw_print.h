#pragma once

#include <cstdint>
#include <stdexcept>

#include <QByteArray>
#include <QString>

namespace tavil::platform::print {

// Raw printing: bytes go to the printer untouched, past any driver, for text printers and printers that
// take their own command language (receipt, label and dot-matrix form printers).
//
// Where the bytes go:
// - no output given: the printer name is a CUPS queue, reached through libcups on the scheduler the
//   system names (CUPS_SERVER or the client configuration); the document goes as the raw format;
// - an output given replaces the queue's own device (the printer name then only names the job):
//   - an absolute path (a file, or the device file of a USB or parallel printer) is opened for writing
//     and written directly; a file that does not exist is created, an existing one is overwritten;
//   - "host:port", "[v6 address]:port" or "socket://host[:port]" (port 9100 when absent) is a network
//     printer's raw port, reached over TCP with bounded connect and write time-outs.
// Nothing here runs a shell or another program.

// A raw job that could not start, or bytes the destination did not take.
class ERawPrinterException : public std::runtime_error
{
public:
    explicit ERawPrinterException(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The handle of an open raw job: a positive number, or -1 for a job that did not start.
using RawPrintHandle = std::int64_t;

// The job steps. Each answers 1 for success and -1 for failure; StartRawPrintJob answers the handle.
// Any number of jobs may be open at once, from any thread (one job is used by one thread at a time).

// Opens the job for `printerName` (or for `output`, see above) under the document name.
RawPrintHandle StartRawPrintJob(const QString &printerName, const QString &output,
                                const QString &documentName);
// Opens the job for the CUPS queue `printerName` of the scheduler of `server` (a host name or address,
// at the system's IPP port); an empty server is the system's scheduler.
RawPrintHandle StartRawPrintJobOn(const QString &server, const QString &printerName,
                                  const QString &documentName);
int StartRawPrintPage(RawPrintHandle handle);
// A length of 0 succeeds at once. Otherwise succeeds only when every byte was taken; when not, the job
// is cancelled (a CUPS job is withdrawn from its queue, so no half document prints) and every later
// step on the handle fails, until EndRawPrintJob releases it.
int PrintRawData(RawPrintHandle handle, const void *buffer, std::int64_t length);
int EndRawPrintPage(RawPrintHandle handle);
// Ends the document and releases the handle, whatever the answer. 1 only when the destination took the
// whole document (the scheduler accepted it; the file or port was written and closed without error).
int EndRawPrintJob(RawPrintHandle handle);

// Time-outs of the network steps (the TCP port and the connection to the scheduler). A wait for the
// peer longer than these fails the step instead of holding the program.
struct RawPrintTimeouts
{
    int connectMs = 5000;
    int writeMs = 30000; // without any byte taken
};
RawPrintTimeouts rawPrintTimeouts();
void setRawPrintTimeouts(const RawPrintTimeouts &timeouts);

// A raw print job that opens when created and ends when destroyed:
//
//     TWinRawPrinter printer(queue, QString());
//     printer.WriteLn(QStringLiteral("CUPOM"));
//     printer.FormFeed();
//
// Every write raises ERawPrinterException("PrintRawData failed") when the destination does not take
// all of it; the job is then cancelled. Destruction ends the job silently: a caller that wants to know
// whether the job was accepted calls EndRawPrintPage and EndRawPrintJob on the handle first.
class TWinRawPrinter
{
public:
    // Raises "StartRawPrintJob failed" or "StartRawPrintPage failed".
    TWinRawPrinter(const QString &printerName, const QString &portName);
    ~TWinRawPrinter();
    TWinRawPrinter(const TWinRawPrinter &) = delete;
    TWinRawPrinter &operator=(const TWinRawPrinter &) = delete;

    // 8-bit text: its bytes, unchanged, without terminator.
    void Write(const QByteArray &text);
    // Text: one Windows-1252 byte per character. A character that code page lacks refuses the whole
    // text before any byte of it is sent, and cancels the job (so no part of the document prints).
    void Write(const QString &text);
    // UTF-8 text (a literal in the source), as the QString form.
    void Write(const char *text);
    void WriteLn(const QByteArray &text);
    void WriteLn(const QString &text);
    void WriteLn(const char *text);
    // 0D 00 0A 00
    void LineFeed();
    // 0C 00
    void FormFeed();
    void WriteBuf(const void *buffer, std::int64_t count);

    RawPrintHandle handle() const { return FPrnHandle; }

protected:
    RawPrintHandle FPrnHandle = -1;
};

} // namespace tavil::platform::print
