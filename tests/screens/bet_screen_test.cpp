/*
 * Checks the stake slider of the bet screen: with a balance of 1000 only the first three stakes
 * can be started, and the chosen index reaches the player's record.
 */
#include <gmock/gmock.h>

#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

TEST(BetScreen, OnlyAStakeThatTheBalanceCoversCanBeStarted) {
    sim::World world;
    sim::Device& device = world.AddDevice();
    device.SignIn();
    device.Record().SetBalance(1000);
    device.Shell().GetBetScreen();
    world.Advance(1);

    const ui::Widget slider = device.Find("Slider");
    for (int index = 0; index < 6; ++index) {
        slider.SetSliderValue(static_cast<float>(index));
        EXPECT_EQ(device.CanTap(device.Find("startGO")), index <= 2) << index;
    }
    // The loop leaves the slider at the last stake, yet the reopened screen must show 300 again.
    device.Tap("BACK_ICON");
    device.Shell().GetBetScreen();
    EXPECT_EQ(device.Find("betValueTxt").Text(), "300");

    slider.SetSliderValue(2);
    EXPECT_EQ(device.Find("rewardValueTxt").Text(), "2500");
    device.Tap("startGO");
    EXPECT_EQ(device.Record().GetBet(), 2);
    EXPECT_TRUE(device.IsShown(Screens::MATCHMAKER));
}

}  // namespace
}  // namespace baloot
