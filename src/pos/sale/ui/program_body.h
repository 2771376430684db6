#pragma once

#include <functional>

#include "pos/sale/ui/main_screen.h"

namespace tavil::shared {
class TAplicacao;
class TDM;
} // namespace tavil::shared

// The life of TavilCfe: the data folder's Firebird, the data module, the sale screen (whose creation runs
// the start-up and the cashier login) and the event loop. SIGTERM and SIGINT (a log-out, a shutdown, Ctrl+C)
// cancel the open dialogs (the login's cancel ends the program) and end the event loop.
namespace tavil::pos {

struct TGanchosCfe
{
    // Ends the process with the code (std::exit when empty).
    std::function<void(int)> encerraProcesso;
    // Called once the sale screen is shown (tests read it there).
    std::function<void(TFormPrincipal &)> principalMostrado;
    // The certificate test's signer (the PAF-NFC-e generator's; empty: the test does not run).
    TAssinaArquivoTeste assinaArquivoTeste;
    // Fills the sale screen's hooks before the screen is created (ringing up a sale) ...
    std::function<void(shared::TDM &, TGanchosPrincipal &)> preparaGanchosPrincipal;
    // ... and hears of the screen once its start-up ran.
    std::function<void(TFormPrincipal &)> principalCriado;
};

// Runs the program with its arguments (after construction of the application: `argv` holds ours alone) and
// answers its exit code. The password argument is blanked in `argv` once read.
int ExecutaTavilCfe(shared::TAplicacao &aplicacao, int argc, char **argv, TGanchosCfe ganchos = {});

} // namespace tavil::pos
