#include "services/player/xpoints.h"

#include <gtest/gtest.h>

#include <limits>

#include "services/player/player_data.h"
#include "support/test_runtime.h"

namespace baloot {
namespace {

struct XPointsTest : testing::Test {
    support::TestRuntime device;
    XPoints& points = XPoints::Instance(device.runtime);
    PlayerData& record = PlayerData::Instance(device.runtime);
};

TEST_F(XPointsTest, ADealCountsOnlyTheRaisesOfTheUsersSide) {
    const std::pair<DealOutcome, int> cases[] = {
        {{.bid = true, .win = true}, 5},
        {{.bid = true, .win = true, .lastHand = true, .allHand = true}, 85},
        {{.bid = true, .win = true, .X2 = true, .X3 = true, .X4 = true, .Gahwa = true}, 305},
        {{.bid = true, .lastHand = true, .X2 = true, .X3 = true}, -110},
        {{.win = true, .lastHand = true, .allHand = true}, 170},
        {{.win = true, .X2 = true, .X3 = true, .X4 = true, .Gahwa = true}, 210},
        {{.lastHand = true, .X2 = true, .X3 = true}, -50},
    };
    for (const auto& [deal, expected] : cases) {
        points.totalXPoints = 0;
        points.GameRoundXPPoints(deal);
        EXPECT_EQ(points.GetXPPoints(), expected);
    }
}

TEST_F(XPointsTest, AProjectsAnswerIsJudgedOnce) {
    const struct {
        bool invalid, under, ignored;
        int expected;
    } cases[] = {{false, false, false, 50},
                 {false, true, false, 25},
                 {true, true, false, -50},
                 {true, true, true, -50}};
    for (const auto& [invalid, under, ignored, expected] : cases) {
        points.totalXPoints = 0;
        points.ProjectsXPPoints(invalid, under, ignored);
        EXPECT_EQ(points.GetXPPoints(), expected);
    }
}

TEST_F(XPointsTest, AGamesAwardIsClampedThenBoostedAndNeverOverflows) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const struct {
        int before, collected;
        bool win, boosted;
        int after;
    } cases[] = {{10, 0, false, false, 60},    {10, 100, true, false, 160},
                 {10, 220, false, false, 130}, {10, 1000, true, false, 260},
                 {10, 1000, true, true, 1010}, {kMost - 1, 0, true, false, kMost}};
    for (const auto& [before, collected, win, boosted, after] : cases) {
        record.SetXP(before);
        points.totalXPoints = collected;
        points.boostXP = boosted;
        points.FinalXPPoints(win);
        EXPECT_EQ(record.GetXP(), after);
    }
}

TEST_F(XPointsTest, LevelsFollowTheCurveAndEndAtTheLast) {
    const struct {
        int xp, level;
        const char* text;
        float progress;
    } cases[] = {{-1, 0, "-1/2500", 0},
                 {2499, 1, "2499/2500", 0.9996F},
                 {2500, 2, "2500/6000", 0.4167F},
                 {70'000, 11, "70000/82500", 0.8485F},
                 {1'247'999, 48, "1247999/1248000", 1},
                 {1'248'000, 48, "1248000/1298500", 0.9611F},
                 {5'000'000, 48, "5000000/1298500", 1}};
    for (const auto& [xp, level, text, progress] : cases) {
        record.SetXP(xp);
        EXPECT_EQ(points.GetLevel(), std::to_string(level));
        EXPECT_EQ(record.GetUserLevel(), level);
        EXPECT_EQ(points.GetLevelXP(), text);
        EXPECT_NEAR(points.GetLevelXProgress(), progress, 1e-4);
    }
}

}  // namespace
}  // namespace baloot
