/*
 * Reads the number and total of many sales from V_NFV, a batch of keys per statement, and merges
 * the batches into one hash keyed by ID_NFVENDA. An empty key list runs no statement and gives an
 * empty hash.
 */
#include "pos/sale_data/le_resumo_vendas.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::pos {

namespace {

// The keys a statement's list takes at a time (the database's bound on an "in" list).
constexpr qsizetype kChavesPorLeitura = 1000;

} // namespace

QHash<int, TResumoVenda> ResumoVendas(platform::db::Connection &conexao, const QList<int> &idsNFVenda)
{
    QHash<int, TResumoVenda> resumos;
    // With 2500 keys the loop starts at 0, 1000 and 2000, and mid() cuts the last batch to 500.
    for (qsizetype inicio = 0; inicio < idsNFVenda.size(); inicio += kChavesPorLeitura) {
        QStringList chaves;
        // The keys are integers, so their digits can be joined into the statement without quoting.
        for (const int id : idsNFVenda.mid(inicio, kChavesPorLeitura))
            chaves << QString::number(id);
        platform::db::Query q(conexao,
                              QStringLiteral("select ID_NFVENDA, NF_NUMERO, cast(TOT_NF as numeric(15,2)) as "
                                             "TOT_NF from V_NFV where ID_NFVENDA in (%1)")
                                  .arg(chaves.join(QLatin1Char(','))));
        for (q.open(); !q.eof(); q.next()) {
            TResumoVenda r;
            r.numero = q.field(QStringLiteral("NF_NUMERO")).isNull()
                           ? QString()
                           : q.field(QStringLiteral("NF_NUMERO")).asString();
            r.total = q.field(QStringLiteral("TOT_NF")).isNull()
                          ? platform::Currency()
                          : q.field(QStringLiteral("TOT_NF")).asCurrency();
            // A key repeated in a later batch is read again and replaces its own entry.
            resumos.insert(q.field(QStringLiteral("ID_NFVENDA")).asInteger(), r);
        }
    }
    return resumos;
}

} // namespace tavil::pos
