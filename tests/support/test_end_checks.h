#pragma once

// Checks that run after every test of a binary. The shared test main installs the listener; a support
// library registers what it checks (the test database registers its books, a private server its own). A
// check answers one line per finding; findings fail the test that just ended, inside its own result, so
// the summary counts it under its name.
//
// A test's tear-down may undo what the checks look at (a fixture emptying the ledger): what does so runs
// ConfereAntesDeDesfazer first, so the test is judged on what it left before its fixture cleaned up.

#include <functional>

#include <QStringList>

namespace tavil::test {

using ConferenciaFimDeTeste = std::function<QStringList()>;

// Adds a check run after every later test (in the order registered), until it is removed; answers its
// handle.
int RegistraConferenciaFimDeTeste(ConferenciaFimDeTeste conferencia);
// Stops the check of `registro` (a private server that goes away).
void RemoveConferenciaFimDeTeste(int registro);

// Runs every registered check now and fails the running test with their findings, under its name; outside
// a test (a suite's set-up) nothing runs.
void ConfereAntesDeDesfazer();
// The same for one check.
void ConfereAgora(const ConferenciaFimDeTeste &conferencia);

// Installs, once per binary (the shared test main), the listener that runs the registered checks.
void InstalaConferenciasFimDeTeste();

} // namespace tavil::test
