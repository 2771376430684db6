/*
 * Carries the EXIBIR_NFCE flag between the item type table and its callers. CarregaTiposItem turns
 * the flag into marcado and GravaTiposItem turns it back, so a loaded list can be edited and
 * handed over as it is. TiposItemOcultos reads the same flag from the other side, as bare ids.
 */
#include "pos/settings/item_types.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

namespace db = platform::db;

QList<TTipoItemExibido> CarregaTiposItem(db::Connection &conexao)
{
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral("select ID_TIPOITEM, DESCRICAO, EXIBIR_NFCE from TB_EST_TIPO_ITEM_SIS order by "
                       "DESCRICAO"),
        &tr);
    QList<TTipoItemExibido> r;
    // Anything but "S", a null included, loads as unmarked, and saving the list then turns it into
    // "N".
    for (q.open(); !q.eof(); q.next())
        r.append({q.field(0).asInteger(), q.field(1).asString().trimmed(),
                  q.field(2).asString().trimmed() == QLatin1String("S")});
    q.close();
    tr.commit();
    return r;
}

QList<int> TiposItemOcultos(db::Connection &conexao)
{
    // A null flag does not equal 'N', so such a type is missing here although CarregaTiposItem
    // shows it unmarked.
    db::Query q(conexao, QStringLiteral("select ID_TIPOITEM from TB_EST_TIPO_ITEM_SIS "
                                        "where EXIBIR_NFCE = 'N' order by ID_TIPOITEM"));
    QList<int> ids;
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            ids << q.field(0).asInteger();
    return ids;
}

void GravaTiposItem(db::Connection &conexao, const QList<TTipoItemExibido> &tipos)
{
    db::Transaction tr(conexao);
    // One statement serves the whole list; both parameters are bound again before each execution.
    db::Query q(
        conexao,
        QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = :EXIBIR where ID_TIPOITEM = :ID"), &tr);
    for (const TTipoItemExibido &t : tipos) {
        q.param(QStringLiteral("EXIBIR")).setString(t.marcado ? QStringLiteral("S") : QStringLiteral("N"));
        q.param(QStringLiteral("ID")).setInteger(t.idTipoItem);
        q.execute();
    }
    tr.commit();
}

} // namespace tavil::pos
