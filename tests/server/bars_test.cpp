/*
 * Takes one set with room for two bars through extending, overflowing and lifting, with every time
 * passed in, so no clock is involved.
 */
#include "server/rooms/bars.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using std::chrono::milliseconds;

TEST(BarsTest, ABarIsNeverShortenedAndAFullSetLetsTheSoonestGo) {
    Bars bars(2);
    bars.Extend("192.0.2.1", milliseconds(30));
    bars.Extend("192.0.2.1", milliseconds(10));
    EXPECT_TRUE(bars.Holds("192.0.2.1", milliseconds(20))) << "not shortened";
    bars.Extend("192.0.2.2", milliseconds(15));
    // Of the ends 30 and 15, the earlier one gives way to this third address.
    bars.Extend("192.0.2.3", milliseconds(20));
    EXPECT_FALSE(bars.Holds("192.0.2.2", milliseconds(0))) << "it lifted soonest";
    EXPECT_TRUE(bars.Holds("192.0.2.3", milliseconds(0)));
    EXPECT_TRUE(bars.Holds("192.0.2.1", milliseconds(0)));

    bars.Lift(milliseconds(20));
    // At time 0 a bar until 20 would still hold, so this shows that the entry itself is gone.
    EXPECT_FALSE(bars.Holds("192.0.2.3", milliseconds(0))) << "forgotten once lifted";
    bars.Lift(milliseconds(30));
    EXPECT_TRUE(bars.Empty());
}

}  // namespace
}  // namespace server
