/*
 * Formats dates and times and checks typed dates, taking "now" from the database server's clock.
 * The formatters treat one special input value as a request for the server's clock and fall back
 * to the workstation when it can't be read. The check of typed dates lets that error rise instead,
 * so a limit isn't judged by another clock after a failed read. All the readings run one statement
 * and pick the kind of value from its first row.
 */
#include "shared/routines/server_dates/server_dates.h"

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"

namespace tavil::shared {

using platform::TDateTime;

namespace {

// Reads the server's clock (see ValorRelogioServidor); a failed read gives the workstation's date and
// time with `localSeFalhar`, otherwise its error rises.
TDateTime relogioServidor(platform::db::Connection &conexao, QChar tipo, bool localSeFalhar)
{
    try {
        platform::db::Query q(conexao, SqlRelogioServidor());
        q.open();
        return ValorRelogioServidor(q, tipo);
    } catch (...) {
        // Only a failed read comes here. An empty result is no error, so ValorRelogioServidor
        // answers it with the workstation's time even when this flag is false.
        if (!localSeFalhar)
            throw;
        return TDateTime::now();
    }
}

} // namespace

QString SqlRelogioServidor()
{
    // Both columns come from one statement, so one text serves every kind. The table only supplies
    // the row; none of its own columns is read.
    return QStringLiteral("select CURRENT_TIMESTAMP as DTHRSERV, CURRENT_DATE as DTSERV from RDB$SUP");
}

TDateTime ValorRelogioServidor(const platform::db::Query &consulta, QChar tipo)
{
    if (consulta.eof())
        return TDateTime::now();
    if (tipo == u'D')
        return TDateTime::fromDate(consulta.field(QStringLiteral("DTSERV")).asDate());
    const QDateTime agora = consulta.field(QStringLiteral("DTHRSERV")).asDateTime();
    if (tipo == u'H') {
        const QTime t = agora.time();
        // Rebuilt from its parts to drop the milliseconds: 14:05:09.730 becomes 14:05:09.
        return TDateTime::fromTime(QTime(t.hour(), t.minute(), t.second()));
    }
    return TDateTime::fromDateTime(agora);
}

QString FormataDataBanco(platform::db::Connection &conexao, TDateTime data)
{
    // Zero is taken as "not given", so it can't be formatted as a date of its own.
    if (data.value() == 0.0)
        data = relogioServidor(conexao, u'D', true);
    return platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), data);
}

QString FormataHoraBanco(platform::db::Connection &conexao, TDateTime hora)
{
    // Zero must stay usable as a time and comes out as "00:00", hence the different special value.
    if (hora.value() == -1.0)
        hora = relogioServidor(conexao, u'H', true);
    return platform::FormatDateTime(QStringLiteral("hh:nn"), hora);
}

QString FormataDataHoraBanco(platform::db::Connection &conexao, TDateTime dataHora)
{
    // A blank is neither 'D' nor 'H', so the reading keeps both date and time.
    if (dataHora.value() == 0.0)
        dataHora = relogioServidor(conexao, u' ', true);
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), dataHora);
}

QString FormataDataTexto(platform::db::Connection &conexao, const QString &texto, bool dataServidorSeVazio)
{
    // A text that isn't empty is settled without touching the database, and the conversion error
    // rises from here.
    if (!texto.isEmpty())
        return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), platform::StrToDate(texto));
    if (!dataServidorSeVazio)
        return QString();
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), relogioServidor(conexao, u'D', true));
}

bool ValidaDataDigitada(platform::db::Connection &conexao, const QString &texto, int diasAntes,
                        int diasDepois, bool mostraMensagens)
{
    TDateTime data;
    if (!platform::TryStrToDateTime(texto, &data)) {
        platform::messageHook().showMessage(QStringLiteral("Data inválida"), platform::MessageKind::Warning,
                                            QString());
        return false;
    }
    // With no limit on either side the server isn't asked, so this check works without a readable
    // clock.
    if (diasAntes < 0 && diasDepois < 0)
        return true;

    // Reduced to the bare date because a result without rows gives the current time as well, which
    // would shift both limits by part of a day.
    const TDateTime hoje = TDateTime::fromDate(relogioServidor(conexao, u'D', false).date());
    bool aceita = true;
    const auto avisa = [&](const QString &texto) {
        if (mostraMensagens)
            platform::messageHook().showMessage(texto, platform::MessageKind::Information, QString());
    };
    // With today 10/03 and 5 days before, 05/03 is accepted and 04/03 is refused. A negative
    // number switches this side off.
    if (diasAntes >= 0 && data < hoje - diasAntes) {
        aceita = false;
        avisa(diasAntes <= 365 ? QStringLiteral("Data menor que a permitida (%1 dia(s))").arg(diasAntes)
                               : QStringLiteral("Data menor que a permitida"));
    }
    // With today 10/03 and 5 days after, 15/03 is accepted and 16/03 is refused.
    if (diasDepois >= 0 && data > hoje + diasDepois) {
        aceita = false;
        // The number is shown from 1 to 365 only: for 0 the text stands without "(0 dia(s))",
        // unlike the lower limit, which does show a zero.
        avisa(diasDepois >= 1 && diasDepois <= 365
                  ? QStringLiteral("Data maior que a permitida (%1 dia(s))").arg(diasDepois)
                  : QStringLiteral("Data maior que a permitida"));
    }
    return aceita;
}

} // namespace tavil::shared
