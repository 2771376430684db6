#include "pos/closing/supervisor_check.h"

#include <exception>

#include <QList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/security/user_passwords.h"

namespace tavil::pos {

bool SenhaSupervisorGerenteConfere(platform::db::Connection &conexao, const QString &senha)
{
    if (shared::SenhaSupervisorCorreta(senha, &conexao))
        return true;
    QList<int> supervisores;
    try {
        platform::db::Query q(conexao,
                              QStringLiteral("select F.ID_FUNCIONARIO from TB_FUNCIONARIO F "
                                             "where F.ID_FUNCIONARIO <> 0 and F.STATUS = 'A' and exists "
                                             "(select 1 from TB_FUNC_PAPEL P where P.ID_FUNCIONARIO = "
                                             "F.ID_FUNCIONARIO and P.ID_PAPEL = 5) order by F.NOME"));
        q.open();
        for (; !q.eof(); q.next())
            supervisores.append(q.field(0).asInteger());
    } catch (const std::exception &) {
        return false;
    }
    for (const int id : supervisores)
        if (shared::ConfereSenhaUsuario(conexao, id, senha))
            return true;
    return false;
}

} // namespace tavil::pos
