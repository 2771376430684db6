/*
 * Compares the calendar, holiday and ISO text routines with dates worked out beforehand. Values
 * are built with one small helper whose missing time means midnight, which tells a routine that
 * drops the time from one that keeps it. The holiday tests build on one another: feasts counted
 * from Easter, then whether a day is a working day, then the stepping from a closed day to an open
 * one.
 */
#include "shared/routines/text/dates.h"

#include <gtest/gtest.h>

#include "platform/core/convert_error.h"

using namespace tavil::shared;
using tavil::platform::TDateTime;

namespace {

TDateTime dia(int d, int m, int a, int h = 0, int min = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, min));
}

} // namespace

TEST(Calendar, LeapYearsAndMonthLengths)
{
    EXPECT_EQ(QuantidadeDiasMes(2000, 2), 29);
    EXPECT_EQ(QuantidadeDiasMes(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and keeps
    // 29.
    EXPECT_EQ(QuantidadeDiasMes(1900, 2), 28);
    EXPECT_EQ(QuantidadeDiasMes(2023, 2), 28);
    const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(QuantidadeDiasMes(2023, m), dias[m - 1]) << m;
    EXPECT_TRUE(AnoBissexto(2400));
    EXPECT_FALSE(AnoBissexto(2100));
}

TEST(Calendar, AddingDaysAndMonthsDropsTheTime)
{
    EXPECT_EQ(SomaDias(1, dia(31, 12, 2023)), dia(1, 1, 2024));
    EXPECT_EQ(SomaDias(0, dia(15, 3, 2024, 14, 30)), dia(15, 3, 2024));
    // A negative count moves nothing back: the day stays 15/3 and just the time is lost.
    EXPECT_EQ(SomaDias(-3, dia(15, 3, 2024, 14, 30)), dia(15, 3, 2024));
    EXPECT_EQ(SomaDias(366, dia(1, 1, 2024, 8)), dia(1, 1, 2025));
    EXPECT_EQ(SomaDias(1, dia(28, 2, 2024)), dia(29, 2, 2024));
    // A day the target month lacks is cut to its last one: 31/1 plus a month gives 29/2 in 2024
    // and 28/2 in 2023.
    EXPECT_EQ(SomaMeses(1, dia(31, 1, 2024)), dia(29, 2, 2024));
    EXPECT_EQ(SomaMeses(1, dia(31, 1, 2023)), dia(28, 2, 2023));
    EXPECT_EQ(SomaMeses(13, dia(15, 12, 2023, 9)), dia(15, 1, 2025));
    EXPECT_EQ(SomaMeses(0, dia(15, 12, 2023, 9)), dia(15, 12, 2023));
    EXPECT_EQ(AnoDaData(dia(5, 6, 2031)), 2031);
}

TEST(Calendar, MonthNamesArePaddedToNine)
{
    // Five letters and four blanks make nine; the ç counts as one QString unit. A month outside 1
    // to 12 gives an empty text, not nine blanks.
    EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março    "));
    EXPECT_EQ(NomeMes(2), "Fevereiro");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NomeMes(m).size(), 9);
    EXPECT_EQ(NomeMes(13), "");
    EXPECT_EQ(NomeMes(0), "");
}

TEST(Holidays, FeastsDerivedFromEaster)
{
    struct Caso
    {
        int ano;
        QDate carnaval, sextaSanta, pascoa, corpusChristi;
    } casos[] = {
        {2024, {2024, 2, 13}, {2024, 3, 29}, {2024, 3, 31}, {2024, 5, 30}},
        {2018, {2018, 2, 13}, {2018, 3, 30}, {2018, 4, 1}, {2018, 5, 31}},
        {2051, {2051, 2, 14}, {2051, 3, 31}, {2051, 4, 2}, {2051, 6, 1}},
        {2025, {2025, 3, 4}, {2025, 4, 18}, {2025, 4, 20}, {2025, 6, 19}},
        {2019, {2019, 3, 5}, {2019, 4, 19}, {2019, 4, 21}, {2019, 6, 20}},
        {2000, {2000, 3, 7}, {2000, 4, 21}, {2000, 4, 23}, {2000, 6, 22}},
    };
    // Codes 1 to 4 pick the feast, at 47 days before Easter, 2 before, Easter itself and 60 after:
    // 31/3/2024 gives 13/2, 29/3 and 30/5.
    for (const Caso &c : casos) {
        const QString ano = QString::number(c.ano);
        EXPECT_EQ(DataPascoaRelativa(ano, 1).date(), c.carnaval) << c.ano;
        EXPECT_EQ(DataPascoaRelativa(ano, 2).date(), c.sextaSanta) << c.ano;
        EXPECT_EQ(DataPascoaRelativa(ano, 3).date(), c.pascoa) << c.ano;
        EXPECT_EQ(DataPascoaRelativa(ano, 4).date(), c.corpusChristi) << c.ano;
        EXPECT_FALSE(EhDiaUtil(TDateTime::fromDate(c.carnaval))) << c.ano;
        EXPECT_FALSE(EhDiaUtil(TDateTime::fromDate(c.sextaSanta))) << c.ano;
        EXPECT_FALSE(EhDiaUtil(TDateTime::fromDate(c.corpusChristi))) << c.ano;
        // The neighbours of Carnival Tuesday must stay open, so a holiday wrongly stretched by a
        // day fails here.
        EXPECT_TRUE(EhDiaUtil(TDateTime::fromDate(c.carnaval.addDays(-1)))) << "Carnival Monday " << c.ano;
        EXPECT_TRUE(EhDiaUtil(TDateTime::fromDate(c.carnaval.addDays(1)))) << "Ash Wednesday " << c.ano;
    }
    // Code 9 names no feast and falls back to today's date.
    EXPECT_EQ(DataPascoaRelativa("2024", 9), TDateTime::today());
}

TEST(Holidays, WorkingDays)
{
    EXPECT_FALSE(EhDiaUtil(dia(20, 11, 2024)));
    EXPECT_FALSE(EhDiaUtil(dia(13, 2, 2024)));
    EXPECT_FALSE(EhDiaUtil(dia(30, 5, 2024)));
    EXPECT_TRUE(EhDiaUtil(dia(12, 2, 2024)));
    EXPECT_FALSE(EhDiaUtil(dia(16, 3, 2024))); // Saturday
    EXPECT_FALSE(EhDiaUtil(dia(17, 3, 2024))); // Sunday
    EXPECT_TRUE(EhDiaUtil(dia(18, 3, 2024, 10)));
    for (auto [d, m] : {std::pair{1, 1}, {21, 4}, {1, 5}, {7, 9}, {12, 10}, {2, 11}, {15, 11}, {25, 12}}) {
        // Every fixed holiday of 2026 that falls on a weekday.
        const TDateTime data = dia(d, m, 2026);
        // A weekend day is closed anyway and would prove nothing. In 2026 that skips just 15/11, a
        // Sunday.
        if (data.date().dayOfWeek() < Qt::Saturday) {
            EXPECT_FALSE(EhDiaUtil(data)) << d << "/" << m;
        }
    }
}

TEST(Holidays, BusinessDayStepsOverWeekendsAndHolidays)
{
    // Good Friday 29/3/2024 goes forward past Saturday and Easter Sunday to Monday 1/4. Backwards
    // from that Saturday, the holiday itself is stepped over and Thursday 28/3 is reached.
    EXPECT_EQ(AjustaDiaUtil("PROXIMO", dia(29, 3, 2024)), dia(1, 4, 2024));
    EXPECT_EQ(AjustaDiaUtil("ANTERIOR", dia(30, 3, 2024)), dia(28, 3, 2024));
    EXPECT_EQ(AjustaDiaUtil("anterior", dia(30, 3, 2024)), dia(28, 3, 2024));
    // Carnival Tuesday backwards is the Monday; the time of day stays.
    EXPECT_EQ(AjustaDiaUtil("ANTERIOR", dia(13, 2, 2024, 15, 45)), dia(12, 2, 2024, 15, 45));
    // Christmas on a Friday of 2026 steps over the weekend to Monday.
    EXPECT_EQ(AjustaDiaUtil("PROXIMO", dia(25, 12, 2026, 9)), dia(28, 12, 2026, 9));
    // 31/12/2026 is a Thursday: a working day is never moved.
    EXPECT_EQ(AjustaDiaUtil("PROXIMO", dia(31, 12, 2026, 9)), dia(31, 12, 2026, 9));
    // Saturday 14/11/2026, then Sunday, then the holiday 15/11 falls on Sunday; Monday 16/11 works.
    EXPECT_EQ(AjustaDiaUtil("", dia(14, 11, 2026)), dia(16, 11, 2026));
    // Sunday 01/01/2023 back to Friday 30/12/2022: the year changes on the way.
    EXPECT_EQ(AjustaDiaUtil("ANTERIOR", dia(1, 1, 2023)), dia(30, 12, 2022));
}

TEST(IsoTexts, ReadDatesAndDateTimes)
{
    EXPECT_EQ(DataISOParaData("2024-03-15"), dia(15, 3, 2024));
    EXPECT_THROW(DataISOParaData("2024-02-30"), tavil::platform::EConvertError);
    EXPECT_THROW(DataISOParaData("15/03/2024"), tavil::platform::EConvertError);
    // The offset -03:00 is read past, not applied: the clock time comes out as written. The same
    // holds for the Z and the milliseconds further down.
    const TDateTime t = TextoISOParaDataHora("2024-03-15T10:20:30-03:00");
    EXPECT_EQ(t.date(), QDate(2024, 3, 15));
    EXPECT_EQ(t.time(), QTime(10, 20, 30));
    EXPECT_EQ(TextoISOParaDataHora("2024-03-15T10:20:30.123Z").time(), QTime(10, 20, 30));
    EXPECT_EQ(TextoISOParaDataHora("2024-03-15"), dia(15, 3, 2024));
    EXPECT_THROW(TextoISOParaDataHora("2024-13-15T10:20:30"), tavil::platform::EConvertError);
    EXPECT_THROW(TextoISOParaDataHora("abc"), tavil::platform::EConvertError);
    EXPECT_TRUE(TextoDataHoraValido("15/03/2024 10:20"));
    // An empty text counts as valid, so a caller that needs a date must test for emptiness itself.
    EXPECT_TRUE(TextoDataHoraValido(""));
    EXPECT_FALSE(TextoDataHoraValido("15-03-2024"));
    EXPECT_FALSE(TextoDataHoraValido("abc"));
}
