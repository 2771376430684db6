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

// Puts this handler back in force while one is installed (nothing otherwise). The embedded database client
// sets its own handling of both signals when its first attachment opens (it would shut the attachments
// down and leave the program running); the database layer calls this after every attachment it opens.
void ReafirmaSinaisEncerramento();

// True once a termination signal was received by an installed handler: the program is closing without
// asking anything.
bool EncerrandoPorSinal();

} // namespace tavil::platform
