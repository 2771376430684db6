/*
 * Answers two questions by product id: which serials can be offered, decided row by row after the
 * query, and whether an active composition exists.
 */
#include "pos/sale/entry/product_stock_controls.h"

#include "platform/db/query.h"

namespace tavil::pos {

QList<TSerialEstoque> SeriaisDisponiveis(platform::db::Connection &conexao, int idIdentificador,
                                         const QList<int> &daVenda)
{
    QList<TSerialEstoque> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select ID_SERIAL, NUM_SERIAL, STATUS from TB_EST_SERIAL where "
                                         "ID_IDENTIFICADOR = :ID order by ID_SERIAL"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        const int id = int(q.field(0).asInteger());
        // The status is tested here and not in the SQL because a serial listed in `daVenda` is
        // kept whatever its status.
        if (q.field(2).asString().trimmed() == QLatin1String("A") || daVenda.contains(id))
            r.append({id, q.field(1).asString().trimmed()});
    }
    return r;
}

bool TemComposicaoAtiva(platform::db::Connection &conexao, int idIdentificador)
{
    // One row settles the answer, so the query stops at the first.
    platform::db::Query q(conexao, QStringLiteral("select first 1 ID_COMPOSICAO from TB_EST_COMPOSICAO where "
                                                  "ID_IDENTIFICADOR = :ID and STATUS = 'A'"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    return !q.eof();
}

} // namespace tavil::pos
