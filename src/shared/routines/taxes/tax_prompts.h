#pragma once

#include <functional>

#include <QString>

// What the tax routines ask of the screen: a text typed by the user, the wait popup and the supervisor
// password. The programs connect them to the forms at start-up (InstalaGanchosTributos of taxes/ui);
// tests install scripted ones. Each setter returns the previous function.
namespace tavil::shared {

// Asks for a text with a title and a prompt, proposing `valor`; true with the typed text in `valor` on
// OK, false when cancelled. Default: cancelled.
using PerguntaTextoTributos =
    std::function<bool(QString &valor, const QString &titulo, const QString &pergunta)>;
PerguntaTextoTributos setPerguntaTextoTributos(PerguntaTextoTributos funcao);
bool PerguntaTextoTributo(QString &valor, const QString &titulo, const QString &pergunta);

// Shows the wait popup with a message (true) or closes it (false). Default: nothing.
using AguardeTributos = std::function<void(bool mostra, const QString &mensagem)>;
AguardeTributos setAguardeTributos(AguardeTributos funcao);
void MostraAguardeTributos(bool mostra, const QString &mensagem = QString());

// Asks the supervisor to confirm with the password, for the logged-in employee and without changing
// him; true when a valid supervisor password was given. Default: refused.
using SenhaSupervisorTributos = std::function<bool()>;
SenhaSupervisorTributos setSenhaSupervisorTributos(SenhaSupervisorTributos funcao);
bool SolicitaSenhaSupervisorTributos();

} // namespace tavil::shared
