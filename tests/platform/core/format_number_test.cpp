/*
 * Checks the conversions between numbers and Brazilian text: masks and general form on the way
 * out, floats, amounts and integers on the way in. Doubles and Currency go through the same
 * FormatFloat name, and the Currency tests reach the ends of the 64-bit range to show that no
 * digit is lost. Parsers are checked for the value they give and for leaving their output alone
 * when they refuse a text. The last test repeats some conversions with both the C library and Qt
 * set to German, using a guard object that must outlive the checks.
 */
#include "platform/core/format.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavil::platform;

namespace {

// Uses EXPECT and not ASSERT because ASSERT returns without a value and cannot stand in a function
// that returns one. A bad text therefore marks the test as failed, but the caller still goes on
// with the amount.
Currency curr(const char *text)
{
    Currency c;
    EXPECT_TRUE(TryStrToCurr(QString::fromLatin1(text), &c)) << text;
    return c;
}

struct MaskCase
{
    const char *mask;
    double value;
    const char *expected;
};

} // namespace

TEST(FormatFloat, MasksOfTheSystem)
{
    // In a mask the dot marks the decimals and the comma asks for grouping, while the output has
    // them the other way round. Rounding follows the decimal digits: 2.675 is slightly below its
    // half as a double, yet gives 2,68, and 999.995 carries into a new group. A negative value
    // that rounds to zero loses its sign or takes the zero section, an empty negative section
    // falls back to the first one with a minus, and 1e20 drops the mask for the general form.
    const MaskCase cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234567.891, "-1.234.567,89"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"#,##0.000", 1234.5, "1.234,500"},
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 0, "0,00"},
        {",0.0000", 12.34567, "12,3457"},
        {",#0.00", 5, "5,00"},
        {"###,###,##0.00", 123456789.5, "123.456.789,50"},
        {"###,##0.00", 100, "100,00"},
        {"##0.00", 7.1, "7,10"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", 0.125, "0,13"},
        {"0.000", 1.0005, "1,001"},
        {"0.000", 3, "3,000"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 1234567, "1234567"},
        {"0.", 1234, "1234"},
        {"00000000", 123, "00000123"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.####", 1.5, "1,5"},
        {"0.####", 2, "2"},
        {"0.00##", 1.23456, "1,2346"},
        {"0.00##", 1.2, "1,20"},
        {"#,##0.###", 1234.5678, "1.234,568"},
        {"#,##0.###", 1234, "1.234"},
        {".00", 12.5, "12,50"},
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"'Total: '0.00' kg'", 3.25, "Total: 3,25 kg"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"#,##0.00;(#,##0.00);\"zero\"", 0, "zero"},
        {"#,##0.00;;\"zero\"", -5, "-5,00"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.00", -0.001, "0,00"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.0e-0", 1234.5, "1,2e3"},
        {"#,##0.00", 1e15, "1.000.000.000.000.000,00"},
        {"0.00", 123456789012.345, "123456789012,35"},
        {"0.00", 1e20, "1E20"},
    };
    // each mask is taken apart once and kept: the second round, in the other order, reads the kept ones
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // In the second round i = 0 picks the last row, so each mask is read again after a
            // different neighbour than in the first.
            const MaskCase &c = cases[round == 0 ? i : std::size(cases) - 1 - i];
            EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
                << c.mask << " " << c.value << " round " << round;
        }
}

TEST(FormatFloat, CurrencyIsExact)
{
    // The maximum has 19 significant digits, more than a double can hold, so a detour through
    // double would change the last ones.
    const Currency big = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0000"), big), QStringLiteral("922.337.203.685.477,5807"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), big), QStringLiteral("922.337.203.685.477,58"));
    // The minimum has no positive counterpart in 64 bits, so its sign cannot simply be removed by
    // negating the raw count.
    const Currency low = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0000"), low), QStringLiteral("-922337203685477,5808"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), curr("2,675")), QStringLiteral("2,68"));
    // This row tells the rounding modes apart: half-even would give -2,66, away from zero gives
    // -2,67.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), curr("-2,665")), QStringLiteral("-2,67"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), curr("0,0049")), QStringLiteral("0,00"));
    EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), Currency(0)), QStringLiteral("0,00"));
    EXPECT_EQ(FormatCurr(QStringLiteral(",0.000"), curr("1234,5")), QStringLiteral("1.234,500"));
    // 0,1 added ten times is exactly 1.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += curr("0,1");
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0000"), sum), QStringLiteral("1,0000"));
}

