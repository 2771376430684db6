#pragma once

#include <chrono>
#include <functional>

namespace tavil::platform {

// Every pause the programs make on purpose (retries after a deadlock, reconnect tries, waits for a peer)
// goes through sleepFor, so tests replace the sleeper and count the pauses instead of waiting for them.
using Sleeper = std::function<void(std::chrono::milliseconds)>;

// Waits `pause` with the installed sleeper (by default the calling thread sleeps). Thread-safe.
void sleepFor(std::chrono::milliseconds pause);

// Installs a sleeper for the whole process and answers the one it replaces; an empty one restores the
// real sleep.
Sleeper setSleeper(Sleeper sleeper);

} // namespace tavil::platform
