#include <gtest/gtest.h>

#include "server/budget.h"

namespace server {
namespace {

using std::chrono::milliseconds;

TEST(BudgetTest, EachAddressAndAllOfThemFillUpAndDrain) {
    Budget budget({.perSecond = 2, .burst = 4}, {.perSecond = 5, .burst = 6});
    const milliseconds start{1000};
    EXPECT_TRUE(budget.Spend("a", 4, start));
    EXPECT_FALSE(budget.Spend("a", 1, start));
    EXPECT_TRUE(budget.Fits("b", 2, start));
    EXPECT_TRUE(budget.Spend("b", 2, start));
    // The overall bucket is full now, whichever address asks.
    EXPECT_FALSE(budget.FitsOverall(1, start));
    EXPECT_FALSE(budget.Spend("c", 1, start));

    // In half a second, "a" drains by 1 and all of them together by 2.5.
    const milliseconds later = start + milliseconds(500);
    EXPECT_TRUE(budget.Spend("a", 1, later));
    EXPECT_FALSE(budget.Spend("a", 1, later));
    EXPECT_TRUE(budget.Spend("c", 1.5, later));
    EXPECT_FALSE(budget.Spend("c", 0.5, later));
}

TEST(BudgetTest, AnAmountBeyondTheBurstWaitsOnlyForAnEmptyBucket) {
    Budget budget({.perSecond = 1, .burst = 2}, {.perSecond = 100, .burst = 100});
    EXPECT_TRUE(budget.Spend("a", 1, milliseconds(0)));
    EXPECT_FALSE(budget.Spend("a", 5, milliseconds(500)));
    EXPECT_TRUE(budget.Spend("a", 5, milliseconds(1000)));
    // It overfills the bucket, which has to drain below the burst again.
    EXPECT_FALSE(budget.Spend("a", 1, milliseconds(4000)));
    EXPECT_TRUE(budget.Spend("a", 1, milliseconds(5000)));
}

}  // namespace
}  // namespace server