TEST(FloatToStr, GeneralForm)
{
    EXPECT_EQ(FloatToStr(0), QStringLiteral("0"));
    EXPECT_EQ(FloatToStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(FloatToStr(-0.25), QStringLiteral("-0,25"));
    // The sum is 0.30000000000000004 as a double; the general form keeps few enough digits to hide
    // the tail.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(FloatToStr(0.00001), QStringLiteral("0,00001"));
    // One more zero than the line above, and the text changes to exponent form.
    EXPECT_EQ(FloatToStr(0.000001), QStringLiteral("1E-6"));
    EXPECT_EQ(FloatToStr(123456789012345.0), QStringLiteral("123456789012345"));
    EXPECT_EQ(FloatToStr(1.5e20), QStringLiteral("1,5E20"));
    EXPECT_EQ(FloatToStr(std::nan("")), QStringLiteral("NAN"));
    EXPECT_EQ(CurrToStr(curr("1234,5")), QStringLiteral("1234,5"));
    // An amount never turns to exponent form here, not even at its smallest step.
    EXPECT_EQ(CurrToStr(curr("-0,0001")), QStringLiteral("-0,0001"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(std::numeric_limits<std::int64_t>::max())),
              QStringLiteral("922337203685477,5807"));
}

TEST(ParseNumbers, FloatsInTheBrazilianForm)
{
    struct Case
    {
        const char *text;
        bool ok;
        double value;
    };
    // Grouping dots are refused, and so is a dot as the decimal mark: 1234.5 fails instead of
    // being read as 12345. One side of the comma may be missing, but not both, and a value beyond
    // the range of double is refused, not turned into infinity.
    const Case cases[] = {
        {"1234,5", true, 1234.5}, {" -0,25 ", true, -0.25}, {"+3", true, 3},      {",5", true, 0.5},
        {"5,", true, 5},          {"1,5E3", true, 1500},    {"1e-2", true, 0.01}, {"1.234,5", false, 0},
        {"1234.5", false, 0},     {"", false, 0},           {"-", false, 0},      {",", false, 0},
        {"1,2,3", false, 0},      {"12a", false, 0},        {"1E", false, 0},     {"1e999", false, 0},
    };
    for (const Case &c : cases) {
        // -99 is not the value of any row, so finding it afterwards proves that a refused text
        // wrote nothing.
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
    EXPECT_EQ(StrToFloatDef(QStringLiteral("abc"), 7.5), 7.5);
    try {
        StrToFloat(QStringLiteral("abc"));
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
}

TEST(ParseNumbers, CurrencyExactAndRounded)
{
    EXPECT_EQ(curr("1234,5678").raw(), 12345678);
    // Half of the smallest step goes away from zero when no mode is given; half-even would have
    // made it 0.
    EXPECT_EQ(curr("-0,00005").raw(), -1);
    EXPECT_EQ(curr("0,00004").raw(), 0);
    EXPECT_EQ(curr("1,5E2").raw(), 1500000);
    EXPECT_EQ(curr("922337203685477,5807").raw(), std::numeric_limits<std::int64_t>::max());
    Currency c = Currency(9);
    // The largest amount is 922337203685477,5807, so this whole number is just past it and is
    // refused, not clamped.
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("922337203685478"), &c));
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("1.234,5"), &c));
    EXPECT_EQ(c, Currency(9));
    EXPECT_EQ(StrToCurrDef(QStringLiteral("x"), Currency(3)), Currency(3));
    EXPECT_THROW(StrToCurr(QStringLiteral("")), EConvertError);
}

TEST(ParseNumbers, CurrencyRoundingModes)
{
    struct Case
    {
        const char *text;
        RoundingMode mode;
        std::int64_t raw;
    };
    // The fifth decimal decides. 1,00005 is 10000.5 steps and stays at the even 10000, 1,00015 is
    // 10001.5 and goes to 10002, and 1,000051 is past the half, so digits after the fifth must
    // count too.
    const Case cases[] = {
        {"1,00005", RoundingMode::HalfEven, 10000},
        {"1,00015", RoundingMode::HalfEven, 10002},
        {"1,000051", RoundingMode::HalfEven, 10001},
        {"-1,00005", RoundingMode::HalfUp, -10000},
        {"1,00005", RoundingMode::HalfUp, 10001},
        {"-1,00005", RoundingMode::HalfAwayFromZero, -10001},
        {"1,00009", RoundingMode::Truncate, 10000},
        {"1,00001", RoundingMode::Ceiling, 10001},
        {"-1,00001", RoundingMode::Floor, -10001},
        {"-1,00001", RoundingMode::Ceiling, -10000},
        // digits past the fourth decimal that are all zeros change nothing, whatever the mode
        {"1,000000", RoundingMode::Ceiling, 10000},
        {"-1,000000", RoundingMode::Floor, -10000},
    };
    for (const Case &k : cases) {
        Currency c;
        ASSERT_TRUE(TryStrToCurr(QString::fromLatin1(k.text), &c, k.mode)) << k.text;
        EXPECT_EQ(c.raw(), k.raw) << k.text << " mode " << int(k.mode);
    }
}

