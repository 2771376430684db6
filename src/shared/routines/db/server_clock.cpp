/*
 * Reads the database server's date and time and formats them as text for SQL. The readers share
 * one statement and one row conversion and differ in how they open the query: through AbreConsulta
 * with a fallback, plainly, or inside the caller's transaction. DataSQL and HoraSQL build on the
 * plain read, so its errors reach their callers too.
 */
#include "shared/routines/db/server_clock.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/server_dates/server_dates.h"

namespace tavil::shared {

using platform::TDateTime;

TDateTime LeDataHoraServidor(platform::db::Connection *conexao, QChar tipo)
{
    // With neither connection there is nothing to build a query on, so this comes first.
    if (!conexao && !ConexaoPrincipal)
        return TDateTime::now();
    auto query = CriaQuery(ConexaoOuPrincipal(conexao));
    if (!AbreConsulta(*query, SqlRelogioServidor(), true))
        return TDateTime::now();
    return ValorRelogioServidor(*query, tipo);
}

TDateTime DataHoraServidor(platform::db::Connection *conexao, QChar tipo)
{
    auto query = CriaQuery(ConexaoOuPrincipal(conexao));
    query->setSql(SqlRelogioServidor());
    query->open();
    return ValorRelogioServidor(*query, tipo);
}

TDateTime DataHoraServidor(platform::db::Transaction &transacao, QChar tipo)
{
    platform::db::Query query(transacao.connection(), SqlRelogioServidor(), &transacao);
    query.open();
    return ValorRelogioServidor(query, tipo);
}

QString DataSQL(platform::db::Connection *conexao, TDateTime data)
{
    const TDateTime valor = data.isZero() ? DataHoraServidor(conexao, u'D') : data;
    return platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), valor);
}

QString HoraSQL(platform::db::Connection *conexao, TDateTime hora)
{
    // The marker is -1 because 0 is a valid time, midnight.
    const TDateTime valor = hora.value() == -1.0 ? DataHoraServidor(conexao, u'H') : hora;
    return platform::FormatDateTime(QStringLiteral("hh:nn"), valor);
}

} // namespace tavil::shared
