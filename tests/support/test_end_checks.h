#pragma once

// Checks that run after every test of a binary. The shared test main installs the listener; a support
// library registers what it checks (the test database registers its books). A check answers one line per
// finding; findings fail the test that just ended, inside its own result, so the summary counts it under
// its name.

#include <functional>

#include <QStringList>

namespace tavil::test {

using ConferenciaFimDeTeste = std::function<QStringList()>;

// Adds a check run after every later test (in the order registered), for the rest of the binary.
void RegistraConferenciaFimDeTeste(ConferenciaFimDeTeste conferencia);

// Installs, once per binary (the shared test main), the listener that runs the registered checks.
void InstalaConferenciasFimDeTeste();

} // namespace tavil::test
