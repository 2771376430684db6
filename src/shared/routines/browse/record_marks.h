#pragma once

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// Updates the employee's marks of a browse list's row through SP_ATUALIZA_MARCADO: `remover` false
// toggles the logged-in employee's mark, true removes it; `todos` removes every employee's mark of the
// record (after the record was deleted). Module 0 or less is the module in use (ModuloAtual). Runs in a
// transaction of its own on ConexaoPrincipal, leaving any other transaction alone. On a failure shows
// "Não foi possível atualizar a seleção de registros em exibição." and answers false.
bool AtualizaMarcado(int idRegistro, bool remover, bool todos, int modulo = 0);

// The same on the given connection for the given employee and module (a window that keeps its own).
bool AtualizaMarcado(platform::db::Connection &conexao, int idRegistro, int idFuncionario, int modulo,
                     bool remover, bool todos);

// Removes every mark the employee set in the module (a list that hands its marks to another window clears
// them before and after). Errors rise to the caller.
void LimpaMarcados(platform::db::Connection &conexao, int idFuncionario, int modulo);

} // namespace tavil::shared
