#include "shared/routines/controls/column_widths.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(LargurasProporcionais, FillsTheGridInProportion)
{
    // 100 + 300 = 400 spread over 840 - 40
    EXPECT_EQ(LargurasProporcionais({100, 300}, 0, 840), (QVector<int>{200, 600}));
    // from column 1: column 0 keeps its width and is taken off the grid
    EXPECT_EQ(LargurasProporcionais({50, 100, 300}, 1, 890), (QVector<int>{50, 200, 600}));
    // a grid narrower than the columns: they shrink to their sum less 40
    EXPECT_EQ(LargurasProporcionais({100, 300}, 0, 200), (QVector<int>{90, 270}));
    // halves round to even: 50% of 101 - 40 = 30.5 -> 30; of 103 - 40 = 31.5 -> 32
    EXPECT_EQ(LargurasProporcionais({50, 50}, 0, 101), (QVector<int>{30, 30}));
    EXPECT_EQ(LargurasProporcionais({50, 50}, 0, 103), (QVector<int>{32, 32}));
}

TEST(LargurasProporcionais, NothingChangesOutOfRange)
{
    EXPECT_EQ(LargurasProporcionais({100, 300}, 2, 840), (QVector<int>{100, 300}));
    EXPECT_EQ(LargurasProporcionais({0, 0}, 0, 840), (QVector<int>{0, 0}));
    EXPECT_EQ(LargurasProporcionais({}, 0, 840), QVector<int>{});
}
