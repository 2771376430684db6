/*
 * Turns a wall-clock time and an explicit zone choice into document date-time text. zonaDe
 * resolves the choice to a QTimeZone, and both the offset lookup and the current-time reading go
 * through it, so they agree on the zone. The full text is the plain date-time with the looked-up
 * offset appended.
 */
#include "fiscal/dfe/fuso_horario.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include "fiscal/enums/state_codes.h"

namespace tavil::fiscal {

using platform::TDateTime;

namespace {

QTimeZone zonaDe(const TFusoHorario &fuso)
{
    switch (fuso.Modo) {
    case TModoFuso::fusoSistema:
        return QTimeZone::systemTimeZone();
    case TModoFuso::fusoPorUF: {
        const QString iana = FusoHorarioUF(fuso.UF);
        // A state without a zone name falls back to São Paulo. The fixed three hours west serve
        // when the system does not know the zone name.
        const QTimeZone z(iana.isEmpty() ? QByteArray("America/Sao_Paulo") : iana.toLatin1());
        return z.isValid() ? z : QTimeZone(-3 * 3600);
    }
    case TModoFuso::fusoManual:
        break;
    }
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):(\\d{2})$"));
    const auto m = re.match(fuso.OffsetManual.trimmed());
    if (!m.hasMatch())
        return QTimeZone(-3 * 3600);
    // The sign applies to the whole sum: "-03:30" gives 10800 + 1800 = 12600, then -12600 seconds.
    const int s = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
    return QTimeZone(m.captured(1) == QLatin1String("-") ? -s : s);
}

} // namespace

TFusoHorario TFusoHorario::PorCodigoUF(int codigoUF)
{
    if (codigoUF == 90 || codigoUF == 91)
        codigoUF = 53;
    return PorUF(CodigoUFToUF(codigoUF));
}

QString TextoOffset(int segundos)
{
    const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // The sign is already taken, so hours and minutes divide a positive number: -12600 gives 3 and
    // 30, "-03:30".
    segundos = segundos < 0 ? -segundos : segundos;
    return QStringLiteral("%1%2:%3")
        .arg(sinal)
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg((segundos % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString OffsetUTC(const TFusoHorario &fuso, TDateTime horaLocal)
{
    const QDateTime dt(horaLocal.date(), horaLocal.time(), zonaDe(fuso));
    return TextoOffset(dt.offsetFromUtc());
}

QString DataHoraSemFuso(TDateTime horaLocal)
{
    // Formatted as UTC, a zone without gaps: the machine's own zone would refuse the hour its summer time
    // skipped.
    return QDateTime(horaLocal.date(), horaLocal.time(), QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString DataHoraComFuso(TDateTime horaLocal, const TFusoHorario &fuso)
{
    return DataHoraSemFuso(horaLocal) + OffsetUTC(fuso, horaLocal);
}

TDateTime DataHoraNoFuso(const TFusoHorario &fuso)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc().toTimeZone(zonaDe(fuso));
    return TDateTime::fromDateTime(agora.date(), agora.time());
}

} // namespace tavil::fiscal
