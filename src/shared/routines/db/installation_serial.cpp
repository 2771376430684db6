/*
 * Reads the installation's serial from the first row of RDB$SUP, treating a missing row and a null
 * alike.
 */
#include "shared/routines/db/installation_serial.h"

#include "platform/db/query.h"

namespace tavil::shared {

QString SerialInstalacao(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 NSE_TAVIL from RDB$SUP"));
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

} // namespace tavil::shared
