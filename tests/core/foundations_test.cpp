/*
 * Covers small building blocks: the one CoroutineHost per runtime, the list helpers and the screen
 * grid. TestRuntime stands for one device, and two of them side by side show that shared objects
 * belong to a runtime and not to the process.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/foundations/constants.h"
#include "core/foundations/coroutine_host.h"
#include "core/foundations/lists.h"
#include "support/test_runtime.h"

namespace baloot {
namespace {

using testing::ElementsAre;

TEST(Persistent, EachDeviceHasExactlyOne) {
    support::TestRuntime device;
    support::TestRuntime other;
    const CoroutineHost& host = CoroutineHost::Instance(device.runtime);
    // A second host added by hand is destroyed on the spot, and the first stays the registered one
    // after a frame has passed.
    EXPECT_TRUE(device.Add<CoroutineHost>().Object().IsDestroyed());
    device.Step();
    EXPECT_EQ(&CoroutineHost::Instance(device.runtime), &host);
    EXPECT_NE(&CoroutineHost::Instance(other.runtime), &host);
}

TEST(Lists, ShuffleGivesEveryOrderEquallyOften) {
    engine::Random random(1);
    std::map<std::string, int> counts;
    // Three letters have 6 orders, so 60,000 rounds should give about 10,000 each. The usual
    // spread is near 91, so 400 leaves ample room. Swapping each place with any of the three would
    // give counts near 8,889 or 11,111 and fail.
    for (int i = 0; i < 60'000; ++i) {
        std::string list = "abc";
        Shuffle(list, random);
        ++counts[list];
    }
    EXPECT_EQ(counts.size(), 6U);
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10'000, 400) << order;
}

TEST(Lists, ShiftsRotateAndEmptyListsAreSafe) {
    engine::Random random(1);
    EXPECT_EQ(shiftLeft(std::string("SENW")), "ENWS");
    EXPECT_EQ(shiftRight(std::string("SENW")), "WSEN");
    EXPECT_EQ(shiftLeft(std::string()), "");
    // An empty list yields the element type's default value, here 0.
    EXPECT_EQ(RandomElement(std::vector<int>(), random), 0);
}

TEST(Constants, TheGridNarrowsOnWideScreens) {
    support::TestRuntime device;
    auto& grid = device.runtime.Shared<Constants>();
    grid.Calculate(1200, 2600);
    EXPECT_THAT(grid.fontSize, ElementsAre(24, 36, 48, 60, 72, 84));
    EXPECT_EQ(grid.heights[50], 1300);
    // On this less tall screen the sizes are 0.8 times the first ones with the fraction dropped:
    // 36 becomes 28.8 and then 28.
    grid.Calculate(1200, 1600);
    EXPECT_THAT(grid.fontSize, ElementsAre(19, 28, 38, 48, 57, 67));
}

}  // namespace
}  // namespace baloot
