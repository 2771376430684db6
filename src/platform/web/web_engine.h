#pragma once

#include <functional>

// The embedded web engine of the windows that show HTML pages. It is part of the build only when the
// build found Qt WebEngine; even then it may be unable to start in this process (its helper program is
// missing, or the process runs as the administrator with the engine's sandbox on, which the engine refuses
// by ending the whole process). Windows ask before they create a web view and show their page another way
// when the answer is no.
namespace tavil::platform {

// Whether the build has the web engine.
bool MotorWebCompilado();

// Whether a web view may be created now: the replaceable check (tests and the program may install their
// own), by default MotorWebCompilado() and VerificaInicioMotorWeb().
bool MotorWebDisponivel();

// Installs the check MotorWebDisponivel asks (empty: the default check); returns the one replaced.
std::function<bool()> DefineVerificacaoMotorWeb(std::function<bool()> verificacao);

// The default check of the process: the engine's helper program exists and, for the administrator, the
// sandbox has been switched off on purpose (QTWEBENGINE_DISABLE_SANDBOX or "--no-sandbox" in
// QTWEBENGINE_CHROMIUM_FLAGS).
bool VerificaInicioMotorWeb();

// What the engine needs before the application object is created (shared OpenGL contexts). Called by the
// programs' entry points.
void PreparaMotorWeb();

} // namespace tavil::platform
