/*
 * Plays training games through the screen with a simulated player who taps what is shown, while a
 * check compares the table with the game's own state. PlayUntil drives both, step by step, to a
 * chosen moment; the tests then leave, go back or idle there and look for anything that outlives
 * the game. The batch and seed tests at the end run whole games without the fixture.
 */
#include <gmock/gmock.h>

#include "core/flow/deal_manager.h"
#include "core/foundations/constants.h"
#include "engine/ui/canvas.h"
#include "screens/table/view/seat_panel.h"
#include "shell/ui_manager.h"
#include "sim/table_check.h"
#include "sim/tapping_player.h"
#include "sim/training_game.h"
#include "sim/world.h"

namespace baloot {
namespace {

using enum PlayerPosition;

// Members are built in the order of declaration: player and check are given the device, and the
// device comes from the world, so the world is made first and destroyed last.
class TrainingTest : public testing::Test {
protected:
    void SetUp() override {
        device.SignIn();
        sim::OpenTraining(device);
    }
    void TearDown() override { EXPECT_THAT(world.Failures(), testing::IsEmpty()); }

    // The check comes first, so the moment that ends the wait has been checked too, and the player
    // has not yet acted on it. A mismatch leaves as sim::Failure.
    void PlayUntil(const std::function<bool()>& reached) {
        const auto playOn = [&] {
            check.Step();
            if (reached()) return true;
            player.Step();
            return false;
        };
        world.WaitUntil("a moment of the game", playOn, 3600);
    }

    const DealPlay& Play() const { return DealManager::Instance(device.GetRuntime()).Play(); }
    // Read from the screen: on the user's turn at least one of South's cards takes clicks.
    bool IsUsersCardTurn() const {
        const auto hand = sim::TableReader(device).Hand(SOUTH);
        return std::ranges::any_of(hand, &ui::Widget::IsClickEnabled);
    }

    // Opens the table with no game, and answers what it comes to show.
    ui::DrawList LookOfEmptyTable() {
        device.Shell().GetGamePlayScreen();
        // Time for what opens with the table to settle, so that two looks can be compared.
        world.Advance(1);
        ui::DrawList look;
        device.GetCanvas().BuildDrawList(look);
        // Equal texts need not share their layout.
        for (ui::DrawItem& item : look.items) item.text = nullptr;
        device.Shell().GetHomeScreen(true, false);
        return look;
    }

    sim::World world{{.frameTime = 0.05F}};
    sim::Device& device = world.AddDevice();
    sim::TappingPlayer player{device, 1, {.passChance = 0.2F}};
    sim::TableCheck check{device};
};

TEST_F(TrainingTest, GamesEndAtHomeAndLeaveNoObjectsBehind) {
    PlayUntil([&] { return device.IsShown(Screens::HOME); });
    // Counted after one full game, so that objects made once and kept are in both counts and a
    // second game must add none.
    const std::size_t objects = device.GetRuntime().Scene().CountTree();
    sim::PlayTrainingToTheEnd(device);
    EXPECT_EQ(device.GetRuntime().Scene().CountTree(), objects);
    EXPECT_EQ(device.Describe(), "HomeScreen");
}

TEST_F(TrainingTest, TheBotsGoByTheirSeatsOnTheBiddingPanelsAndTheResult) {
    UIManager& shell = device.Shell();
    shell.ShowBiddingInfo(*shell.players[EAST], BidType::SUN, false);
    EXPECT_EQ(device.Find("bidderInfoTxt").Text(), device.Text(UiText::RightSeat));

    shell.Run(shell.GameOver(0, 152, shell.players));
    const ui::Widget result = shell.RootOf(Screens::GAMEOVER);
    // Matches the whole text of a shown widget, so a cut name and the full name are told apart.
    const auto shows = [&](const std::string& text) {
        return bool(result.FindShown([&](const ui::Widget& go) { return go.Text() == text; }));
    };
    for (const UiText seat : {UiText::Partner, UiText::RightSeat, UiText::LeftSeat}) {
        EXPECT_TRUE(shows(device.Text(seat)));
    }
    // The user's own name is long enough to be cut, as it is at the table.
    const std::string& name = shell.players[SOUTH]->Name();
    EXPECT_FALSE(shows(name));
    EXPECT_TRUE(shows(DisplayName(name)));
}

TEST_F(TrainingTest, TheHomeButtonAsksBeforeLeaving) {
    device.Tap("homeBtnGO");
    EXPECT_TRUE(device.FindText(device.Text(MessageText::LeaveTraining)));
    device.TapText(device.Text(UiText::No));
    // The question takes time to close; the back press further down must meet the table, not a
    // closing question.
    device.WaitUntilHidden(Screens::MESSAGE);
    EXPECT_TRUE(device.IsShown(Screens::GAME));

    device.PressBack();
    device.TapText(device.Text(UiText::Yes));
    world.Advance(1);
    EXPECT_EQ(device.Describe(), "HomeScreen");
}

TEST_F(TrainingTest, BackOnAPromptAsksToLeaveAndKeepsThePromptOpen) {
    for (const Screens prompt : {Screens::BIDSELECTION, Screens::PROJECTS}) {
        SCOPED_TRACE(static_cast<int>(prompt));
        // The same game goes on through both rounds: the player answers the bid prompt on the way
        // to the projects prompt.
        PlayUntil([&] { return device.IsShown(prompt); });
        world.Advance(0.5);
        device.PressBack();
        EXPECT_TRUE(device.FindText(device.Text(MessageText::LeaveTraining)));
        device.TapText(device.Text(UiText::No));
        device.WaitUntilHidden(Screens::MESSAGE);
        EXPECT_EQ(device.Shell().CurrentScreen(), prompt);
        EXPECT_TRUE(device.IsShown(prompt));
    }
}

TEST_F(TrainingTest, NothingOutlivesAGameThatIsLeftAtAnyMoment) {
    UIManager& shell = device.Shell();
    // The game opened by SetUp is left first, so that the reference picture is of a table without
    // a game.
    shell.GetHomeScreen(true, false);
    const ui::DrawList empty = LookOfEmptyTable();

    // Points at which something is under way, such as a waiting prompt, a bubble, a throw or a
    // trick in motion. The first is reached at the very first step.
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"opening", [] { return true; }},
        {"bid prompt", [&] { return device.IsShown(Screens::BIDSELECTION); }},
        {"bubble", [&] { return bool(device.Find("EastPlayerChatBubble")); }},
        {"projects prompt", [&] { return device.IsShown(Screens::PROJECTS); }},
        {"card turn", [&] { return IsUsersCardTurn(); }},
        {"throw", [&] { return Play().trick.Count() == 2; }},
        {"trick leaving", [&] { return !sim::TableReader(device).LastTrickCards().empty(); }},
        {"before the sheet", [&] { return Play().IsOver(); }},
        {"score sheet", [&] { return device.IsShown(Screens::SCORE); }},
    };
    for (const auto& [name, reached] : moments) {
        SCOPED_TRACE(name);
        sim::OpenTraining(device);
        PlayUntil(reached);
        // Leaves a little into the moment, so that what it starts is already running.
        world.Advance(0.1);
        shell.GetHomeScreen(true, false);
        check.Step();
        device.Hardware().played.clear();
        EXPECT_TRUE(LookOfEmptyTable() == empty);

        // Whatever the left game had scheduled gets 20 seconds to come up; a late sound or screen
        // would show here.
        world.Advance(20);
        EXPECT_EQ(device.Describe(), "HomeScreen");
        EXPECT_THAT(device.Hardware().played, testing::IsEmpty());
    }
}

