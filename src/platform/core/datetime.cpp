#include "platform/core/datetime.h"

#include <cmath>

namespace tavil::platform {

namespace {
constexpr double MsPerDay = 86400000.0;

// The calendar day (counted from the epoch) and the millisecond of the day of a value; a time that
// rounds up to 24:00 belongs to midnight of the next day.
void split(double value, qint64 *day, qint64 *ms)
{
    const double whole = std::trunc(value);
    *day = qint64(whole);
    *ms = qint64(std::llround(std::fabs(value - whole) * MsPerDay));
    if (*ms >= qint64(MsPerDay)) {
        *ms -= qint64(MsPerDay);
        ++*day;
    }
}
} // namespace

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
    qint64 day = 0;
    qint64 ms = 0;
    split(m_value, &day, &ms);
    return epoch().addDays(day);
}

QTime TDateTime::time() const
{
    qint64 day = 0;
    qint64 ms = 0;
    split(m_value, &day, &ms);
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TDateTime::toDateTime() const
{
    return QDateTime(date(), time());
}

} // namespace tavil::platform
