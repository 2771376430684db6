#include "standins/raw_port_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "standins/loopback.h"

namespace tavil::test {

namespace {

bool readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

QString loopbackAddress(int port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

} // namespace

RawPortPrinter::RawPortPrinter(Behaviour behaviour, qint64 hangUpAfter)
    : m_behaviour(behaviour), m_hangUpAfter(hangUpAfter)
{
    m_listener = listenLoopback(1, m_port);
    if (m_listener >= 0)
        m_thread = std::thread([this] { serve(); });
}

RawPortPrinter::~RawPortPrinter()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString RawPortPrinter::address() const
{
    return loopbackAddress(m_port);
}

QByteArray RawPortPrinter::received()
{
    m_awaited = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

void RawPortPrinter::serve()
{
    // The connection is awaited for as long as the test runs its program (a busy machine only makes it
    // later); once the test asks for what was received, at most 30 s more, and at most 30 s for each piece
    // of it, so a broken test cannot hang.
    constexpr int kWaitMs = 30000;
    constexpr int kStepMs = 50;
    int waited = 0;
    while (!m_stop && !readable(m_listener, kStepMs))
        if (m_awaited && (waited += kStepMs) >= kWaitMs)
            return;
    if (m_stop)
        return;
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    m_accepted = true;
    if (m_behaviour == Behaviour::NeverRead) {
        while (!m_stop)
            ::usleep(kStepMs * 1000);
        ::close(fd);
        return;
    }
    char buffer[65536];
    waited = 0;
    for (;;) {
        if (m_behaviour == Behaviour::HangUpAfter && m_received.size() >= m_hangUpAfter)
            break;
        if (!readable(fd, kStepMs)) {
            if (m_stop || (waited += kStepMs) >= kWaitMs)
                break;
            continue;
        }
        waited = 0;
        qint64 wanted = sizeof buffer;
        if (m_behaviour == Behaviour::HangUpAfter)
            wanted = std::min<qint64>(wanted, m_hangUpAfter - m_received.size());
        const ssize_t n = ::recv(fd, buffer, size_t(wanted), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        m_received.append(buffer, n);
    }
    ::close(fd);
}

SilentPort::SilentPort()
{
    // A backlog of 0 lets one connection wait in the accept queue; each one after that gets no answer.
    m_listener = listenLoopback(0, m_port);
    if (m_listener < 0)
        return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(m_port));
    for (int i = 0; i < 8 && !m_silent; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        m_fillers.push_back(fd);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 || errno != EINPROGRESS)
            continue;
        pollfd p{fd, POLLOUT, 0};
        m_silent = ::poll(&p, 1, 300) == 0;
    }
}

SilentPort::~SilentPort()
{
    for (int fd : m_fillers)
        ::close(fd);
    if (m_listener >= 0)
        ::close(m_listener);
}

QString SilentPort::address() const
{
    return loopbackAddress(m_port);
}

} // namespace tavil::test
