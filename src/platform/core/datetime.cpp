#include "platform/core/datetime.h"

#include <cmath>

namespace tavil::platform {

namespace {
constexpr double MsPerDay = 86400000.0;
}

TDateTime TDateTime::fromDate(const QDate &date)
{
    if (!date.isValid())
        return TDateTime();
    return TDateTime(double(epoch().daysTo(date)));
}

TDateTime TDateTime::fromTime(const QTime &time)
{
    if (!time.isValid())
        return TDateTime();
    return TDateTime(time.msecsSinceStartOfDay() / MsPerDay);
}

TDateTime TDateTime::fromDateTime(const QDate &date, const QTime &time)
{
    const double d = fromDate(date).value();
    const double t = fromTime(time).value();
    // Before the epoch the fraction still counts forward from midnight.
    return TDateTime(d >= 0 ? d + t : d - t);
}

TDateTime TDateTime::fromDateTime(const QDateTime &dt)
{
    return fromDateTime(dt.date(), dt.time());
}

TDateTime TDateTime::now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

TDateTime TDateTime::today()
{
    return fromDate(QDate::currentDate());
}

int TDateTime::days() const
{
    return int(std::trunc(m_value));
}

QDate TDateTime::date() const
{
    return epoch().addDays(days());
}

QTime TDateTime::time() const
{
    double frac = std::fabs(m_value - std::trunc(m_value));
    qint64 ms = qint64(std::llround(frac * MsPerDay));
    if (ms >= qint64(MsPerDay))
        ms = qint64(MsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TDateTime::toDateTime() const
{
    return QDateTime(date(), time());
}

} // namespace tavil::platform
