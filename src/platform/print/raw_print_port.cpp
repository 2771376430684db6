/*
 * Opens an output as a file descriptor and writes the document straight to it. A leading slash
 * selects a path, written with blocking calls; other text must parse as a host and port, and is
 * reached over a non-blocking socket whose waits go through poll. Both job kinds own their
 * descriptor and set it to -1 once closed, so finishing, cancelling and destroying in turn close
 * it only once. Cancelling closes the descriptor but cannot recall bytes already sent.
 */
#include "platform/print/raw_print_job.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <QFile>
#include <QRegularExpression>

namespace tavil::platform::print {

namespace {

constexpr const char *kDefaultRawPort = "9100";

// Writes every byte to a blocking descriptor.
bool writeAll(int fd, const char *data, std::int64_t length)
{
    // One call may take only part of the data: if 6 of 10 bytes go, the next round offers the last
    // 4. A signal that interrupts the call is not a failure.
    while (length > 0) {
        const ssize_t n = ::write(fd, data, size_t(length));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

// A file, or the device file of a printer.
class PathRawJob final : public RawPrintJob
{
public:
    explicit PathRawJob(int fd) : m_fd(fd) {}
    ~PathRawJob() override { cancel(); }

    bool write(const char *data, std::int64_t length) override
    {
        return m_fd >= 0 && writeAll(m_fd, data, length);
    }
    bool finish() override
    {
        if (m_fd < 0)
            return false;
        const int fd = m_fd;
        // Cleared before closing, so the destructor's cancel() does not close the same number
        // again, which may by then belong to another file.
        m_fd = -1;
        // Closing can report a write error that came late, so its result decides the answer.
        return ::close(fd) == 0;
    }
    void cancel() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::unique_ptr<RawPrintJob> openPath(const QString &path)
{
    // Write only, never as a controlling terminal, created when missing. O_NONBLOCK keeps the open
    // itself from waiting (a pipe with no reader, a serial line without carrier); the writes then
    // block as the device makes them.
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking mode has to be restored: writeAll takes EAGAIN as a failure, so a device that is
    // merely busy would end the job.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PathRawJob>(fd);
}

using Clock = std::chrono::steady_clock;

// Does not go below 0, because poll reads a negative time-out as waiting without limit.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for `events` on the socket; false on time-out or error.
bool waitFor(int fd, short events, int timeoutMs)
{
    // A fixed deadline keeps signals from stretching the wait: with 5000 ms, an interruption after
    // 2000 leaves 3000 for the next poll.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        // An error or hang-up reported without the requested event answers false.
        return n > 0 && (p.revents & events);
    }
}

// A network printer's raw port.
class SocketRawJob final : public RawPrintJob
{
public:
    SocketRawJob(int fd, int writeTimeoutMs) : m_fd(fd), m_writeTimeoutMs(writeTimeoutMs) {}
    ~SocketRawJob() override { cancel(); }

    bool write(const char *data, std::int64_t length) override
    {
        if (m_fd < 0 || peerGone())
            return false;
        while (length > 0) {
            // MSG_NOSIGNAL makes a broken connection return an error here instead of raising
            // SIGPIPE, which by default ends the process.
            const ssize_t n = ::send(m_fd, data, size_t(length), MSG_NOSIGNAL);
            if (n > 0) {
                data += n;
                length -= n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // The send buffer is full. The time-out starts anew at each such wait, so it limits a
            // stall and not the time of the whole document.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                waitFor(m_fd, POLLOUT, m_writeTimeoutMs))
                continue;
            return false;
        }
        return true;
    }
    bool finish() override
    {
        if (m_fd < 0)
            return false;
        int error = 0;
        socklen_t len = sizeof error;
        // Collects any error still pending on the socket, then ends the sending side. The result
        // is taken before cancel() closes the descriptor.
        const bool ok = !peerGone() && ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
                        error == 0 && ::shutdown(m_fd, SHUT_WR) == 0;
        cancel();
        return ok;
    }
    void cancel() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    // The printer closed the connection (or it broke): bytes sent now would be lost unseen.
    bool peerGone() const
    {
        pollfd p{m_fd, POLLRDHUP, 0};
        // A zero time-out only looks and does not wait. poll reports POLLHUP and POLLERR without
        // being asked for them.
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    int m_fd;
    int m_writeTimeoutMs;
};

// Connects within the time-out to the first address of the host that answers.
int connectTcp(const QByteArray &host, const QByteArray &port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
        return -1;
    // The addresses share one deadline: if the first uses 4000 of 5000 ms, the next has 1000 left.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int result = -1;
    for (addrinfo *a = found; a && result < 0 && msLeft(deadline) > 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // A non-blocking connect normally goes on in the background. Writable means only that the
        // attempt is over; SO_ERROR then tells whether it succeeded.
        if (!connected && errno == EINPROGRESS && waitFor(fd, POLLOUT, msLeft(deadline))) {
            int error = 0;
            socklen_t len = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
        // The winning socket stays non-blocking, which the EAGAIN branch of SocketRawJob::write
        // relies on for its time-out.
        if (connected)
            result = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    return result;
}

// "host:port", "[address]:port", "socket://host[:port][/]" (the URI form of the CUPS socket device).
bool parseTcp(QString output, QByteArray &host, QByteArray &port)
{
    static const QLatin1String scheme("socket://");
    const bool uri = output.startsWith(scheme, Qt::CaseInsensitive);
    if (uri) {
        output.remove(0, scheme.size());
        if (output.endsWith(QLatin1Char('/')))
            output.chop(1);
    }
    // Group 1 is a bracketed address and group 2 a plain host. An IPv6 address without brackets
    // does not match, since its colons could not be told from the port's.
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:\[([0-9A-Fa-f:.]+)\]|([^/:\[\]\s]+))(?::(\d{1,5}))?$)"));
    const QRegularExpressionMatch m = form.match(output);
    if (!m.hasMatch())
        return false;
    // Only one of the two groups can match and the other is empty, so joining them gives the host.
    host = (m.captured(1) + m.captured(2)).toUtf8();
    const QString number = m.captured(3);
    if (number.isEmpty()) {
        if (!uri)
            return false;
        port = kDefaultRawPort;
        return true;
    }
    const int value = number.toInt();
    // The pattern lets five digits through, so 0 and 99999 are refused here; "09100" is passed on
    // as 9100.
    if (value < 1 || value > 65535)
        return false;
    port = QByteArray::number(value);
    return true;
}

} // namespace

std::unique_ptr<RawPrintJob> openPortJob(const QString &output, const RawPrintTimeouts &timeouts)
{
    if (output.startsWith(QLatin1Char('/')))
        return openPath(output);
    QByteArray host;
    QByteArray port;
    if (!parseTcp(output, host, port))
        return nullptr;
    const int fd = connectTcp(host, port, timeouts.connectMs);
    if (fd < 0)
        return nullptr;
    return std::make_unique<SocketRawJob>(fd, timeouts.writeMs);
}

} // namespace tavil::platform::print
