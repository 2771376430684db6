#include "pos/shift/supervisor_check.h"

#include <future>
#include <vector>

#include "platform/db/connection.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/security/user_passwords.h"

namespace tavil::pos {

namespace {

struct Candidato
{
    int idFuncionario = 0;
    QString nome;
    QString armazenado;
};

} // namespace

bool SenhaSupervisorGerenteConfere(platform::db::Connection &conexao, const QString &senha)
{
    // The supervisor first, then the active role-5 employees in name order, as the login lists them. The
    // stored values are read here; the digests (each a deliberate amount of work) are compared on worker
    // threads at once, and the first match in that order decides.
    std::vector<Candidato> candidatos;
    try {
        candidatos.push_back({0, shared::kUsuarioSupervisor, shared::SenhaArmazenada(conexao, 0)});
        for (const shared::UsuarioLogin &u : shared::UsuariosLogin(conexao, true))
            if (u.idFuncionario != 0)
                candidatos.push_back(
                    {u.idFuncionario, u.nome, shared::SenhaArmazenada(conexao, u.idFuncionario)});
    } catch (const std::exception &) {
        return false;
    }
    std::vector<std::future<bool>> confere;
    confere.reserve(candidatos.size());
    for (const Candidato &c : candidatos)
        confere.push_back(std::async(std::launch::async, [&senha, &c] {
            return !c.armazenado.isEmpty() && shared::SenhaConfere(c.nome, senha, c.armazenado);
        }));
    int vencedor = -1;
    for (size_t i = 0; i < confere.size(); ++i)
        if (confere[i].get() && vencedor < 0)
            vencedor = static_cast<int>(i);
    if (vencedor < 0)
        return false;
    // A legacy MD5 value that matched is checked again on this connection, which replaces it by the salted
    // form.
    const Candidato &c = candidatos[static_cast<size_t>(vencedor)];
    if (!shared::SenhaLegadaMD5(c.armazenado))
        return true;
    return c.idFuncionario == 0 ? shared::SenhaSupervisorCorreta(senha, &conexao)
                                : shared::ConfereSenhaUsuario(conexao, c.idFuncionario, senha);
}

} // namespace tavil::pos
