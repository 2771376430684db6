/*
 * Reads one product's lots in a single query whose filter and order are put together from fixed
 * texts; the product id is the one bound value.
 */
#include "pos/sale/entry/product_lots.h"

#include "platform/db/query.h"

namespace tavil::pos {

std::vector<TLoteProduto> LotesDoProduto(platform::db::Connection &conexao, int idProduto,
                                         const TFiltroLotes &filtro)
{
    QString sql =
        QStringLiteral("select ID_LOTE, NUM_LOTE, DT_VALIDAD, ID_IDENTIFICADOR, QTD_ATUAL from TB_LOTE "
                       "where ID_IDENTIFICADOR = :ID");
    // coalesce puts today in place of a missing expiry, so a lot without one passes the date test.
    // A lot that expires today passes too.
    if (filtro.somenteDisponiveis)
        sql += QStringLiteral(" and QTD_ATUAL > 0 and coalesce(DT_VALIDAD, current_date) >= current_date");
    sql += filtro.validadeDecrescente ? QStringLiteral(" order by DT_VALIDAD desc")
                                      : QStringLiteral(" order by DT_VALIDAD");
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(idProduto);
    std::vector<TLoteProduto> lotes;
    for (q.open(); !q.eof(); q.next())
        lotes.push_back({int(q.field(0).asInteger()), q.field(1).asString(),
                         q.field(2).isNull() ? QDate() : q.field(2).asDate(), int(q.field(3).asInteger()),
                         q.field(4).asCurrency()});
    return lotes;
}

} // namespace tavil::pos
