#pragma once

// The guard that nothing interactive runs while a write transaction is open: every message and question
// of a test binary reaches ConfereSemTransacaoDeEscrita first (the binary's default hook and
// RecordingMessageHook call it), every dialog or modal window shown ConfereJanelaSemTransacaoDeEscrita, and
// a message shown, a question asked or a window opened while the calling thread holds an active write
// transaction on any connection fails the running test with the text and the connection.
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

// The same for a window: every dialog shown (by exec() or show()) and every other modal window of the
// application passes here when it shows, and fails the running test while the showing thread holds an
// active write transaction (the binary's application gets the check when it is created).
void ConfereJanelaSemTransacaoDeEscrita(const QString &janela);

// Whether the guard checks; DefineGuardaTransacoes turns it on or off for the binary (the guard's own
// tests).
bool GuardaTransacoesLigada();
void DefineGuardaTransacoes(bool liga);

// Installs, once per binary (the shared test main), the default hook that answers like the silent one
// and checks every message and question.
void InstalaGuardaTransacoes();

} // namespace tavil::test
