/*
 * Runs one server-side block that loops over the active, non-system indexes and recounts each one.
 */
#include "backoffice/main/index_statistics.h"

#include "platform/db/connection.h"

namespace tavil::backoffice {

void AtualizaEstatisticasIndices(platform::db::Connection &conexao)
{
    // The index name is spliced in as a quoted identifier, so any quote inside it is doubled.
    conexao.executeImmediate(QStringLiteral(
        "execute block as declare variable nome varchar(63); begin "
        "for select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and coalesce(RDB$INDEX_INACTIVE, 0) = 0 into :nome do "
        "execute statement 'set statistics index \"' || replace(nome, '\"', '\"\"') || '\"'; "
        "end"));
}

} // namespace tavil::backoffice
