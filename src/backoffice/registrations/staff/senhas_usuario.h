#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Who may log in and the guards around their login passwords. The stored value is never read out here:
// only whether one exists. Setting a password is the password-change dialog's work.
namespace tavil::backoffice {

// An employee listed by the users dialog: SUPERVISOR (employee 0) first, then the active employees with
// role 4 by name, each marked when it also holds role 5.
struct UsuarioCadastro
{
    int idFuncionario = 0;
    QString nome;
    bool supervisor = false;
};

QList<UsuarioCadastro> UsuariosCadastro(platform::db::Connection &conexao);

// Whether the employee (0: the supervisor, RDB$SUP.PWD) has a stored password. Errors go to the caller.
bool TemSenhaArmazenada(platform::db::Connection &conexao, int idFuncionario);

// What must be confirmed before a new password is set for an employee.
enum class GuardaSenha {
    SenhaAtual, // the stored password, typed in the password-change dialog
    Supervisor, // none is stored: the supervisor's password first
    Recusada    // the supervisor without a password: that is set at the first login
};

GuardaSenha GuardaAlteracaoSenha(platform::db::Connection &conexao, int idFuncionario);

// The message of a refused change or removal.
inline const QString kMensagemSenhaSupervisorLogin =
    QStringLiteral("Para cadastrar a senha do usuário supervisor, utilize a tela de login inicial.");
inline const QString kMensagemRemoverSenhaSupervisor =
    QStringLiteral("Para remover a senha de usuário supervisor, utilize a tela de login inicial.");

// Clears the employee's password with its audit row ("Senha Removida do Usuário: id-nome", kind 11, as
// `idFuncionarioAuditoria`) in one transaction. Refused (false) for the supervisor; false when the write
// failed (nothing kept).
bool RemoveSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                        int idFuncionarioAuditoria);

// The audit row of a changed password ("Senha Alterada do Usuário: id-nome", kind 11, employee 0).
bool RegistraSenhaAlterada(platform::db::Connection &conexao, int idFuncionario, const QString &nome);

} // namespace tavil::backoffice
