/*
 * Looks up a state's ST rate with a single parameterised select.
 */
#include "shared/routines/taxes/taxa_st_estado.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

std::optional<platform::Currency> TaxaSTDoEstado(platform::db::Connection &conexao, const QString &uf,
                                                 platform::db::Transaction *transacao)
{
    platform::db::Query s(conexao, QStringLiteral("select TAXA from TB_TAXAST_SIS where SIGLA = :UF"),
                          transacao);
    s.param(QStringLiteral("UF")).setString(uf);
    s.open();
    // A missing row gives no value, which the caller can tell apart from a stored rate of 0.
    if (s.eof())
        return std::nullopt;
    return s.field(0).asCurrency();
}

} // namespace tavil::shared
