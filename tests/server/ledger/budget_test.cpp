#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/ledger/budget.h"
#include "server/ledger/call_queue.h"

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

// Five addresses wait with costly calls, then a quiet one with a cheap call: its turn comes next,
// not after a round of the costly ones, and the costly ones still take turns among themselves.
TEST(CallQueueTest, AddressesTakeTurnsByWhatTheirCallsCost) {
    CallQueue queue({.perSecond = 1e6, .burst = 1e6}, {.perSecond = 100, .burst = 300});
    milliseconds now{0};
    ConnectionId connection = 0;
    for (const char* busy : {"a", "b", "c", "d", "e"}) {
        ++connection;
        for (int call = 0; call < 3; ++call) {
            ASSERT_TRUE(queue.Wait(busy, {connection, std::string(1, busy[0]), 300}));
        }
    }
    ASSERT_TRUE(queue.Next(now));  // The burst allows one.
    ASSERT_TRUE(queue.Wait("quiet", {++connection, "q", 1}));

    std::string served;
    while (queue.HasWaiting()) {
        now += milliseconds(100);
        if (const std::optional<CallQueue::Call> call = queue.Next(now)) served += call->message;
    }
    ASSERT_EQ(served.size(), 15U);
    EXPECT_EQ(served.front(), 'q') << served;
    for (const char busy : std::string("abcde")) {
        EXPECT_EQ(std::ranges::count(served.substr(1, 4), busy), busy == 'a' ? 0 : 1) << served;
    }
}

}  // namespace
}  // namespace server
