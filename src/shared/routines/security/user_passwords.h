#pragma once

#include <QList>
#include <QString>

#include "shared/routines/security/password_hash.h"

namespace tavil::platform::db {
class Connection;
}

// The login of the programs without widgets: who may log in, checking and storing passwords, and the
// audit rows of the attempts. Passwords are only checked, never read back: an employee's TB_FUNCIONARIO.SENHA
// and the supervisor's RDB$SUP.PWD hold the salted digest of the user's name in capitals followed by the
// password (password_hash.h). A 32-digit MD5 value of an older database is accepted once and replaced by
// the salted form.
namespace tavil::shared {

// The name under which employee 0 logs in.
inline const QString kUsuarioSupervisor = QStringLiteral("SUPERVISOR");

// Audit types of the login.
inline constexpr int kAuditoriaLoginEfetuado = 30;
inline constexpr int kAuditoriaLoginRejeitado = 31;

struct UsuarioLogin
{
    int idFuncionario = 0;
    QString nome;
};

// The users the login form lists, SUPERVISOR (employee 0) first, then by name: the active employees with a
// password; with `apenasSupervisores` the active employees of role 5 instead. A failed read lists
// SUPERVISOR alone.
QList<UsuarioLogin> UsuariosLogin(platform::db::Connection &conexao, bool apenasSupervisores);

// The bytes a password digest is taken over: the user's name followed by the password, in capitals,
// as Windows-1252.
QByteArray TextoSenhaUsuario(const QString &nomeUsuario, const QString &senha);

// The supervisor has a stored password.
bool SupervisorTemSenha(platform::db::Connection &conexao);

// The employee's stored password digest ("" for none or an unknown employee); employee 0 reads the
// supervisor's.
QString SenhaArmazenada(platform::db::Connection &conexao, int idFuncionario);

// True when `nomeUsuario` + `senha` give the stored value (salted form or legacy MD5); an empty stored value
// never matches.
bool SenhaConfere(const QString &nomeUsuario, const QString &senha, const QString &armazenado);

// True when `senha` is the user's password (employee 0: the supervisor). An employee without a stored
// password or not active never logs in. A legacy MD5 value that matches is replaced by the salted form.
bool ConfereSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &senha);

// Stores the salted digest of `nomeUsuario` + `senha` as the password of the employee (0: the
// supervisor). Raises the database error when the write fails.
void GravaSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &nomeUsuario,
                       const QString &senha);

// The audit row of a login attempt ("Login Efetuado", type 30, or "Login Rejeitado", type 31).
void RegistraTentativaLogin(platform::db::Connection &conexao, int idFuncionario, bool aceito);

// A stored value in the format of the older databases: 32 hexadecimal digits.
using shared::SenhaLegadaMD5;

} // namespace tavil::shared
