#pragma once

#include <functional>

namespace tavil::shared {
class TAplicacao;
}

// The life of TavilCfe: the data folder's Firebird, the per-user folder, the main connection on the data
// folder's database (tavil.ini), the company data and the start-up checks that may end the program.
namespace tavil::pos {

struct TGanchosCfe
{
    // Ends the process with the code (std::exit when empty).
    std::function<void(int)> encerraProcesso;
};

// Runs the start-up and answers the program's exit code.
int ExecutaTavilCfe(shared::TAplicacao &aplicacao, TGanchosCfe ganchos = {});

} // namespace tavil::pos
