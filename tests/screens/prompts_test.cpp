#include <gmock/gmock.h>

#include "screens/table/bid_selection_screen.h"
#include "screens/table/projects_screen.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

using enum BidType;
using enum ProjectType;

class PromptTest : public testing::Test {
protected:
    void SetUp() override { device.SignIn(); }

    engine::TaskHandle<BidType> AskForBid(const BidList& allowed, bool firstRound) const {
        device.Shell().GetBidSelectionScreen();
        return device.Shell().Run(
            device.Get<BidSelectionScreen>().SelectBid({}, allowed, firstRound));
    }

    engine::TaskHandle<std::vector<ProjectType>> AskForProjects() const {
        device.Shell().GetProjectsScreen();
        return device.Shell().Run(device.Get<ProjectsScreen>().SelectProjects());
    }

    sim::World world;
    sim::Device& device = world.AddDevice();
};

TEST_F(PromptTest, ExactlyTheAllowedBidsCanBePressed) {
    const std::map<BidType, const char*> buttons{
        {HOKOM, "hokomGO"},   {SHOKOM, "sHokomGO"}, {CONFIRM, "confirmHokomGO"},
        {SUN, "sunGO"},       {ASHKAL, "ashkalGO"}, {CHOOSE, "chooseHokomGO"},
        {PASS, "passGO"},     {DOUBLE, "doubleGO"}, {THREE, "threeGO"},
        {FOUR, "fourGO"},     {GAHWA, "gahwaGO"},   {OPEN, "openGO"},
        {LOCKED, "closeGO"},  {CLUBS, "clubsGO"},   {DIAMONDS, "diamondsGO"},
        {HEARTS, "heartsGO"}, {SPADES, "spadesGO"}};
    const std::pair<BidList, bool> offers[] = {{{HOKOM, SUN, PASS, ASHKAL}, true},
                                               {{SHOKOM, SUN, PASS}, false},
                                               {{CONFIRM, SUN}, true},
                                               {{CHOOSE, SUN}, false},
                                               {{CLUBS, DIAMONDS, SPADES}, false},
                                               {{PASS, DOUBLE}, true},
                                               {{PASS, THREE}, true},
                                               {{PASS, FOUR}, true},
                                               {{PASS, GAHWA}, true},
                                               {{LOCKED, OPEN}, true}};
    for (const auto& [allowed, firstRound] : offers) {
        for (const BidType pressed : allowed) {
            const auto prompt = AskForBid(allowed, firstRound);
            world.Advance(0.5);
            for (const auto& [bid, name] : buttons) {
                EXPECT_EQ(device.CanTap(device.Find(name)), Offers(allowed, bid)) << name;
            }
            device.Tap(buttons.at(pressed));
            EXPECT_EQ(prompt.Answer(), pressed);
        }
    }
}

TEST_F(PromptTest, AnIgnoredBidPromptPassesWhereItMay) {
    const auto ignored = AskForBid({HOKOM, SUN, PASS}, true);
    world.Advance(14.9);
    EXPECT_FALSE(ignored.Answer());
    world.Advance(0.8);
    EXPECT_EQ(ignored.Answer(), PASS);

    device.Shell().SetPlayerStatus(PlayerStatus::IDLE);
    EXPECT_THAT(AskForBid({LOCKED, OPEN}, true).Answer(), testing::AnyOf(LOCKED, OPEN));
    world.Step();
    EXPECT_FALSE(device.IsShown(Screens::BIDSELECTION));
}

TEST_F(PromptTest, ProjectCountersWrapAndStartAfresh) {
    const auto confirmed = AskForProjects();
    world.Advance(0.6);
    for (const char* name : {"100", "SIRA", "SIRA", "50", "50", "50", "400", "400"}) {
        device.Tap(name);
    }
    EXPECT_FALSE(confirmed.Answer());
    device.Tap("Base");
    EXPECT_EQ(confirmed.Answer(), (std::vector{Project_20, Project_20, Project_100}));

    const auto timedOut = AskForProjects();
    device.Tap("400");
    world.Advance(15.1);
    EXPECT_EQ(timedOut.Answer(), std::vector{Project_400});
}

}  // namespace
}  // namespace baloot
