#pragma once

// The guard that nothing interactive runs while a write transaction is open: every message and question
// of a test binary reaches ConfereSemTransacaoDeEscrita first (the binary's default hook and
// RecordingMessageHook call it), and a message shown or a question asked while the calling thread holds
// an active write transaction on any connection fails the running test with the text and the connection.
// Read-only transactions, and the one a query starts for itself to read a plain select, hold no row and
// are left out. A message kept by TMensagensAdiadas is shown, and checked, once the transaction ended.
//
// The guard is on for every test binary; TAVIL_GUARDA_TRANSACOES=0 in the environment turns it off (=1 on).
// The entries of RecordingMessageHook tell the write transactions held at each message whatever the switch.
// TAVIL_GUARDA_PILHA=1 adds the calling frames to the failure (to find the routine that showed it).

#include <QString>

namespace tavil::test {

// Fails the running test (ADD_FAILURE) when the calling thread holds an active write transaction.
void ConfereSemTransacaoDeEscrita(const QString &texto, bool pergunta);

// Whether the guard checks; DefineGuardaTransacoes turns it on or off for the binary (the guard's own
// tests).
bool GuardaTransacoesLigada();
void DefineGuardaTransacoes(bool liga);

// Installs, once per binary (the shared test main), the default hook that answers like the silent one
// and checks every message and question.
void InstalaGuardaTransacoes();

} // namespace tavil::test
