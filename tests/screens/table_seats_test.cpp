/*
 * Checks what the shell draws at and around the four seats: names, bidding panels, turn timers,
 * announced projects and the table's own calls. The tests call the shell as a game would and read
 * the result back through the fixture's table reader, often with the simulated clock moved just
 * short of or past a deadline. The last test switches updates off and expects such calls to leave
 * no trace.
 */
#include "screens/table/view/seat_panel.h"
#include "services/player/player_data.h"
#include "table_fixture.h"

namespace baloot {
namespace {

using enum PlayerPosition;
using TableSeatsTest = TableTest;

TEST(DisplayName, CutsAfterTenCharactersNotBytes) {
    EXPECT_EQ(DisplayName("0123456789"), "0123456789");
    EXPECT_EQ(DisplayName("0123456789A"), "0123456789..");
    // Nine Arabic letters take 18 bytes in UTF-8 and still fit. In the next name the space is the
    // tenth character, so it stays in front of the dots.
    EXPECT_EQ(DisplayName("عبدالرحمن"), "عبدالرحمن");
    EXPECT_EQ(DisplayName("عبدالرحمن علي"), "عبدالرحمن ..");
}

TEST_F(TableSeatsTest, TheOtherSeatsGoByFixedNames) {
    // Written before SetPlayerData, which takes West's name from these settings. The user's own
    // name is cut to ten characters and two dots.
    device.GetRuntime().Shared<Settings>().westName = "Fahad";
    screen.SetPlayerData(shell.players);
    EXPECT_EQ(table.Named(SOUTH, "NameTxt").Text(), "Guest_4815..");
    EXPECT_EQ(table.Named(NORTH, "NameTxt").Text(), device.Text(UiText::Partner));
    EXPECT_EQ(table.Named(EAST, "NameTxt").Text(), device.Text(UiText::RightSeat));
    EXPECT_EQ(table.Named(WEST, "NameTxt").Text(), "Fahad");
}

TEST_F(TableSeatsTest, TheBiddingPanelsFollowTheBids) {
    const ui::Widget bidder = table.Named("bidderInfoBase");
    const ui::Widget challenger = table.Named("challengerInfoBase");
    const ui::Widget lock = table.Named("challengerLockIcon");
    const IPlayerManager& north = *shell.players[NORTH];
    const IPlayerManager& west = *shell.players[WEST];

    shell.ShowBiddingInfo(north, BidType::HEARTS, false);
    EXPECT_FALSE(bidder.IsShown());
    shell.ShowBiddingInfo(north, BidType::HEARTS, true);
    shell.ShowBiddingInfo(west, BidType::DOUBLE, false);
    shell.ShowBiddingInfo(west, BidType::LOCKED, false);
    shell.ShowBiddingInfo(north, BidType::PASS, false);
    shell.ShowContract(Contract::BidBy(NORTH, ContractType::HEARTS));
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(bidder.LocalPosition().x, 48);
    EXPECT_EQ(table.Named("bidderInfoIcon").GetSprite(), skin.HOKOM_ICONS[SuitIcon::MonoHearts]);
    EXPECT_EQ(table.Named("challengerInfoTxt").Text(), "Faisal");
    EXPECT_TRUE(lock.IsShown());
    EXPECT_EQ(table.Bidder(), NORTH);
    EXPECT_EQ(table.Named(NORTH, "Contract").GetSprite(), skin.HOKOM_ICONS[SuitIcon::Hearts]);

    // A further raise goes to the raiser's panel even when the bidder makes it, and takes the lock
    // off.
    shell.ShowBiddingInfo(north, BidType::THREE, false);
    EXPECT_EQ(table.Named("challengerInfoIcon").GetSprite(), skin.CONTRACT_X3_ICON);
    EXPECT_FALSE(lock.IsShown());

    shell.ShowContract({});
    EXPECT_FALSE(bidder.IsShown() || challenger.IsShown());
    EXPECT_EQ(table.Bidder(), NONE);

    // Deals in which nobody raises leave the raiser's panel where its slide starts.
    for (int deal = 0; deal < 3; ++deal) shell.ShowContract({});
    // The panel rests at 48 and slides in from 312 units to its left, so repeated hiding must
    // leave it at -264 rather than push it further.
    EXPECT_FLOAT_EQ(challenger.LocalPosition().x, 48 - 312);
}

TEST_F(TableSeatsTest, EachSeatsTimerHasItsLengthAndEndsInASpinner) {
    // From the fixture's limits of 15 and 20 seconds: South keeps 15 although doubling is asked
    // for, North gets 2 × 15, East 2 × 20 and West a plain 20.
    const std::tuple<PlayerPosition, bool, double> turns[] = {
        {SOUTH, true, 15}, {NORTH, true, 30}, {EAST, true, 40}, {WEST, false, 20}};
    for (const auto& [seat, doubleTime, seconds] : turns) {
        shell.StartTimer(seat, doubleTime);
        for (const PlayerPosition any : kSeats) EXPECT_FALSE(table.Named(any, "Busy").IsShown());
        world.Advance(seconds / 2);
        EXPECT_NEAR(table.Named(seat, "TimerMask").Fill(), 0.5, 0.01);
        world.Advance(seconds / 2 + 0.1);
        shell.ResetTimer();
        EXPECT_TRUE(table.Named(seat, "Busy").IsShown());
        EXPECT_EQ(table.Named(seat, "TimerMask").Fill(), 0);
        // Still 1 after the later seats, so the warning sounds in the user's turn alone.
        EXPECT_EQ(TimesPlayed(Audio::TimeOver), 1);
    }

    shell.StartTimer(SOUTH, false);
    // The warning has not begun at 10.9 seconds, so with updates off its count must stay at 1 past
    // the end of the turn.
    world.Advance(10.9);
    shell.SetUpdateUI(false);
    world.Advance(5);
    EXPECT_EQ(TimesPlayed(Audio::TimeOver), 1);
    EXPECT_EQ(table.Named(SOUTH, "TimerMask").Fill(), 0);
}

TEST_F(TableSeatsTest, TheTimeWarningDoesNotFollowTheUserHome) {
    shell.StartTimer(SOUTH, false);
    world.Advance(11.5);
    device.Hardware().stopped.clear();
    shell.GetHomeScreen(true, false);
    EXPECT_THAT(device.Hardware().stopped, testing::Contains(static_cast<int>(Audio::TimeOver)));
}

TEST_F(TableSeatsTest, ProjectsAreAnnouncedAndThenLaidOutWithinTheScreen) {
    using enum ProjectType;
    shell.OnProjectShow(EAST, {Project_100, Project_20, Project_20});
    shell.OnProjectShow(WEST, {});
    EXPECT_NE(Said(EAST), "");
    EXPECT_FALSE(table.Named(WEST, "ChatBubble").IsShown());

    // Counted before the cards are laid out; three seconds later the eight thumbnails must be gone
    // and the count the same.
    const std::size_t objects = CountObjects();
    shell.ShowCardsCombinations(EAST, {{.Cards = sim::FixedHand(EAST)}});
    const std::vector<ui::Widget> thumbnails = table.Named(EAST, "Projects").Children();
    ASSERT_EQ(thumbnails.size(), 8U);
    EXPECT_EQ(thumbnails[2].GetSprite(), skin.GetCardThumbFromDeck(sim::FixedHand(EAST)[2]));
    EXPECT_LE(thumbnails.back().CanvasPosition().x + thumbnails.back().Size().x / 2, 600);

    world.Advance(2.9);
    EXPECT_TRUE(thumbnails.back().IsShown());
    world.Advance(0.2);
    EXPECT_EQ(CountObjects(), objects);
}

TEST_F(TableSeatsTest, TheTablesOwnCallsAreMadeInTheUsersLanguage) {
    using enum ProjectType;
    device.Record().SetLanguage("english");
    shell.OnProjectShow(EAST, {Project_50, Project_20, Project_20});
    shell.OnBaloot(NORTH, true);
    // Equal projects are joined under a count and the order of the list is turned round: {50, 20,
    // 20} reads as two SIRA, then 50.
    EXPECT_EQ(Said(EAST), "2X SIRA 50 ");
    EXPECT_EQ(Said(NORTH), "BALOOT");

    device.Record().SetLanguage("arabic");
    shell.OnProjectShow(EAST, {Project_50, Project_20, Project_20});
    shell.OnBaloot(NORTH, true);
    EXPECT_EQ(Said(EAST),
              "2X " + device.Text(UiText::Sira) + " " + device.Text(UiText::Fifty) + " ");
    EXPECT_EQ(Said(NORTH), device.Text(UiText::Baloot));
    // Catches texts that hold the English word for Arabic too, which the line above would accept.
    EXPECT_NE(Said(NORTH), "BALOOT");
}

TEST_F(TableSeatsTest, NothingShowsOrSoundsWhileUpdatesAreOff) {
    // Dealt while updates are still on: West's count of 2 below then shows that the played card
    // was not taken away.
    sim::DealFixedHands(device, 2);
    device.Hardware().played.clear();
    shell.SetUpdateUI(false);
    shell.DealerPlayer(WEST);
    shell.BiddingRoundAnnouncements(WEST, true);
    shell.OnBaloot(WEST, true);
    shell.OnCardPlayed(WEST, WEST, sim::FixedHand(WEST).front());
    shell.UpdateFinalScore(1, 2);
    EXPECT_TRUE(shell.Run(shell.DealOver({})).IsFinished());
    world.Advance(1);
    EXPECT_EQ(table.Dealer(), NONE);
    EXPECT_EQ(Said(WEST), "");
    EXPECT_EQ(table.Hand(WEST).size(), 2U);
    EXPECT_EQ(table.GameScore(), PerTeam<int>{});
    EXPECT_THAT(device.Hardware().played, testing::IsEmpty());

    // Clearing still works with updates off, so old cards do not stay on the table.
    shell.Run(shell.ClearHandUI());
    world.Advance(1);
    EXPECT_THAT(table.Hand(WEST), testing::IsEmpty());
}

}  // namespace
}  // namespace baloot
