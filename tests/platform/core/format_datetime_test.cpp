/*
 * Checks how date and time values turn into text by mask and how Brazilian date and time texts
 * turn back into values. FormatDateTime and the fixed-form functions write the text; the TryStrTo
 * functions report failure by returning false, the Def forms return a fallback and the plain StrTo
 * forms throw EConvertError. The last test joins both directions by reading back what was written.
 * Expected values are mostly built with the local helper at, which goes through
 * TDateTime::fromDateTime.
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

using namespace tavil::platform;

namespace {

// Parameters left out are zero, so a call with three arguments means midnight; n is the minute,
// since m is already the month.
TDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    return TDateTime::fromDateTime(QDate(y, m, d), QTime(h, n, s, ms));
}

} // namespace

TEST(FormatDateTime, MasksOfTheSystem)
{
    // Friday 15/03/2024 14:05:09.007
    const TDateTime t = at(2024, 3, 15, 14, 5, 9, 7);
    // The month is 3 and the minute 5, so the rows show which one mm gave: after hh it is the
    // minute (14:05), elsewhere the month (03/2024), while nn is the minute everywhere. An am/pm
    // mark turns the hour to the 12-hour clock, and quoted text is copied even when it holds mask
    // letters.
    const struct
    {
        const char *mask;
        const char *expected;
    } cases[] = {
        {"dd/mm/yyyy", "15/03/2024"},
        {"d/m/yy", "15/3/24"},
        {"ddmmyy", "150324"},
        {"ddmmyyyy", "15032024"},
        {"yyyymmddhhnnss", "20240315140509"},
        {"yyyy-mm-dd", "2024-03-15"},
        {"hh:nn:ss", "14:05:09"},
        {"hh:mm:ss", "14:05:09"},
        {"hh:mm", "14:05"},
        {"h:n:s", "14:5:9"},
        {"dd/mm/yyyy hh:mm:ss", "15/03/2024 14:05:09"},
        {"dd/mm/yy hh:nn:ss:zzz", "15/03/24 14:05:09:007"},
        {"hhnnsszzz", "140509007"},
        {"z", "7"},
        {"mm/dd/yyyy", "03/15/2024"},
        {"dd.mm.yyyy", "15.03.2024"},
        {"mm/yyyy", "03/2024"},
        {"ddd", "sex"},
        {"dddd", "sexta-feira"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"ddddd", "15/03/2024"},
        {"dddddd", "sexta-feira, 15 de março de 2024"},
        {"hh:nn am/pm", "02:05 pm"},
        {"h:nn AM/PM", "2:05 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},
        {"t", "14:05"},
        {"tt", "14:05:09"},
        {"c", "15/03/2024 14:05:09"},
        {"\"dia\" dd 'de' mmmm", "dia 15 de março"},
        {"yyyy\"-\"mm\"-\"dd\"T\"hh:nn:ss", "2024-03-15T14:05:09"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.mask), t), QString::fromUtf8(c.expected)) << c.mask;
}

TEST(FormatDateTime, StandardTexts)
{
    EXPECT_EQ(DateToStr(at(2024, 1, 2, 10)), QStringLiteral("02/01/2024"));
    EXPECT_EQ(TimeToStr(at(2024, 1, 2, 8, 3, 4)), QStringLiteral("08:03:04"));
    // At midnight the time is left out; one second later, in the next check, it appears.
    EXPECT_EQ(DateTimeToStr(at(2024, 1, 2)), QStringLiteral("02/01/2024"));
    EXPECT_EQ(DateTimeToStr(at(2024, 1, 2, 0, 0, 1)), QStringLiteral("02/01/2024 00:00:01"));
    EXPECT_EQ(FormatDateTime(QString(), at(2024, 1, 2, 12)), QStringLiteral("02/01/2024 12:00:00"));
    // Hour 0 is written as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh am/pm"), at(2024, 1, 2, 0)), QStringLiteral("12 am"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd dddd"), at(2024, 3, 17)),
              QStringLiteral("domingo domingo"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd"), at(2024, 3, 16)), QStringLiteral("sáb"));
    // Before the epoch the fraction still counts the time forward.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), at(1899, 12, 29, 6)),
              QStringLiteral("29/12/1899 06:00"));
    // The whole part carries the sign and the fraction is added to its magnitude: day -1 at 06:00
    // is -1.25, not -0.75.
    EXPECT_EQ(at(1899, 12, 29, 6).value(), -1.25);
}

TEST(TDateTime, TimeThatRoundsToMidnightBelongsToTheNextDay)
{
    // 1e-10 of a day is under nine microseconds, so at millisecond precision the time rounds to
    // midnight; the date has to move on with it, or the text would show the day before.
    const TDateTime almost(45366.0 - 1e-10);
    EXPECT_EQ(almost.date(), QDate(2024, 3, 15));
    EXPECT_EQ(almost.time(), QTime(0, 0));
    EXPECT_EQ(DateTimeToStr(almost), QStringLiteral("15/03/2024"));
}

TEST(ParseDates, DatesTimesAndDateTimes)
{
    TDateTime v;
    ASSERT_TRUE(TryStrToDate(QStringLiteral("15/03/2024"), &v));
    EXPECT_EQ(v, at(2024, 3, 15));
    // Spaces around the text and single digits are accepted, and the day comes before the month.
    ASSERT_TRUE(TryStrToDate(QStringLiteral(" 1/2/2024 "), &v));
    EXPECT_EQ(v, at(2024, 2, 1));
    ASSERT_TRUE(TryStrToDate(QStringLiteral("29/02/2024"), &v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("29/02/2023"), &v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("31/02/2024"), &v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("2024-03-15"), &v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("15/03/2024 10:00"), &v));
    EXPECT_FALSE(TryStrToDate(QString(), &v));
    // A date without a year takes the current one.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("5/6"), &v));
    EXPECT_EQ(v.date(), QDate(QDate::currentDate().year(), 6, 5));
    // Two-digit years fall in the 100 years starting 50 years back.
    const int year = QDate::currentDate().year();
    // If the current year were 2024, the pivot would be 1974: 74 is read as 1974 and 73 as 2073,
    // the two ends of the window.
    const int pivot = year - 50;
    ASSERT_TRUE(TryStrToDate(QStringLiteral("01/01/%1").arg(pivot % 100, 2, 10, QLatin1Char('0')), &v));
    EXPECT_EQ(v.date().year(), pivot);
    ASSERT_TRUE(
        TryStrToDate(QStringLiteral("01/01/%1").arg((pivot + 99) % 100, 2, 10, QLatin1Char('0')), &v));
    EXPECT_EQ(v.date().year(), pivot + 99);

    ASSERT_TRUE(TryStrToTime(QStringLiteral("10:20"), &v));
    EXPECT_EQ(v.time(), QTime(10, 20));
    // The digits after the comma are a count of milliseconds, not a decimal fraction: ,5 is 5 ms,
    // not 500.
    ASSERT_TRUE(TryStrToTime(QStringLiteral("10:20:30,5"), &v));
    EXPECT_EQ(v.time(), QTime(10, 20, 30, 5));
    ASSERT_TRUE(TryStrToTime(QStringLiteral("2:05 PM"), &v));
    EXPECT_EQ(v.time(), QTime(14, 5));
    ASSERT_TRUE(TryStrToTime(QStringLiteral("12:00 am"), &v));
    EXPECT_EQ(v.time(), QTime(0, 0));
    EXPECT_FALSE(TryStrToTime(QStringLiteral("24:00"), &v));
    // With an am/pm mark the hour must fit the 12-hour clock.
    EXPECT_FALSE(TryStrToTime(QStringLiteral("13:00 PM"), &v));

    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("15/03/2024 10:20:30"), &v));
    EXPECT_EQ(v, at(2024, 3, 15, 10, 20, 30));
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("15/03/2024"), &v));
    EXPECT_EQ(v, at(2024, 3, 15));
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("10:20"), &v));
    EXPECT_EQ(v, TDateTime::fromTime(QTime(10, 20)));
    EXPECT_FALSE(TryStrToDateTime(QStringLiteral("15/03/2024 25:00"), &v));

    EXPECT_EQ(StrToDateDef(QStringLiteral("xx"), TDateTime(7)), TDateTime(7));
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("31/04/2024"), TDateTime(8)), TDateTime(8));
    try {
        StrToDate(QStringLiteral("31/02/2024"));
        // Reached only when nothing was thrown; without it the test would pass with no message
        // checked.
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31/02/2024' is not a valid date"));
    }
    EXPECT_THROW(StrToTime(QStringLiteral("x")), EConvertError);
}

TEST(ParseDates, RoundTrips)
{
    // Whole seconds only, because the text carries no milliseconds. The values cover a leap day, a
    // midnight whose text has no time, and a moment before the epoch.
    for (const TDateTime t :
         {at(2024, 2, 29, 23, 59, 59), at(1900, 1, 1), at(2099, 12, 31, 0, 0, 1), at(1850, 6, 1, 12)}) {
        EXPECT_EQ(StrToDateTime(DateTimeToStr(t)), t) << DateTimeToStr(t).toStdString();
        EXPECT_EQ(StrToDate(DateToStr(t)).date(), t.date());
        EXPECT_EQ(StrToTime(TimeToStr(t)).time(), t.time());
    }
}
