#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

using namespace tavil::platform;

TEST(Currency, ExactArithmeticAndRounding)
{
    Currency a;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("0,1"), &a));
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += a;
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(Currency::fromRaw(25).rounded(3, RoundingMode::HalfEven), Currency::fromRaw(20));
    EXPECT_EQ(Currency::fromRaw(35).rounded(3, RoundingMode::HalfEven), Currency::fromRaw(40));
    EXPECT_EQ(Currency::fromRaw(-25).rounded(3, RoundingMode::HalfAwayFromZero), Currency::fromRaw(-30));
    EXPECT_EQ(Currency::fromDouble(2.675).rounded(2), Currency::fromRaw(26800));
    EXPECT_EQ((Currency(10) / Currency(3)).toPlainString(), QStringLiteral("3.3333"));
}

TEST(TDateTime, EpochAndFraction)
{
    EXPECT_EQ(TDateTime::fromDate(QDate(1899, 12, 30)).value(), 0.0);
    const TDateTime t = TDateTime::fromDateTime(QDate(2024, 1, 1), QTime(12, 0));
    EXPECT_EQ(t.value(), 45292.5);
    EXPECT_EQ(t.date(), QDate(2024, 1, 1));
    EXPECT_EQ(t.time(), QTime(12, 0));
}
