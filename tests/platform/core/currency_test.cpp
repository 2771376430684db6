/*
 * Checks the arithmetic of Currency, a signed 64-bit count of ten-thousandths, by comparing raw
 * counts wherever a rounding or an edge matters. Amounts come in through tryParse, fromRaw,
 * fromDouble or the integer constructors, pass through the operators, rounded, multiplied, divided
 * or PercentageOf, and are compared with results worked out by hand. A result that does not fit is
 * expected as an exception, while a refused text is expected as a false return. The tests share no
 * state, so they can run in any order.
 */
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/percentage.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace tavil::platform;

TEST(Currency, ExactArithmeticAndRounding)
{
    Currency a;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("0,1"), &a));
    Currency sum;
    // One tenth is stored as 1000 ten-thousandths, so ten additions make exactly 10000; the same
    // sum in binary doubles would miss 1.
    for (int i = 0; i < 10; ++i)
        sum += a;
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(Currency::fromRaw(25).rounded(3, RoundingMode::HalfEven), Currency::fromRaw(20));
    EXPECT_EQ(Currency::fromRaw(35).rounded(3, RoundingMode::HalfEven), Currency::fromRaw(40));
    EXPECT_EQ(Currency::fromRaw(-25).rounded(3, RoundingMode::HalfAwayFromZero), Currency::fromRaw(-30));
    // 2.675 has no exact double, yet it arrives as raw 26750, and that half cent goes up to 26800.
    EXPECT_EQ(Currency::fromDouble(2.675).rounded(2), Currency::fromRaw(26800));
    EXPECT_EQ((Currency(10) / Currency(3)).toPlainString(), QStringLiteral("3.3333"));
}

TEST(TDateTime, EpochAndFraction)
{
    EXPECT_EQ(TDateTime::fromDate(QDate(1899, 12, 30)).value(), 0.0);
    const TDateTime t = TDateTime::fromDateTime(QDate(2024, 1, 1), QTime(12, 0));
    // The whole part counts days from 30/12/1899 and the fraction is the share of the day gone by,
    // so noon adds 0.5.
    EXPECT_EQ(t.value(), 45292.5);
    EXPECT_EQ(t.date(), QDate(2024, 1, 1));
    EXPECT_EQ(t.time(), QTime(12, 0));
}

TEST(Currency, RoundingModesWithHalvesOfBothSigns)
{
    // Values in ten-thousandths rounded to 3 places (steps of 10).
    const struct
    {
        // Input and expected result are in the same unit: with steps of 10, a raw 25 is a tie
        // between 20 and 30, while 24 and 26 are not.
        std::int64_t raw;
        // The signs matter here: a tie at -25 goes to -20 under HalfUp, toward positive infinity,
        // but to -30 under HalfAwayFromZero.
        RoundingMode mode;
        std::int64_t expected;
    } cases[] = {
        {25, RoundingMode::HalfEven, 20},         {35, RoundingMode::HalfEven, 40},
        {-25, RoundingMode::HalfEven, -20},       {-35, RoundingMode::HalfEven, -40},
        {26, RoundingMode::HalfEven, 30},         {-26, RoundingMode::HalfEven, -30},
        {25, RoundingMode::HalfAwayFromZero, 30}, {-25, RoundingMode::HalfAwayFromZero, -30},
        {24, RoundingMode::HalfAwayFromZero, 20}, {-24, RoundingMode::HalfAwayFromZero, -20},
        {25, RoundingMode::HalfUp, 30},           {-25, RoundingMode::HalfUp, -20},
        {-26, RoundingMode::HalfUp, -30},         {29, RoundingMode::Truncate, 20},
        {-29, RoundingMode::Truncate, -20},       {21, RoundingMode::Ceiling, 30},
        {-29, RoundingMode::Ceiling, -20},        {29, RoundingMode::Floor, 20},
        {-21, RoundingMode::Floor, -30},          {-20, RoundingMode::Floor, -20},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).rounded(3, c.mode).raw(), c.expected)
            << c.raw << " mode " << int(c.mode);
    // To cents and to units.
    EXPECT_EQ(Currency::fromRaw(-12350).rounded(2, RoundingMode::HalfAwayFromZero).raw(), -12400);
    // -1.2350 is 123.5 cents below zero and takes the even 124; -1.2250 lies between 122 and 123
    // and takes 122.
    EXPECT_EQ(Currency::fromRaw(-12350).rounded(2, RoundingMode::HalfEven).raw(), -12400);
    EXPECT_EQ(Currency::fromRaw(-12250).rounded(2, RoundingMode::HalfEven).raw(), -12200);
    EXPECT_EQ(Currency::fromRaw(-25000).rounded(0, RoundingMode::HalfAwayFromZero), Currency(-3));
    EXPECT_EQ(Currency::fromRaw(-25000).rounded(0, RoundingMode::HalfEven), Currency(-2));
}

