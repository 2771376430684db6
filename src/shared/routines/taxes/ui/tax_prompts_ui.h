#pragma once

// Connects the prompts of the tax routines to the forms: the text prompt (PerguntaTexto, with Cancel),
// the wait popup (MostraAguarde) and the supervisor request (SolicitaSenhaSupervisor in supervisor mode
// for the logged-in employee, keeping him logged in). Called once at start-up.
namespace tavil::shared {

void InstalaGanchosTributos();

} // namespace tavil::shared
