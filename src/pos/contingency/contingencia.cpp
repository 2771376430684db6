/*
 * Finds the open contingency that applies to a station and creates the listener for the
 * contingency events. The lookup and other queries share one SQL condition, whose :SERIAL_HD
 * parameter the query's owner must bind.
 */
#include "pos/contingency/contingencia.h"

#include <QStringList>

#include "platform/db/events.h"
#include "platform/db/query.h"
#include "pos/station/station_identity.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::pos {

namespace db = platform::db;

// With the alias "c" both places of %1 become c.SERIAL_HD. The cast gives the parameter a length
// of its own instead of the column's.
QString CondicaoContingenciaDaEstacao(const QString &tabela)
{
    const QString coluna =
        (tabela.isEmpty() ? QString() : tabela + QLatin1Char('.')) + QStringLiteral("SERIAL_HD");
    return QStringLiteral("(coalesce(trim(%1), '') = '' or %1 = cast(:SERIAL_HD as varchar(255)))")
        .arg(coluna);
}

int TContingencia::IDContingencia(db::Connection *pConnection)
{
    return IDContingencia(shared::ConexaoOuPrincipal(pConnection), SerialDoDiscoC());
}

int TContingencia::IDContingencia(db::Connection &pConnection, const QString &serialHD)
{
    db::Transaction t(pConnection, db::TransactionOptions::readOnlyCommitted());
    // In descending order a station identity sorts before a blank one, and nulls go last, so the
    // first row is the station's own if it has one. Only that row is read.
    db::Query q(pConnection,
                QStringLiteral("select ID_CONTING from TB_NFCE_CONTING where DT_HR_SAIDA is null and ") +
                    CondicaoContingenciaDaEstacao() +
                    QStringLiteral(" order by SERIAL_HD desc nulls last, ID_CONTING desc"),
                &t);
    q.param(QStringLiteral("SERIAL_HD")).setString(serialHD.trimmed());
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The caller owns the listener and must keep it, since dropping it ends the listening.
std::unique_ptr<db::EventListener> TContingencia::OuveEventos(const db::ConnectionParams &params,
                                                              AoEventoContingencia aoEvento,
                                                              std::function<void()> aoOuvirNovamente)
{
    const QStringList nomes{QLatin1String(kEventoContingenciaInicio), QLatin1String(kEventoContingenciaFim)};
    return std::make_unique<db::EventListener>(params, nomes, std::move(aoEvento),
                                               std::move(aoOuvirNovamente));
}

} // namespace tavil::pos
