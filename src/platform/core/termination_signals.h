#pragma once

#include <functional>

class QObject;

// The desktop's log-out and the system's shutdown end a program with SIGTERM (a terminal's Ctrl+C with
// SIGINT). The signal handler only writes a byte to a pipe; the event loop reads it and calls `aoReceber`
// on the program's thread, where the program closes as its own exit does.
namespace tavil::platform {

// Installs the handler of SIGTERM and SIGINT for `dono`'s life (the previous handling comes back when it
// goes). `aoReceber` is called once per signal received. False when the pipe or a handler cannot be had.
bool InstalaSinaisEncerramento(QObject *dono, std::function<void(int sinal)> aoReceber);

} // namespace tavil::platform
