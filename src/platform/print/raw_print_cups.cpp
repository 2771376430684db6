#include "platform/print/raw_print_job.h"

#include <cups/cups.h>

namespace tavil::platform::print {

namespace {

// Gives up a wait that passed the time-out (libcups otherwise asks again and keeps waiting).
int giveUp(http_t *, void *)
{
    return 0;
}

// A connection of its own to the scheduler the system names (or to the one of `server`), so each job
// has its own request stream and the connection time-out holds.
http_t *connectScheduler(const RawPrintTimeouts &timeouts, const QByteArray &server)
{
    http_t *http = httpConnect2(server.isEmpty() ? cupsServer() : server.constData(), ippPort(), nullptr,
                                AF_UNSPEC, cupsEncryption(), 1, timeouts.connectMs, nullptr);
    if (http)
        httpSetTimeout(http, timeouts.writeMs / 1000.0, giveUp, nullptr);
    return http;
}

class CupsRawJob final : public RawPrintJob
{
public:
    CupsRawJob(http_t *http, QByteArray queue, int jobId, RawPrintTimeouts timeouts, QByteArray server)
        : m_http(http), m_queue(std::move(queue)), m_jobId(jobId), m_timeouts(timeouts),
          m_server(std::move(server))
    {
    }
    ~CupsRawJob() override
    {
        if (m_http)
            cancel();
    }

    bool write(const char *data, std::int64_t length) override
    {
        if (!m_http)
            return false;
        return cupsWriteRequestData(m_http, data, size_t(length)) == HTTP_STATUS_CONTINUE;
    }

    bool finish() override
    {
        if (!m_http)
            return false;
        const ipp_status_t status = cupsFinishDocument(m_http, m_queue.constData());
        if (status > IPP_STATUS_OK_CONFLICTING) {
            cancel();
            return false;
        }
        httpClose(m_http);
        m_http = nullptr;
        return true;
    }

    void cancel() override
    {
        // The job's connection may be in the middle of a request: the cancellation goes on a new one.
        if (m_http) {
            httpClose(m_http);
            m_http = nullptr;
        }
        if (http_t *http = connectScheduler(m_timeouts, m_server)) {
            cupsCancelJob2(http, m_queue.constData(), m_jobId, 0);
            httpClose(http);
        }
    }

private:
    http_t *m_http;
    QByteArray m_queue;
    int m_jobId;
    RawPrintTimeouts m_timeouts;
    QByteArray m_server;
};

} // namespace

std::unique_ptr<RawPrintJob> openCupsJob(const QString &queue, const QString &documentName,
                                         const RawPrintTimeouts &timeouts, const QString &server)
{
    if (queue.isEmpty())
        return nullptr;
    const QByteArray host = server.toUtf8();
    http_t *http = connectScheduler(timeouts, host);
    if (!http)
        return nullptr;
    const QByteArray name = queue.toUtf8();
    const QByteArray title = documentName.toUtf8();
    const int jobId = cupsCreateJob(http, name.constData(), title.constData(), 0, nullptr);
    if (jobId <= 0) {
        httpClose(http);
        return nullptr;
    }
    auto job = std::make_unique<CupsRawJob>(http, name, jobId, timeouts, host);
    if (cupsStartDocument(http, name.constData(), jobId, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        job->cancel();
        return nullptr;
    }
    return job;
}

} // namespace tavil::platform::print
