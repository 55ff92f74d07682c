/*
 * Lets a simulated device run through its ad turns and records whether each opened a store link,
 * showed an ad or did nothing. A second test shows a rewarded video twice in one session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/ads/ads_manager.h"
#include "services/player/player_data.h"
#include "sim/world.h"

namespace baloot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// What each of the first six turns does: "store", "ad" or "nothing".
std::vector<std::string> Turns(const Settings& settings) {
    sim::World world({.frameTime = 1});
    sim::Device& device = world.AddDevice(settings);
    world.Advance(590);
    EXPECT_THAT(device.OpenedLinks(), IsEmpty());

    std::vector<std::string> turns;
    for (int turn = 0; turn < 6; ++turn) {
        const std::size_t links = device.OpenedLinks().size();
        // The clock is read at 610, 1210, 1810 and so on, ten seconds past each multiple of 600,
        // so each step covers one turn.
        world.Advance(turn == 0 ? 20 : 600);
        // Tapping also closes the ad, so the next turn starts without a panel.
        if (device.TryTap(device.Find("closeAd"))) {
            turns.emplace_back("ad");
        } else {
            turns.emplace_back(device.OpenedLinks().size() > links ? "store" : "nothing");
        }
        EXPECT_FALSE(device.Find("AdPanel"));
    }
    EXPECT_THAT(device.OpenedLinks(), testing::Each(StartsWith("market://details?id=")));
    return turns;
}

TEST(Ads, EveryFifthTurnOpensTheStoreAndTheOthersNeedAnAdUnit) {
    EXPECT_THAT(Turns({}),
                ElementsAre("store", "nothing", "nothing", "nothing", "nothing", "store"));
    EXPECT_THAT(Turns({.interstitialAdUnit = "between-games"}),
                ElementsAre("store", "ad", "ad", "ad", "ad", "store"));
}

TEST(Ads, TheDailyGiftShowsAVideoThatGrantsNothingAndLoadsTheNext) {
    sim::World world;
    sim::Device& device = world.AddDevice({.rewardedAdUnit = "daily-gift"});
    device.SignIn();
    device.Tap("GiftBox");
    device.Get<AdsManager>().ShowRewarded();
    device.Tap("closeAd");
    EXPECT_FALSE(device.Find("AdPanel"));
    world.Advance(2);
    // A grant from the video would show here as a higher balance.
    EXPECT_EQ(device.Record().GetBalance(), 4'500);

    // The test asks for no loading in between, so this panel appears only if the second video was
    // loaded by itself.
    device.Get<AdsManager>().ShowRewarded();
    EXPECT_TRUE(device.Find("AdPanel"));
}

}  // namespace
}  // namespace baloot
