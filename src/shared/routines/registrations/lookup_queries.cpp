/*
 * Opens a query, takes the first column of its first row as text, and answers a missing row or a
 * failed opening with an empty string.
 */
#include "shared/routines/registrations/lookup_queries.h"

namespace tavil::shared {

QString ConsultaTexto(const QString &sql, const VinculaParametros &vincula,
                      platform::db::Transaction *transacao)
{
    auto query = NovaQuery();
    if (transacao)
        query->setTransaction(transacao);
    if (!AbreConsulta(*query, sql, false, vincula) || query->eof())
        return QString();
    return query->field(0).asString();
}

} // namespace tavil::shared
