#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

namespace tavil::test {

// A network printer's raw port (as port 9100 of a real one) on 127.0.0.1 and a free port. It takes one
// connection and records what arrives.
class RawPortPrinter
{
public:
    enum class Behaviour {
        Record,      // reads until the sender closes
        HangUpAfter, // reads `hangUpAfter` bytes, then closes the connection (a printer switched off)
        NeverRead,   // accepts and never reads (a printer out of paper): the sender's buffers fill up
    };

    explicit RawPortPrinter(Behaviour behaviour = Behaviour::Record, qint64 hangUpAfter = 0);
    ~RawPortPrinter();
    RawPortPrinter(const RawPortPrinter &) = delete;
    RawPortPrinter &operator=(const RawPortPrinter &) = delete;

    bool isListening() const { return m_listener >= 0; }
    int port() const { return m_port; }
    // "127.0.0.1:<port>"
    QString address() const;

    // Waits until the connection ended (at most 30 s from this call when none came yet) and answers the
    // bytes received.
    QByteArray received();
    // Whether a connection was accepted and ended (after received()).
    bool sawConnection() const { return m_accepted; }

private:
    void serve();

    Behaviour m_behaviour;
    qint64 m_hangUpAfter;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_accepted{false};
    std::atomic<bool> m_awaited{false}; // received() was called
    QByteArray m_received;
    std::thread m_thread;
};

// A listening port that answers no connection: its accept queue is full, so a new connection is left
// without answer (as a printer switched off on the network, or an address nobody has).
class SilentPort
{
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort &) = delete;
    SilentPort &operator=(const SilentPort &) = delete;

    // True when a further connection indeed gets no answer.
    bool isSilent() const { return m_silent; }
    QString address() const;

private:
    int m_listener = -1;
    int m_port = 0;
    bool m_silent = false;
    std::vector<int> m_fillers;
};

} // namespace tavil::test