TEST(Currency, ProductsQuotientsAndLimits)
{
    Currency price;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("1,2345"), &price));
    // 1,2345 x 0,5 = 0,61725 -> half-even 0,6172; half away 0,6173
    Currency half;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("0,5"), &half));
    EXPECT_EQ(price.multiplied(half).raw(), 6172);
    EXPECT_EQ(price.multiplied(half, RoundingMode::HalfAwayFromZero).raw(), 6173);
    EXPECT_EQ((-price).multiplied(half, RoundingMode::HalfAwayFromZero).raw(), -6173);
    EXPECT_EQ((Currency(-10) / Currency(3)).raw(), -33333);
    // Two thirds is 6666.67 ten-thousandths, so the magnitude goes to 6667 and the sign is kept.
    EXPECT_EQ(Currency(-2).divided(Currency(3), RoundingMode::HalfAwayFromZero).raw(), -6667);
    EXPECT_THROW(Currency(1) / Currency(0), std::domain_error);
    const Currency big = Currency::fromRaw(std::numeric_limits<std::int64_t>::max() / 2);
    // Half the maximum times 3 is about one and a half times the range; it must throw, not wrap.
    EXPECT_THROW(big * Currency(3), std::overflow_error);
    // NaN is reported with the same exception type as a value that is too large, so one handler
    // covers both.
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(Currency::fromDouble(1e300), std::overflow_error);
    EXPECT_EQ(Currency::fromDouble(-0.1).raw(), -1000);
    EXPECT_EQ(Currency(std::int64_t(5)), Currency(5));
}

