#pragma once

#include <QString>

// The answer of a registration's save checks: the message shown and the control that takes the focus.
namespace tavil::backoffice {

struct TFalhaCadastro
{
    QString mensagem;      // empty: every check passed
    QString controle;      // objectName of the control to focus
    bool mostrada = false; // the check showed its own message (nothing more to show)
    explicit operator bool() const { return !mensagem.isEmpty() || mostrada; }
};

} // namespace tavil::backoffice