TEST(ParseNumbers, Integers)
{
    EXPECT_EQ(StrToIntDef(QStringLiteral("42"), 0), 42);
    EXPECT_EQ(StrToIntDef(QStringLiteral("  -5"), 0), -5);
    EXPECT_EQ(StrToIntDef(QStringLiteral("$1F"), 0), 31);
    EXPECT_EQ(StrToIntDef(QStringLiteral("0x10"), 0), 16);
    // Hexadecimal text fills the 32 bits as a pattern, so all ones is -1, although the same number
    // in decimal would be out of range.
    EXPECT_EQ(StrToIntDef(QStringLiteral("$FFFFFFFF"), 0), -1);
    EXPECT_EQ(StrToIntDef(QStringLiteral("2147483647"), 0), 2147483647);
    EXPECT_EQ(StrToIntDef(QStringLiteral("-2147483648"), 0), std::numeric_limits<int>::min());
    // One past the largest int gives the fallback and does not wrap to the minimum.
    EXPECT_EQ(StrToIntDef(QStringLiteral("2147483648"), 7), 7);
    // Spaces before the number are accepted, as in the second check, but a space after it is not.
    EXPECT_EQ(StrToIntDef(QStringLiteral("5 "), 7), 7);
    EXPECT_EQ(StrToIntDef(QStringLiteral("1,5"), 7), 7);
    EXPECT_EQ(StrToIntDef(QString(), 7), 7);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775807"), 0),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 1), 1);
    EXPECT_THROW(StrToInt(QStringLiteral("x")), EConvertError);
}

TEST(FormatFloat, RoundTripThroughText)
{
    // None has more than 15 significant digits, so the general form drops nothing and the text can
    // give the same value back.
    const double values[] = {0.1, 1234.5678, -98765.4321, 1e-5, 3.14159265358979};
    for (double v : values)
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v)), v);
    // Amounts are compared exactly, including the minimum, which has to be parsed without first
    // building its positive magnitude in 64 bits.
    const char *currencies[] = {"0,0001", "-922337203685477,5808", "1234,5", "0"};
    for (const char *t : currencies)
        EXPECT_EQ(StrToCurr(CurrToStr(curr(t))), curr(t)) << t;
}

namespace {

// Switches the C library to a German locale (decimal comma, dot grouping) for the life of the object:
// an installed one, or one compiled into a temporary folder when the machine has only "C".
class GermanLocale
{
public:
    GermanLocale()
    {
        // The spelling of the name differs between systems; setlocale returns null for one it does
        // not know and leaves the locale unchanged.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                return;
            }
        if (!m_dir.isValid())
            return;
        const QString target = m_dir.filePath(QStringLiteral("de_DE.UTF-8"));
        // A negative result means that localedef could not be started or crashed. A positive exit
        // code is let through, since the setlocale call below decides whether the compiled locale
        // can be used.
        if (QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), target}) < 0)
            return;
        // The C library looks for compiled locales in this folder, so the variable has to be set
        // before setlocale is called.
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale()
    {
        // Runs before the members are destroyed, so the temporary folder still exists while the
        // process leaves the locale compiled into it.
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }
    // False means that the process locale was not changed to German, and a test depending on it
    // should be skipped.
    bool active() const { return m_active; }

private:
    // Has to live as long as the locale is in use, because the folder is deleted with it.
    QTemporaryDir m_dir;
    bool m_active = false;
};

} // namespace

TEST(FormatFloat, IgnoresTheProcessLocale)
{
    GermanLocale german;
    if (!german.active())
        GTEST_SKIP() << "no German locale available";
    // Confirms that the C library really uses the decimal comma; without that the checks below
    // would prove nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    // Qt keeps a default locale of its own, which setlocale does not change, so both are set to
    // German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E+00"), 1234.5), QStringLiteral("1,23E+03"));
    EXPECT_EQ(FloatToStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(StrToFloatDef(QStringLiteral("1234,5"), 0), 1234.5);
    // German uses the same comma and dot as the Brazilian form, so the numbers show that inner
    // conversions are not upset by the comma; the weekday and month below show that the names stay
    // Portuguese.
    EXPECT_EQ(StrToFloatDef(QStringLiteral("1234.5"), -1), -1);
    EXPECT_EQ(Currency::fromDouble(2.675).raw(), 26750);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d mmmm"), TDateTime::fromDate(QDate(2024, 3, 15))),
              QStringLiteral("sexta-feira, 15 março"));
    // The default is shared by the whole process. The checks above are EXPECTs, which go on after
    // a failure, so a failed one does not skip this line.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