TEST_F(TrainingTest, TheLeaveQuestionGoesWithItsGame) {
    device.PressBack();
    device.Shell().AbandonGame();
    EXPECT_FALSE(device.IsShown(Screens::MESSAGE));
}

TEST_F(TrainingTest, APromptOfTheOldGameDoesNotAnswerInTheNewOne) {
    const auto promptShows = [&] { return device.IsShown(Screens::BIDSELECTION); };
    PlayUntil(promptShows);
    device.Shell().GetHomeScreen(true, false);
    sim::OpenTraining(device);
    PlayUntil(promptShows);
    // The old prompt opened earlier, so its answer would fall due before the new prompt's own. For
    // a limit of 15 seconds the wait is 14.5, just short of the new one.
    world.Advance(device.GetRuntime().Shared<Constants>().localWaitTimeLimit - 0.5);
    EXPECT_EQ(device.Shell().CurrentScreen(), Screens::BIDSELECTION);
}

TEST_F(TrainingTest, ANewGameStartsWithAnActiveUser) {
    PlayUntil([&] { return Play().trickNumber == 2; });
    // The player takes no steps from here on, so the user idles until the notice comes. It is
    // still open when the game is left.
    world.WaitUntil(
        "the idle notice", [&] { return device.IsShown(Screens::MESSAGE); }, 120);
    device.Shell().GetHomeScreen(true, false);
    sim::OpenTraining(device);
    device.WaitFor(Screens::BIDSELECTION);
    EXPECT_FALSE(device.IsShown(Screens::MESSAGE));
}

TEST_F(TrainingTest, TheCheckNoticesATableThatDiffersFromTheGame) {
    PlayUntil([&] { return Play().trickNumber == 2; });
    // A card vanishes from the table while the game still counts it; the check in PlayUntil must
    // throw.
    sim::TableReader(device).Hand(WEST).front().Destroy();
    EXPECT_THROW(PlayUntil([&] { return Play().trickNumber == 3; }), sim::Failure);
}

TEST(TrainingSimulation, ARestlessPlayerReachesTheResult) {
    EXPECT_EQ(sim::RunBatch({.games = 2, .threads = 2}, sim::PlayTrainingGame), 0);
}

// Games that long runs found at fault: the player answered the question whether to leave a second
// time while it was still closing after the first answer.
class TrainingSeedTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(TrainingSeedTest, ReachesTheResult) {
    sim::BatchGame game({.seed = GetParam()}, 1);
    EXPECT_NO_THROW(sim::PlayTrainingGame(game));
}

// GoogleTest wants letters, digits and underscores in these names: the first becomes
// Seed1042193877.
INSTANTIATE_TEST_SUITE_P(FoundAtFault, TrainingSeedTest,
                         testing::Values(1042193877ULL, 1042193923ULL),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace baloot
