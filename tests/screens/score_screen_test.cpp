#include "screens/table/score_screen.h"

#include <gmock/gmock.h>

#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

using enum PlayerPosition;

DealResult Deal(PlayerPosition bidder, bool kept, int southNorth, int eastWest) {
    return {.DealPlayed = true,
            .Contract = Contract::BidBy(bidder, ContractType::HEARTS),
            .SouthNorthPoints = southNorth,
            .EastWestPoints = eastWest,
            .ContractNotKept = !kept};
}

class ScoreScreenTest : public testing::Test {
protected:
    void SetUp() override { device.SignIn(); }

    // Ends with the sheet still showing.
    void Show(const DealResult& deal) {
        device.Shell().GetScoreScreen();
        device.Shell().Run(device.Get<ScoreScreen>().DealOver(deal));
        world.Advance(8.1);
    }

    long PictureCount() const {
        return std::ranges::count_if(device.Files().files,
                                     [](const auto& file) { return file.first.ends_with(".png"); });
    }

    sim::World world;
    sim::Device& device = world.AddDevice();
};

TEST_F(ScoreScreenTest, TheBidRowGivesABrokenContractsPointsAway) {
    const std::pair<DealResult, const char*> cases[] = {
        {Deal(NORTH, true, 92, 70), "92:70"},
        {Deal(EAST, false, 92, 70), "162:0"},
        {Deal(SOUTH, false, 70, 92), "0:162"},
        {Deal(NORTH, false, 81, 81), "0:81"},
    };
    for (const auto& [deal, expected] : cases) {
        Show(deal);
        const ui::Widget row = device.Find("contractStatusBase");
        EXPECT_EQ(row.FindShown("southNorth").Text() + ":" + row.FindShown("eastWest").Text(),
                  expected);
        EXPECT_FALSE(device.Find("balootPointsBase"));
        device.WaitUntilHidden(Screens::SCORE);
    }
}

TEST_F(ScoreScreenTest, TheProjectsAreNamedInTheUsersLanguage) {
    DealResult deal = Deal(SOUTH, true, 92, 70);
    deal.SouthNorthProjectPoints = 120;
    deal.SouthNorthProjectTexts = "1X SIRA 1X 100";
    for (const bool english : {true, false}) {
        device.Record().SetLanguage(english ? "english" : "arabic");
        Show(deal);
        const std::string sira = english ? "SIRA" : device.Text(UiText::Sira);
        EXPECT_TRUE(device.FindText("1X " + sira + " 1X 100")) << sira;
        device.WaitUntilHidden(Screens::SCORE);
    }
}

TEST_F(ScoreScreenTest, BreakingTheOpponentsContractCountsAsAWin) {
    XPoints& points = XPoints::Instance(device.GetRuntime());
    const auto earned = [&](const DealResult& deal) {
        points.totalXPoints = 0;
        Show(deal);
        device.WaitUntilHidden(Screens::SCORE);
        return points.totalXPoints;
    };
    const int partnerKept = earned(Deal(NORTH, true, 92, 70));
    EXPECT_EQ(earned(Deal(EAST, false, 92, 70)), partnerKept);
    EXPECT_LT(earned(Deal(EAST, true, 70, 92)), partnerKept);
}

TEST_F(ScoreScreenTest, TheSheetKeepsItsSizeForThePicture) {
    device.Shell().GetScoreScreen();
    device.Shell().Run(device.Get<ScoreScreen>().DealOver(Deal(SOUTH, true, 92, 70)));
    world.Advance(7);
    const ui::Widget sheet = device.Get<ScoreScreen>().Root().FindShown("Base");
    while (sheet.LocalScale() == ui::kOne) world.Step();
    EXPECT_LT(sheet.LocalScale().x, 1);
}

TEST_F(ScoreScreenTest, AFailedPictureDoesNotStopTheNextOne) {
    for (const bool full : {true, false}) {
        device.Files().full = full;
        Show(Deal(SOUTH, true, 92, 70));
        device.WaitUntilHidden(Screens::SCORE);
        EXPECT_EQ(PictureCount(), full ? 0 : 1);
    }
    EXPECT_THAT(world.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace baloot
