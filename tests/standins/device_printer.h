#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <QByteArray>
#include <QString>

namespace tavil::test {

// What a printer stand-in answers to each block of bytes it reads (empty: nothing).
using PrinterReply = std::function<QByteArray(const QByteArray &block)>;

// A clock for a device's time-outs that moves `step` at every look, so that waits end without waiting.
std::function<std::chrono::steady_clock::time_point()> steppingClock(std::chrono::milliseconds step);

// What both stand-ins share: the record of what arrived and the answers of the handler.
class ScriptedPrinter
{
public:
    explicit ScriptedPrinter(PrinterReply reply) : m_reply(std::move(reply)) {}
    // Waits until nothing arrived for `quietMs` (at most 10 s) and answers every byte received so far.
    QByteArray received(int quietMs = 200);
    void setReply(PrinterReply reply);

protected:
    // Records a block that arrived and answers it.
    QByteArray take(const char *data, qint64 length);

private:
    PrinterReply m_reply;
    std::mutex m_mutex;
    QByteArray m_received;
    std::atomic<long long> m_lastByteMs{0};
};

// A device at the far end of a pseudo-terminal: the program opens `devicePath()` as its serial port; the
// stand-in reads what arrives on the master side, records it and writes the handler's answers back.
class PtyPrinter : public ScriptedPrinter
{
public:
    explicit PtyPrinter(PrinterReply reply = {});
    ~PtyPrinter();
    PtyPrinter(const PtyPrinter &) = delete;
    PtyPrinter &operator=(const PtyPrinter &) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString devicePath() const { return m_path; }
    // Writes bytes to the program unasked (a device that sends on its own).
    void send(const QByteArray &bytes);

private:
    void serve();

    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A network printer's raw port on 127.0.0.1 that answers queries through the handler; it takes any number
// of connections, one after another.
class TcpScriptedPrinter : public ScriptedPrinter
{
public:
    explicit TcpScriptedPrinter(PrinterReply reply = {});
    ~TcpScriptedPrinter();
    TcpScriptedPrinter(const TcpScriptedPrinter &) = delete;
    TcpScriptedPrinter &operator=(const TcpScriptedPrinter &) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString address() const;

private:
    void serve();

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace tavil::test
