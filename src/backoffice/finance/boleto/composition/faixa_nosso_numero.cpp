/*
 * Advances the wallet's position with a single update that returns the new value, inside a
 * transaction committed before the answer is worked out. Callers get either that value or the one
 * before it, as `uso` asks. A deadlock sends the whole take round again.
 */
#include "backoffice/finance/boleto/composition/faixa_nosso_numero.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::boleto {

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

std::optional<qint64> AlocaNumeroFaixa(platform::db::Connection &conexao, int idCarteira, TUsoFaixa uso,
                                       bool confere)
{
    QString sql = QStringLiteral("update TB_BANCO_CARTEIRA set FAIXA_ATU = coalesce(FAIXA_ATU, 0) + 1 "
                                 "where ID_CTA_CART = :ID");
    if (confere)
        sql += QStringLiteral(" and coalesce(FAIXA_ATU, 0) < coalesce(FAIXA_FIM, 0)");
    sql += QStringLiteral(" returning FAIXA_ATU");

    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction t(conexao);
            Query q(conexao, sql, &t);
            q.param(QStringLiteral("ID")).setInteger(idCarteira);
            q.execute();
            // A null answer means no row was updated: the wallet is missing or, with `confere`,
            // its range is used up.
            const bool tomado = !q.field(0).isNull();
            const qint64 novo = tomado ? q.field(0).asInt64() : 0;
            q.close();
            t.commit();
            if (!tomado) {
                if (confere)
                    return std::nullopt;
                return uso == TUsoFaixa::Proximo ? 1 : 0;
            }
            // With F = 41 the update stores 42: Proximo answers 42, Atual answers 41.
            return uso == TUsoFaixa::Proximo ? novo : novo - 1;
        } catch (const DbError &e) {
            // Another station advanced the same wallet at the same moment: read the range again.
            if (!e.isDeadlock() || tentativa >= 50)
                throw;
        }
    }
}

} // namespace tavil::backoffice::boleto
