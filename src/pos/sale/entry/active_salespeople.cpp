/*
 * Reads from the database who can be offered as salesperson, in one query whose joins do all the
 * filtering.
 */
#include "pos/sale/entry/active_salespeople.h"

#include "platform/db/query.h"

namespace tavil::pos {

// Role 2 must also have a row in TB_FUNC_PAPEL_TIPO_SIS, otherwise the inner join drops everyone.
// No match gives an empty list.
QList<TVendedorAtivo> VendedoresAtivos(platform::db::Connection &conexao)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select tfu.ID_FUNCIONARIO, tfu.NOME from (select ID_FUNCIONARIO, NOME "
                       "from TB_FUNCIONARIO where STATUS = 'A') tfu inner join (select "
                       "ID_PAPEL, ID_FUNCIONARIO from TB_FUNC_PAPEL where ID_PAPEL = 2) tfp "
                       "on tfu.ID_FUNCIONARIO = tfp.ID_FUNCIONARIO inner join TB_FUNC_PAPEL_TIPO_SIS tps on "
                       "tfp.ID_PAPEL = tps.ID_PAPEL order by tfu.NOME"));
    QList<TVendedorAtivo> r;
    for (q.open(); !q.eof(); q.next())
        r.append({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return r;
}

} // namespace tavil::pos
