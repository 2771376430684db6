#pragma once

#include <functional>

class QObject;

namespace tavil::platform {

// A termination signal closes a program as its own "Sair" does, without asking anything: the open dialogs
// are cancelled, the innermost first, without their closing questions (what they held is abandoned, its
// transaction rolled back); meanwhile no message shows and a question gets "Não" ("Cancelar" where it has
// no "Não"); once no dialog is left `fechaPrincipal` closes the main window and ends the event loop.
// Should the program still run `prazoMs` after the signal (a dialog that keeps coming back), the process
// ends there. A dialog opened later (the closing's own) is cancelled as well. Called on the program's thread
// by the handler of the signals; a second signal while the closing runs changes nothing. Everything is undone
// when `dono` goes.
void EncerraPorSinal(QObject *dono, std::function<void()> fechaPrincipal, int prazoMs);

} // namespace tavil::platform
