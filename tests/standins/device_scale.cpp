/*
 * Plays a scripted scale on top of PtyPrinter, whose thread hands each block to reply() while the
 * test reads the count through answered() under the same mutex.
 */
#include "standins/device_scale.h"

namespace tavil::test {

PtyScale::PtyScale(std::vector<ScaleStep> script, bool repeatLast)
    : m_script(std::move(script)), m_repeatLast(repeatLast),
      m_pty([this](const QByteArray &block) { return reply(block); })
{
}

int PtyScale::answered()
{
    std::lock_guard lock(m_mutex);
    return m_answered;
}

QByteArray PtyScale::reply(const QByteArray &block)
{
    std::lock_guard lock(m_mutex);
    m_pending += block;
    QByteArray answer;
    for (;;) {
        if (m_next >= m_script.size()) {
            if (!m_repeatLast || m_script.empty())
                break;
            // Steps back onto the last step, so that it can match again.
            m_next = m_script.size() - 1;
        }
        const ScaleStep &step = m_script[m_next];
        const qsizetype at = m_pending.indexOf(step.request);
        if (step.request.isEmpty() || at < 0)
            break;
        // Bytes ahead of the request go with it: "xxW" with request "W" leaves nothing. The loop
        // then goes on, so one block holding two requests gets both answers joined.
        m_pending.remove(0, at + step.request.size());
        answer += step.answer;
        ++m_answered;
        ++m_next;
    }
    return answer;
}

} // namespace tavil::test
