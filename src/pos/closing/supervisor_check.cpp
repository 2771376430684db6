#include "pos/closing/supervisor_check.h"

#include "platform/db/connection.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/security/user_passwords.h"

namespace tavil::pos {

bool SenhaSupervisorGerenteConfere(platform::db::Connection &conexao, const QString &senha)
{
    if (shared::SenhaSupervisorCorreta(senha, &conexao))
        return true;
    // The active role-5 employees in name order, as the login lists them (SUPERVISOR, checked above, first).
    for (const shared::UsuarioLogin &u : shared::UsuariosLogin(conexao, true))
        if (u.idFuncionario != 0 && shared::ConfereSenhaUsuario(conexao, u.idFuncionario, senha))
            return true;
    return false;
}

} // namespace tavil::pos
