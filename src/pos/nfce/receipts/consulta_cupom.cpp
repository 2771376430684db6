/*
 * Runs a receipt's SQL in a transaction of its own and returns the rows detached from the query,
 * with parameters bound by a callback that runs before the query opens.
 */
#include "pos/nfce/receipts/consulta_cupom.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

QList<QVariantMap> LinhasCupom(platform::db::Connection &conexao, const QString &sql,
                               const TVinculaCupom &vincula)
{
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao, sql, &t);
    if (vincula)
        vincula(q);
    q.open();
    QList<QVariantMap> linhas;
    while (!q.eof()) {
        QVariantMap linha;
        // Upper-casing lets callers look columns up in one spelling. Two columns with the same
        // name share one key, and the later one wins. A null becomes an invalid QVariant, which
        // DinheiroLido reads as zero.
        for (int i = 0; i < q.fieldCount(); ++i)
            linha.insert(q.fieldInfo(i).name.toUpper(),
                         q.field(i).isNull() ? QVariant() : q.field(i).asVariant());
        linhas << linha;
        q.next();
    }
    q.close();
    t.commit();
    return linhas;
}

QVariantMap LinhaCupom(platform::db::Connection &conexao, const QString &sql, const TVinculaCupom &vincula)
{
    // All rows are fetched before the first is taken, so the SQL should be narrow.
    const QList<QVariantMap> linhas = LinhasCupom(conexao, sql, vincula);
    return linhas.isEmpty() ? QVariantMap() : linhas.front();
}

TVinculaCupom PorVenda(int idNFVenda)
{
    return [idNFVenda](platform::db::Query &q) { q.param(QStringLiteral("ID")).setInteger(idNFVenda); };
}

} // namespace tavil::pos
