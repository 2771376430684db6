#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace tavil::platform::db {

// Listens for database events (POST_EVENT in procedures and triggers; sp_post_event posts one by name).
//
// The listener opens a connection of its own with the given parameters and waits on a thread of its
// own. Each time committed transactions have posted some of the names, `callback` is called ON THAT
// THREAD with the name and how many times it was posted since the last call. To handle events on the
// Qt main thread, forward them from the callback, e.g.
//     QMetaObject::invokeMethod(receiver, [=] { receiver->onEvent(name, count); }, Qt::QueuedConnection);
// The destructor stops listening and waits for a running callback to return (so the callback must
// not wait for the destroying thread).
//
// A listener outlives its server: when its connection is lost (found by the engine or by a check every
// retryPause()), it makes the connection again every retryPause(), without a bound, and listens again.
// Events posted while it was not listening are not heard: `reconnected` is called on its thread once it
// listens again, so that the receiver re-reads what the events would have told.
class EventListener
{
public:
    using Callback = std::function<void(const QString &name, int count)>;
    using Reconnected = std::function<void()>;

    // At most 15 names (a limit of the engine's event block), each up to 255 bytes. The first connection
    // is made here: its failure reaches the caller.
    EventListener(const ConnectionParams &params, const QStringList &names, Callback callback,
                  Reconnected reconnected = {});
    ~EventListener();
    EventListener(const EventListener &) = delete;
    EventListener &operator=(const EventListener &) = delete;

    const QStringList &names() const;

    // The pause between the tries to make a lost connection again, and between the checks that the
    // connection is alive: 5 s. Process-wide; tests shorten it.
    static std::chrono::milliseconds retryPause();
    static void setRetryPause(std::chrono::milliseconds pause);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavil::platform::db
