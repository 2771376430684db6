#include "platform/db/events.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/db/firebird_api.h"

namespace tavil::platform::db {

using namespace Firebird;

namespace {

constexpr unsigned char kEpbVersion1 = 1;

// Event parameter block: version byte, then per name its length, its bytes and a 4-byte count.
std::vector<unsigned char> eventBlock(const QStringList &names)
{
    std::vector<unsigned char> b{kEpbVersion1};
    for (const QString &name : names) {
        const QByteArray n = name.toUtf8();
        b.push_back(static_cast<unsigned char>(n.size()));
        b.insert(b.end(), n.begin(), n.end());
        b.insert(b.end(), 4, 0);
    }
    return b;
}

std::vector<unsigned> countsOf(const std::vector<unsigned char> &block)
{
    std::vector<unsigned> counts;
    for (size_t i = 1; i < block.size();) {
        const size_t len = block[i];
        i += 1 + len;
        if (i + 4 > block.size())
            break;
        counts.push_back(unsigned(block[i]) | unsigned(block[i + 1]) << 8 | unsigned(block[i + 2]) << 16 |
                         unsigned(block[i + 3]) << 24);
        i += 4;
    }
    return counts;
}

std::atomic<long long> g_retryPauseMs{5000};

} // namespace

struct EventListener::Impl
{
    class Delivery : public IEventCallbackImpl<Delivery, ThrowStatusWrapper>
    {
    public:
        explicit Delivery(Impl *owner) : m_owner(owner) {}
        void addRef() override {}
        int release() override { return 1; } // owned by Impl
        void eventCallbackFunction(unsigned length, const ISC_UCHAR *events) override
        {
            std::lock_guard lock(m_owner->mutex);
            m_owner->delivered.assign(events, events + length);
            m_owner->pending = true;
            m_owner->wake.notify_all();
        }

    private:
        Impl *m_owner;
    };

    QStringList names;
    Callback callback;
    Reconnected reconnected;
    Connection connection;
    Delivery delivery{this};
    IEvents *queued = nullptr;
    std::vector<unsigned char> block; // the counts last seen
    std::vector<unsigned char> delivered;
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    bool first = true;
    bool announce = false; // listening again: tell `reconnected` once the baseline is in
    std::thread thread;

    void queue()
    {
        IAttachment *att = connection.attachment();
        IEvents *next = fb::guarded(
            [&](auto *s) { return att->queEvents(s, &delivery, unsigned(block.size()), block.data()); });
        if (queued)
            queued->release();
        queued = next;
    }

    // Waits retryPause() or until stopped; false when stopped.
    bool pauseUnlessStopped()
    {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, retryPause(), [this] { return stopping; });
        return !stopping;
    }

    // The connection is gone: made again, without a bound, until it listens again (true) or the
    // listener is stopped (false).
    bool listenAgain()
    {
        if (queued) {
            queued->release(); // its attachment is dead: only our handle goes
            queued = nullptr;
        }
        for (;;) {
            if (!pauseUnlessStopped())
                return false;
            {
                std::lock_guard lock(mutex);
                pending = false;
                delivered.clear();
            }
            try {
                connection.close();
                connection.open();
                // The counts start again with the new attachment: the engine's first answer is a baseline.
                block = eventBlock(names);
                first = true;
                announce = true;
                queue();
                return true;
            } catch (const DbError &) {
                // still away: try again after the pause
            }
        }
    }

    void loop()
    {
        for (;;) {
            std::vector<unsigned char> got;
            bool woke = false;
            {
                std::unique_lock lock(mutex);
                woke = wake.wait_for(lock, retryPause(), [this] { return pending || stopping; });
                if (stopping)
                    return;
                if (woke) {
                    pending = false;
                    got.swap(delivered);
                }
            }
            // Nothing for a while, or the engine gave the request up (an empty answer): is the connection
            // still there? Alive, a request still waiting stays and one given up is made again.
            if (!woke || got.empty()) {
                if (!connection.ping()) {
                    if (!listenAgain())
                        return;
                    continue;
                }
                if (!woke)
                    continue;
                if (!queueAgain())
                    return;
                continue;
            }
            const std::vector<unsigned> before = countsOf(block);
            const std::vector<unsigned> after = countsOf(got);
            if (got.size() == block.size())
                block = got;
            // The engine answers the first request at once with the current counts: a baseline only.
            if (!first) {
                for (size_t i = 0; i < after.size() && i < before.size() && i < size_t(names.size()); ++i) {
                    if (after[i] > before[i] && callback) {
                        try {
                            callback(names[int(i)], int(after[i] - before[i]));
                        } catch (...) {
                            // An error of the receiver must not end the listener's thread.
                        }
                    }
                }
            } else if (announce) {
                announce = false;
                if (reconnected) {
                    try {
                        reconnected();
                    } catch (...) {
                        // as for the callback
                    }
                }
            }
            first = false;
            if (!queueAgain())
                return;
        }
    }

    // The next request; a connection found gone is made again. False when stopped.
    bool queueAgain()
    {
        try {
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return false;
            }
            // Not under the lock: the engine may deliver on its own thread while we queue.
            queue();
            return true;
        } catch (const DbError &) {
            return listenAgain();
        }
    }
};

EventListener::EventListener(const ConnectionParams &params, const QStringList &names, Callback callback,
                             Reconnected reconnected)
    : d(std::make_unique<Impl>())
{
    if (names.isEmpty() || names.size() > 15)
        throw DbError(QStringLiteral("Um ouvinte de eventos recebe de 1 a 15 nomes."));
    for (const QString &n : names) {
        if (n.isEmpty() || n.toUtf8().size() > 255)
            throw DbError(QStringLiteral("Nome de evento inválido: %1").arg(n));
    }
    d->names = names;
    d->callback = std::move(callback);
    d->reconnected = std::move(reconnected);
    d->connection.params() = params;
    d->connection.open();
    d->block = eventBlock(names);
    d->queue();
    // Registered only once the engine's first answer (the baseline counts) is in: an event posted right
    // after the constructor returns must not be taken for that baseline and lost. The bound only keeps a
    // silent engine from holding the caller; the answer normally comes at once.
    {
        std::unique_lock lock(d->mutex);
        d->wake.wait_for(lock, std::chrono::seconds(10), [this] { return d->pending; });
    }
    d->thread = std::thread([impl = d.get()] { impl->loop(); });
}

EventListener::~EventListener()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
        d->wake.notify_all();
    }
    if (d->thread.joinable())
        d->thread.join();
    if (d->queued) {
        CheckStatusWrapper st(fb::master()->getStatus());
        d->queued->cancel(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            d->queued->release();
        st.dispose();
        d->queued = nullptr;
    }
    d->connection.close();
}

const QStringList &EventListener::names() const
{
    return d->names;
}

std::chrono::milliseconds EventListener::retryPause()
{
    return std::chrono::milliseconds(g_retryPauseMs.load());
}

void EventListener::setRetryPause(std::chrono::milliseconds pause)
{
    g_retryPauseMs.store(std::max<long long>(1, pause.count()));
}

} // namespace tavil::platform::db
