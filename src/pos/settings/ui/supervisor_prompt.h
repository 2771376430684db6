#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// Installs the supervisor dialog (TFormSenhaSupervisor, owned by the application and shown modally) as the
// program's prompt of AutorizacaoSupervisor, of the settings window, of the TEF form's question whether
// the card receipt was printed ("Não") and of the shared windows' supervisor request
// (SolicitaSenhaSupervisor). The connection outlives the program.
void InstalaPedidoSenhaSupervisor(platform::db::Connection &conexao);

} // namespace tavil::pos
