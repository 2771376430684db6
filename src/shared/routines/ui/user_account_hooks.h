#pragma once

#include <functional>

#include <QString>

// What the user registrations ask of the main window's subsystem without depending on it: the password
// change of an employee (the login's password-change dialog, which alone reads and writes the stored
// digest) and the re-applying of the logged-in employee's rights to the main window's menus.
namespace tavil::shared {

// Shows the password change for the employee (0: the supervisor) and answers true when a new password was
// stored. Without an installed dialog nothing happens and the answer is false.
using AlteracaoSenhaUsuario = std::function<bool(int idFuncionario, const QString &nome)>;
AlteracaoSenhaUsuario DefineAlteracaoSenhaUsuario(AlteracaoSenhaUsuario alteracao);
bool AlteraSenhaUsuario(int idFuncionario, const QString &nome);

// Re-applies the logged-in employee's rights to the main window; nothing when none is installed.
using ReaplicacaoPermissoes = std::function<void()>;
ReaplicacaoPermissoes DefineReaplicacaoPermissoes(ReaplicacaoPermissoes reaplicacao);
void ReaplicaPermissoesUsuario();

} // namespace tavil::shared
