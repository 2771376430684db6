#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tavil::platform {

// A date-time as days since 30/12/1899 with the time of day as the fraction (0 = 30/12/1899 00:00,
// 1.5 = 31/12/1899 12:00): the form the stored dates and the fiscal files use. Negative values count back
// the days with a positive fraction for the time (-1.25 = 29/12/1899 06:00).
class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double value) : m_value(value) {}

    static QDate epoch() { return QDate(1899, 12, 30); }

    static TDateTime fromDate(const QDate &date);
    static TDateTime fromTime(const QTime &time);
    static TDateTime fromDateTime(const QDateTime &dt); // the wall-clock date and time, ignoring its zone
    static TDateTime fromDateTime(const QDate &date, const QTime &time);
    static TDateTime now();
    static TDateTime today();

    constexpr double value() const { return m_value; }
    // The day and the time of day, to the nearest millisecond; a time that rounds up to 24:00 is
    // midnight of the next day, so date() and time() always describe the same instant.
    QDate date() const;
    QTime time() const;
    QDateTime toDateTime() const; // local-time QDateTime with the same wall-clock values

    // Whole days (the date part as a number).
    int days() const;

    constexpr TDateTime operator+(double days) const { return TDateTime(m_value + days); }
    constexpr TDateTime operator-(double days) const { return TDateTime(m_value - days); }
    constexpr double operator-(TDateTime o) const { return m_value - o.m_value; }
    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;

    constexpr bool isZero() const { return m_value == 0.0; }

private:
    double m_value = 0.0;
};

} // namespace tavil::platform