// A percentage of an amount is rounded once, from the exact product, to the places and in the mode asked.
TEST(Currency, APercentageOfAnAmountIsRoundedOnceFromTheExactProduct)
{
    struct Caso
    {
        const char *valor, *percentual;
        int casas;
        RoundingMode modo;
        const char *esperado;
    };
    // The first row tells one rounding from two: 0,41495 taken to four places first would be
    // 0,4150 and then 0,42, while a single rounding to the cent gives 0,41.
    const Caso casos[] = {
        {"21,50", "1,93", 2, RoundingMode::HalfAwayFromZero, "0,41"},   // 0,41495
        {"-21,50", "1,93", 2, RoundingMode::HalfAwayFromZero, "-0,41"}, // -0,41495
        {"21,50", "-1,93", 2, RoundingMode::HalfAwayFromZero, "-0,41"},
        {"10", "4,55", 2, RoundingMode::HalfAwayFromZero, "0,46"},        // 0,455: a half, away from zero
        {"10", "4,55", 2, RoundingMode::HalfEven, "0,46"},                // 0,455: to the even cent
        {"10", "4,45", 2, RoundingMode::HalfEven, "0,44"},                // 0,445: to the even cent
        {"21,50", "1,93", 2, RoundingMode::HalfEven, "0,41"},             // 0,41495: below the half
        {"1234,5678", "1", 4, RoundingMode::HalfAwayFromZero, "12,3457"}, // 12,345678
        {"1234,5678", "12,5", 0, RoundingMode::HalfAwayFromZero, "154"},  // 154,3209...
        {"100", "33,3333", 2, RoundingMode::Truncate, "33,33"},
        {"0", "15", 2, RoundingMode::HalfAwayFromZero, "0,00"},
    };
    for (const Caso &c : casos) {
        // Names the row in any failure below, since the checks themselves compare only the parsed
        // amounts.
        SCOPED_TRACE(std::string(c.valor) + " x " + c.percentual + "%");
        Currency valor, percentual, esperado;
        ASSERT_TRUE(Currency::tryParse(QString::fromUtf8(c.valor), &valor));
        ASSERT_TRUE(Currency::tryParse(QString::fromUtf8(c.percentual), &percentual));
        ASSERT_TRUE(Currency::tryParse(QString::fromUtf8(c.esperado), &esperado));
        EXPECT_EQ(PercentageOf(valor, percentual, c.casas, c.modo), esperado);
    }
    // the default: to the cent, halves away from zero
    EXPECT_EQ(PercentageOf(Currency::fromRaw(215000), Currency::fromRaw(19300)), Currency::fromRaw(4100));
    const Currency big = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    // 1000 percent is ten times the amount, which the maximum cannot hold.
    EXPECT_THROW(PercentageOf(big, Currency(1000)), std::overflow_error);
}

TEST(Currency, SumsAndDifferencesBeyondTheRangeAreErrorsNeverWrappedValues)
{
    constexpr std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minimo = std::numeric_limits<std::int64_t>::min();
    // two entries of 900.000.000.000.000,00 each: the sum leaves the range
    const Currency entrada = Currency(900000000000000LL);
    EXPECT_THROW(entrada + entrada, std::overflow_error);
    Currency soma = entrada;
    EXPECT_THROW(soma += entrada, std::overflow_error);
    EXPECT_EQ(soma, entrada); // untouched by the refused sum
    EXPECT_THROW(-entrada - entrada, std::overflow_error);
    Currency diferenca = -entrada;
    EXPECT_THROW(diferenca -= entrada, std::overflow_error);
    // The minimum has a magnitude one greater than the maximum, so neither its negation nor its
    // absolute value fits.
    EXPECT_THROW(-Currency::fromRaw(minimo), std::overflow_error);
    EXPECT_THROW(Currency::fromRaw(minimo).abs(), std::overflow_error);
    // right at the edges the results stand
    EXPECT_EQ((Currency::fromRaw(maximo - 1) + Currency::fromRaw(1)).raw(), maximo);
    EXPECT_EQ((Currency::fromRaw(minimo + 1) - Currency::fromRaw(1)).raw(), minimo);
    EXPECT_EQ((-Currency::fromRaw(maximo)).raw(), -maximo);
    // Evaluated by the compiler, so the integer constructor, the sum, the difference and the
    // comparison have to stay constexpr.
    static_assert(Currency(5) + Currency(7) - Currency(2) == Currency(10));
}

TEST(Currency, TryParseRejectsTextsWithoutANumber)
{
    // Starts at 7 so that the check after the loop shows that a refused text leaves the output as
    // it was.
    Currency c = Currency(7);
    for (const char *text : {"", "-", ",", "+", "1.23.4,5", "abc", "1,2,3"})
        EXPECT_FALSE(Currency::tryParse(QString::fromLatin1(text), &c)) << text;
    EXPECT_EQ(c, Currency(7));
    // A dot that groups thousands is accepted here, while a misplaced one, as in 1.23.4,5 above,
    // is refused.
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("-1.234,56"), &c));
    EXPECT_EQ(c.raw(), -12345600);
    ASSERT_TRUE(Currency::tryParse(QStringLiteral(",5"), &c));
    EXPECT_EQ(c.raw(), 5000);
}
