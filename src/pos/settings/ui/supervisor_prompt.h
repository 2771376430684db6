#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// Installs the supervisor dialog (TFormSenhaSupervisor, owned by the application and shown modally) as the
// program's prompt of AutorizacaoSupervisor and of the settings window. The connection outlives the program.
void InstalaPedidoSenhaSupervisor(platform::db::Connection &conexao);

} // namespace tavil::pos
