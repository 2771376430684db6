#pragma once

// A sleeper for tests: records every pause the code under test asks for and returns at once, so tests
// count pauses instead of timing them. Installed for the life of the object.
//
//     test::CountingSleeper pausas;
//     ... code under test ...
//     EXPECT_EQ(pausas.count(), 3);

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/sleeper.h"

namespace tavil::test {

class CountingSleeper
{
public:
    // `onPause` (optional) runs on every pause, after it is recorded (e.g. to restart a server).
    explicit CountingSleeper(std::function<void(std::chrono::milliseconds)> onPause = {})
        : m_onPause(std::move(onPause))
    {
        m_previous = platform::setSleeper([this](std::chrono::milliseconds pause) {
            {
                std::lock_guard lock(m_mutex);
                m_pauses.push_back(pause);
            }
            if (m_onPause)
                m_onPause(pause);
        });
    }
    ~CountingSleeper() { platform::setSleeper(m_previous); }
    CountingSleeper(const CountingSleeper &) = delete;
    CountingSleeper &operator=(const CountingSleeper &) = delete;

    std::vector<std::chrono::milliseconds> pauses() const
    {
        std::lock_guard lock(m_mutex);
        return m_pauses;
    }
    int count() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_pauses.size());
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_pauses.clear();
    }

private:
    std::function<void(std::chrono::milliseconds)> m_onPause;
    platform::Sleeper m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::chrono::milliseconds> m_pauses;
};

} // namespace tavil::test
