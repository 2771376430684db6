/*
 * Pauses through a replaceable function guarded by g_mutex, or with a real sleep when none is set.
 */
#include "platform/core/sleeper.h"

#include <mutex>
#include <thread>

namespace tavil::platform {

namespace {

std::mutex g_mutex;
Sleeper g_sleeper;

} // namespace

void sleepFor(std::chrono::milliseconds pause)
{
    Sleeper sleeper;
    {
        std::lock_guard lock(g_mutex);
        // Copied so that the pause runs without holding the lock.
        sleeper = g_sleeper;
    }
    if (sleeper)
        sleeper(pause);
    else if (pause.count() > 0)
        std::this_thread::sleep_for(pause);
}

Sleeper setSleeper(Sleeper sleeper)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_sleeper, sleeper);
    return sleeper;
}

} // namespace tavil::platform
