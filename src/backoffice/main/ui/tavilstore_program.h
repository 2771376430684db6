#pragma once

#include <functional>

#include "backoffice/main/criacao_principal.h"

class QDialog;

namespace tavil::shared {
class TAplicacao;
}

namespace tavil::backoffice {

// What the program body hands to the world outside: replaceable by tests.
struct TGanchosPrograma
{
    // Ends the process at once with the code (default: std::exit). When it returns (tests), the body
    // returns the code.
    std::function<void(int codigo)> encerraProcesso;
    // Shows a dialog modally and returns its result (default: exec()).
    std::function<int(QDialog &dialogo)> executaModal;
    // The hooks of the main window's creation (its encerraProcesso defaults to the one above).
    TGanchosInicio inicio;
    // Runs the message loop once the main window is created (tests leave it off).
    bool executaLaco = true;
    // Blanks the password of the command line in the process's argument memory once the main window has
    // read it (the program sets it; empty: nothing).
    std::function<void()> apagaSenhaArgumentos;
    // Called with the main window right after its creation checks, before it shows (tests script it).
    std::function<void(class TForm_Principal &principal)> principalCriado;
    // Called with the main window once its first showing succeeded, before the message loop.
    std::function<void(class TForm_Principal &principal)> principalMostrado;
};

// The application's title (the desktop's task bar and window list).
inline constexpr const char *kTituloAplicacao = "Tavil Store - Morvane Software e Sistemas";

// The body of TavilStore: data module and database (the path dialog when it does not open), the splash,
// the main window and its creation checks, its first showing with the login, then the message loop. Returns
// the exit code.
int ExecutaTavilStore(shared::TAplicacao &aplicacao, TGanchosPrograma ganchos = {});

} // namespace tavil::backoffice
