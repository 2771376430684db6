#include "shared/routines/finance/finance_common.h"

#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::shared::financeiro {

using platform::TDateTime;

QDate DataOuServidor(platform::db::Connection &conexao, TDateTime data)
{
    return data.isZero() ? DataServidor(conexao) : data.date();
}

QDate DataServidor(platform::db::Connection &conexao)
{
    return DataHoraServidor(&conexao, QLatin1Char('D')).date();
}

QString HoraServidor(platform::db::Connection &conexao)
{
    return HoraSQL(&conexao, TDateTime(-1));
}

QDate DataDoTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDate();
    return platform::StrToDate(t).date();
}

int ContaDoParametro(platform::db::Connection &conexao, const QString &informacao)
{
    return platform::StrToIntDef(LeParametro(conexao, informacao).trimmed(), 0);
}

} // namespace tavil::shared::financeiro
