#include "shared/routines/db/server_clock.h"

#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"

namespace tavil::shared {

using platform::TDateTime;

namespace {
const QString kSqlRelogio =
    QStringLiteral("select CURRENT_TIMESTAMP as DTHRSERV, CURRENT_DATE as DTSERV from RDB$SUP");

TDateTime valorDoTipo(const platform::db::Query &query, QChar tipo)
{
    if (query.eof())
        return TDateTime::now();
    if (tipo == u'D')
        return TDateTime::fromDate(query.field(QStringLiteral("DTSERV")).asDate());
    const TDateTime momento = query.field(QStringLiteral("DTHRSERV")).asTDateTime();
    if (tipo == u'H')
        return platform::StrToTime(platform::FormatDateTime(QStringLiteral("hh:nn:ss"), momento));
    return momento;
}
} // namespace

TDateTime LeDataHoraServidor(platform::db::Connection *conexao, QChar tipo)
{
    if (!conexao && !ConexaoPrincipal)
        return TDateTime::now();
    auto query = CriaQuery(ConexaoOuPrincipal(conexao));
    if (!AbreConsulta(*query, kSqlRelogio, true))
        return TDateTime::now();
    return valorDoTipo(*query, tipo);
}

TDateTime DataHoraServidor(platform::db::Connection *conexao, QChar tipo)
{
    auto query = CriaQuery(ConexaoOuPrincipal(conexao));
    query->setSql(kSqlRelogio);
    query->open();
    return valorDoTipo(*query, tipo);
}

QString DataSQL(platform::db::Connection *conexao, TDateTime data)
{
    const TDateTime valor = data.isZero() ? DataHoraServidor(conexao, u'D') : data;
    return platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), valor);
}

QString HoraSQL(platform::db::Connection *conexao, TDateTime hora)
{
    const TDateTime valor = hora.value() == -1.0 ? DataHoraServidor(conexao, u'H') : hora;
    return platform::FormatDateTime(QStringLiteral("hh:nn"), valor);
}

} // namespace tavil::shared
