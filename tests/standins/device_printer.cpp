#include "standins/device_printer.h"

#include <chrono>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "standins/loopback.h"

namespace tavil::test {

namespace {

// The steady clock does not jump when the system's time is set, so the quiet intervals stay true.
long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// write() may take only part of the bytes: if 4 of 10 went out, the next round starts at byte 4.
// Interrupted or momentarily refused writes are tried again; another error drops the rest without
// a report.
void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

} // namespace

std::function<std::chrono::steady_clock::time_point()> steppingClock(std::chrono::milliseconds step)
{
    // Shared, so that copies of the returned function advance the same time. With a step of 100 ms
    // the first look gives the start plus 100 ms, the second plus 200 ms.
    auto t = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    return [t, step] { return *t += step; };
}

QByteArray ScriptedPrinter::received(int quietMs)
{
    const long long start = nowMs();
    for (;;) {
        const long long l = m_lastByteMs.load();
        const long long t = nowMs();
        // Before the first byte the quiet time counts from this call, later from the last byte:
        // with quietMs 200 and a last byte 250 ms old it returns at once. The record is not
        // cleared, so a later call gives the earlier bytes too.
        if ((l == 0 ? t - start : t - l) >= quietMs || t - start > 10000)
            break;
        ::usleep(10000);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void ScriptedPrinter::setReply(PrinterReply reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = std::move(reply);
}

QByteArray ScriptedPrinter::take(const char *data, qint64 length)
{
    QByteArray answer;
    {
        // The handler runs with the mutex held, so it must not call received() or setReply() on
        // the same printer: it would wait for itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        const QByteArray block(data, length);
        m_received += block;
        if (m_reply)
            answer = m_reply(block);
    }
    m_lastByteMs = nowMs();
    return answer;
}

PtyPrinter::PtyPrinter(PrinterReply reply) : ScriptedPrinter(std::move(reply))
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    // On failure m_master goes back to -1, which makes isOpen() false, and no thread is started.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    // Kept open so that the master side never sees a hang-up between the program's openings.
    m_slaveKeep = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A terminal's usual settings echo input and translate line ends; raw mode lets the bytes
    // through unchanged.
    termios tio{};
    if (m_slaveKeep >= 0 && ::tcgetattr(m_slaveKeep, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slaveKeep, TCSANOW, &tio);
    }
    m_thread = std::thread([this] { serve(); });
}

PtyPrinter::~PtyPrinter()
{
    // The thread uses the descriptors until it is joined, so they are closed only afterwards.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slaveKeep >= 0)
        ::close(m_slaveKeep);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPrinter::send(const QByteArray &bytes)
{
    if (m_master >= 0)
        writeAll(m_master, bytes);
}

void PtyPrinter::serve()
{
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        // The 20 ms limit bounds how long the destructor waits for m_stop to be noticed on an idle
        // line.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        // The handler sees what one read gave, at most 4096 bytes, so a message may reach it in
        // several blocks.
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        const QByteArray answer = take(buffer, n);
        if (!answer.isEmpty())
            writeAll(m_master, answer);
    }
}

TcpScriptedPrinter::TcpScriptedPrinter(PrinterReply reply) : ScriptedPrinter(std::move(reply))
{
    m_listener = listenLoopback(4, m_port);
    if (m_listener >= 0)
        m_thread = std::thread([this] { serve(); });
}

TcpScriptedPrinter::~TcpScriptedPrinter()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString TcpScriptedPrinter::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void TcpScriptedPrinter::serve()
{
    while (!m_stop) {
        pollfd l{m_listener, POLLIN, 0};
        if (::poll(&l, 1, 20) <= 0)
            continue;
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Serves this connection until the peer closes it; further clients wait in the listener's
        // queue meanwhile.
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            const QByteArray answer = take(buffer, n);
            // MSG_NOSIGNAL turns a peer that has already gone into an error, where SIGPIPE would
            // end the whole test process.
            if (!answer.isEmpty())
                ::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        }
        ::close(fd);
    }
}

} // namespace tavil::test
