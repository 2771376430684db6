#include "shared/routines/registrations/sellers.h"

#include "platform/db/query.h"

namespace tavil::shared {

QList<TVendedor> Vendedores(platform::db::Connection &conexao)
{
    QList<TVendedor> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select ID_FUNCIONARIO, NOME from V_FUNC_VENDEDOR order by NOME"));
    for (q.open(); !q.eof(); q.next())
        r.append({int(q.field(0).asInteger()), q.field(1).asString()});
    return r;
}

} // namespace tavil::shared
