#pragma once

#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/device_printer.h"

namespace tavil::test {

// One step of a scale's script: when the program's bytes hold `request`, the scale answers `answer`.
struct ScaleStep
{
    QByteArray request;
    QByteArray answer;
};

// A serial checkout scale at the far end of a pseudo-terminal. It plays its script in order: the bytes
// received gather until they hold the next step's request, which is answered and consumed. Bytes no step
// asks for get no answer (silence). With `repeatLast` the last step answers again and again (a scale asked
// on every pass). `send` writes bytes unasked (the scales that send on their own).
class PtyScale
{
public:
    explicit PtyScale(std::vector<ScaleStep> script = {}, bool repeatLast = false);
    PtyScale(const PtyScale &) = delete;
    PtyScale &operator=(const PtyScale &) = delete;

    bool isOpen() const { return m_pty.isOpen(); }
    QString devicePath() const { return m_pty.devicePath(); }
    void send(const QByteArray &bytes) { m_pty.send(bytes); }
    // Every byte received so far, once nothing arrived for `quietMs`.
    QByteArray received(int quietMs = 100) { return m_pty.received(quietMs); }
    // How many requests were answered.
    int answered();

private:
    QByteArray reply(const QByteArray &block);

    std::mutex m_mutex;
    std::vector<ScaleStep> m_script;
    bool m_repeatLast;
    size_t m_next = 0;
    int m_answered = 0;
    QByteArray m_pending;
    PtyPrinter m_pty;
};

} // namespace tavil::test
