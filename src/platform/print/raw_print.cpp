/*
 * Keeps open print jobs in one process-wide table and runs the job steps on them by handle. A step
 * looks its entry up under the table's lock, lets that lock go, then works under the entry's own
 * lock. A write that fails cancels the job but leaves its entry in the table, so later steps still
 * find it and answer -1. The printer class wraps one handle and turns failed writes into
 * exceptions.
 */
#include "platform/print/raw_print.h"

#include <map>
#include <mutex>

#include <QList>

#include "platform/core/cp1252.h"
#include "platform/print/raw_print_job.h"

namespace tavil::platform::print {

ERawPrinterException::ERawPrinterException(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// An open job behind its handle. The lock serialises the steps on one job; the table's lock is held
// only to find, add or take out an entry, so a slow printer holds up no other job.
struct OpenJob
{
    std::mutex lock;
    // Not null for an entry in the table, since registerJob refuses a null job.
    std::unique_ptr<RawPrintJob> job;
    // Set once and not cleared: a failed job is not written to or finished again.
    bool failed = false;
};

struct JobTable
{
    std::mutex lock;
    std::map<RawPrintHandle, std::shared_ptr<OpenJob>> jobs;
    // Raised before use, so the first handle is 1. Numbers are not reused, so a released handle
    // cannot reach a later job.
    RawPrintHandle lastHandle = 0;
    RawPrintTimeouts timeouts;
};

JobTable &table()
{
    static JobTable t;
    return t;
}

// The returned pointer shares ownership, so the job stays alive for this step even if another
// thread takes the entry out meanwhile.
std::shared_ptr<OpenJob> find(RawPrintHandle handle)
{
    JobTable &t = table();
    std::lock_guard guard(t.lock);
    const auto it = t.jobs.find(handle);
    return it == t.jobs.end() ? nullptr : it->second;
}

// Only one caller gets the entry; a second call with the same handle gets null.
std::shared_ptr<OpenJob> take(RawPrintHandle handle)
{
    JobTable &t = table();
    std::lock_guard guard(t.lock);
    const auto it = t.jobs.find(handle);
    if (it == t.jobs.end())
        return nullptr;
    std::shared_ptr<OpenJob> job = std::move(it->second);
    t.jobs.erase(it);
    return job;
}

// A step that needs only a job still usable.
int jobAlive(RawPrintHandle handle)
{
    const std::shared_ptr<OpenJob> entry = find(handle);
    if (!entry)
        return -1;
    std::lock_guard guard(entry->lock);
    return entry->failed ? -1 : 1;
}

// Cancels the job behind the handle; later steps on it fail until EndRawPrintJob releases it.
void failJob(OpenJob &entry)
{
    // Keeps cancel() to one call per job. The caller must already hold the entry's lock.
    if (entry.failed)
        return;
    entry.failed = true;
    entry.job->cancel();
}

// For callers that hold no lock: it takes the entry's lock itself, so calling it from inside a
// step would lock the same mutex twice.
void failJob(RawPrintHandle handle)
{
    if (const std::shared_ptr<OpenJob> entry = find(handle)) {
        std::lock_guard guard(entry->lock);
        failJob(*entry);
    }
}

// The explicit lengths are needed because the bytes include zeros, at which a plain C string would
// end.
const QByteArray kLineFeed("\x0D\x00\x0A\x00", 4);
const QByteArray kFormFeed("\x0C\x00", 2);

// The first character of the text (a surrogate pair whole) that Windows-1252 lacks, or empty.
QString firstOutsideCp1252(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (!fitsCp1252(c))
            return c;
        // The loop adds the other 1, so a surrogate pair moves the index by 2 and its second half
        // is not tested alone.
        i += n - 1;
    }
    return {};
}

} // namespace

RawPrintTimeouts rawPrintTimeouts()
{
    JobTable &t = table();
    std::lock_guard guard(t.lock);
    return t.timeouts;
}

// Reaches only jobs opened later; an open job keeps the values it started with.
void setRawPrintTimeouts(const RawPrintTimeouts &timeouts)
{
    JobTable &t = table();
    std::lock_guard guard(t.lock);
    t.timeouts = timeouts;
}

namespace {

RawPrintHandle registerJob(std::unique_ptr<RawPrintJob> job)
{
    if (!job)
        return -1;
    // The job is already open here, so a slow connection does not hold the table's lock.
    auto entry = std::make_shared<OpenJob>();
    entry->job = std::move(job);
    JobTable &t = table();
    std::lock_guard guard(t.lock);
    const RawPrintHandle handle = ++t.lastHandle;
    t.jobs.emplace(handle, std::move(entry));
    return handle;
}

} // namespace

