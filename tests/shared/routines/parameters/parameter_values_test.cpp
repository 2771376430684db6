/*
 * Checks the functions that turn a parameter's text into a flag, a number, a currency amount or a
 * date. Except for the flag, each takes a default that it returns when the text does not convert.
 */
#include "shared/routines/parameters/parameter_values.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::Currency;

TEST(ParameterValues, FlagsAcceptSAndOne)
{
    // Spaces and case are ignored, but the text must be just one letter or digit: "SIM" and "True"
    // count as off.
    const std::pair<const char *, bool> casos[] = {
        {"S", true}, {"N", false}, {"1", true},    {"0", false},    {" S ", true},
        {"s", true}, {"", false},  {"SIM", false}, {"True", false},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(parametroLigado(QString::fromUtf8(texto)), esperado) << texto;
}

TEST(ParameterValues, NumbersUseTheCommaAndFallBackToTheDefault)
{
    EXPECT_DOUBLE_EQ(parametroDecimal(QStringLiteral("1,5"), 0.0), 1.5);
    EXPECT_DOUBLE_EQ(parametroDecimal(QStringLiteral("2,75"), 0.0), 2.75);
    // A decimal point is not accepted, so "1.5" gives the default 9.0, not 1.5.
    EXPECT_DOUBLE_EQ(parametroDecimal(QStringLiteral("1.5"), 9.0), 9.0);
    EXPECT_DOUBLE_EQ(parametroDecimal(QStringLiteral("abc"), 7.0), 7.0);
    EXPECT_DOUBLE_EQ(parametroDecimal(QString(), 7.0), 7.0);

    // Currency keeps four decimal places, so 1.5 is the raw value 15000.
    EXPECT_EQ(parametroValor(QStringLiteral("1,5"), Currency(0)), Currency::fromRaw(15000));
    EXPECT_EQ(parametroValor(QStringLiteral("x1"), Currency(3)), Currency(3));

    EXPECT_EQ(parametroInteiro(QStringLiteral("152"), 0), 152);
    EXPECT_EQ(parametroInteiro(QStringLiteral(" 30 "), 0), 30);
    // A fraction is neither cut nor rounded to 3; the default -1 comes back.
    EXPECT_EQ(parametroInteiro(QStringLiteral("3,5"), -1), -1);
    EXPECT_EQ(parametroInteiro(QString(), 4), 4);
}

TEST(ParameterValues, DatesAreDayMonthYear)
{
    const QDate padrao(2000, 1, 1);
    EXPECT_EQ(parametroData(QStringLiteral("01/10/2018"), padrao), QDate(2018, 10, 1));
    EXPECT_EQ(parametroData(QStringLiteral("1"), padrao), padrao);
    // The pattern fits but February has no 31st, so the default is returned.
    EXPECT_EQ(parametroData(QStringLiteral("31/02/2020"), padrao), padrao);
}
