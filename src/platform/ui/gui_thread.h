#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace tavil::platform {

// Runs `f` on the application's thread and waits for it (at once when already there or without an
// application): windows asked for by a worker are shown by the user-interface thread.
template <typename F> auto onGuiThread(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return f();
    if constexpr (std::is_void_v<decltype(f())>) {
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    } else {
        decltype(f()) result{};
        QMetaObject::invokeMethod(
            app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Hands `f` to the application's thread without waiting (at once when already there): a display that
// follows a worker's progress.
template <typename F> void postToGuiThread(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

} // namespace tavil::platform
