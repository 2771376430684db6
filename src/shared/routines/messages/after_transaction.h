#pragma once

#include <functional>

namespace tavil::shared {

// What a routine running in its caller's transaction does once that transaction ended (a question and
// what follows its answer): kept with the messages while a TMensagensAdiadas lives and run by its `Mostra`
// after the messages (never after a rollback, `soAvisos`); an inner keeping hands it to the enclosing one.
// Run at once when none lives.
void AposTransacao(std::function<void()> acao);

} // namespace tavil::shared