RawPrintHandle StartRawPrintJob(const QString &printerName, const QString &output,
                                const QString &documentName)
{
    const RawPrintTimeouts timeouts = rawPrintTimeouts();
    return registerJob(output.isEmpty() ? openCupsJob(printerName, documentName, timeouts)
                                        : openPortJob(output, timeouts));
}

RawPrintHandle StartRawPrintJobOn(const QString &server, const QString &printerName,
                                  const QString &documentName)
{
    return registerJob(openCupsJob(printerName, documentName, rawPrintTimeouts(), server));
}

int StartRawPrintPage(RawPrintHandle handle)
{
    return jobAlive(handle);
}

int PrintRawData(RawPrintHandle handle, const void *buffer, std::int64_t length)
{
    // Answered before the handle is looked up, so the handle plays no part in a zero-length write.
    if (length == 0)
        return 1;
    const std::shared_ptr<OpenJob> entry = find(handle);
    if (!entry)
        return -1;
    std::lock_guard guard(entry->lock);
    if (entry->failed)
        return -1;
    // A null buffer or a negative length counts as a failed write and cancels the job too.
    if (!buffer || length < 0 || !entry->job->write(static_cast<const char *>(buffer), length)) {
        failJob(*entry);
        return -1;
    }
    return 1;
}

int EndRawPrintPage(RawPrintHandle handle)
{
    return jobAlive(handle);
}

int EndRawPrintJob(RawPrintHandle handle)
{
    // Taken out first, so the handle is released whatever finish() answers. The pointer is
    // declared before the guard so that the mutex outlives its unlocking.
    const std::shared_ptr<OpenJob> entry = take(handle);
    if (!entry)
        return -1;
    std::lock_guard guard(entry->lock);
    if (entry->failed)
        return -1;
    return entry->job->finish() ? 1 : -1;
}

TWinRawPrinter::TWinRawPrinter(const QString &printerName, const QString &portName)
{
    FPrnHandle = StartRawPrintJob(printerName, portName, QStringLiteral("TWinRawPrinter Document"));
    if (FPrnHandle == -1)
        throw ERawPrinterException(QStringLiteral("StartRawPrintJob failed"));
    if (StartRawPrintPage(FPrnHandle) != 1) {
        // The destructor does not run when a constructor throws, so the job has to be released
        // here.
        EndRawPrintJob(FPrnHandle);
        FPrnHandle = -1;
        throw ERawPrinterException(QStringLiteral("StartRawPrintPage failed"));
    }
}

TWinRawPrinter::~TWinRawPrinter()
{
    // If the caller already ended the job through the handle, both calls find no entry and do
    // nothing.
    EndRawPrintPage(FPrnHandle);
    EndRawPrintJob(FPrnHandle);
}

void TWinRawPrinter::WriteBuf(const void *buffer, std::int64_t count)
{
    if (PrintRawData(FPrnHandle, buffer, count) != 1)
        throw ERawPrinterException(QStringLiteral("PrintRawData failed"));
}

void TWinRawPrinter::Write(const QByteArray &text)
{
    WriteBuf(text.constData(), text.size());
}

void TWinRawPrinter::Write(const QString &text)
{
    const QString refused = firstOutsideCp1252(text);
    if (!refused.isEmpty()) {
        // No write step runs for refused text, so the job is cancelled here rather than by
        // PrintRawData.
        failJob(FPrnHandle);
        throw ERawPrinterException(
            QStringLiteral("O texto a imprimir tem o caractere \u201C%1\u201D (U+%2), que a impressora não "
                           "recebe: só são aceitos os caracteres da página de código Windows-1252. "
                           "A impressão foi cancelada.")
                .arg(refused, QString::number(refused.toUcs4().value(0), 16)
                                  .toUpper()
                                  .rightJustified(4, QLatin1Char('0'))));
    }
    Write(toCp1252(text));
}

void TWinRawPrinter::Write(const char *text)
{
    Write(QString::fromUtf8(text));
}

void TWinRawPrinter::WriteLn(const QByteArray &text)
{
    // A failed write throws, so the line feed is not sent after it.
    Write(text);
    LineFeed();
}

void TWinRawPrinter::WriteLn(const QString &text)
{
    Write(text);
    LineFeed();
}

void TWinRawPrinter::WriteLn(const char *text)
{
    WriteLn(QString::fromUtf8(text));
}

void TWinRawPrinter::LineFeed()
{
    Write(kLineFeed);
}

void TWinRawPrinter::FormFeed()
{
    Write(kFormFeed);
}

} // namespace tavil::platform::print
