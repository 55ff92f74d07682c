#include "screens/table/view/table_geometry.h"
#include "table_fixture.h"

namespace baloot {
namespace {

using enum PlayerPosition;
using sim::FixedHand;
using sim::TableReader;

class TableCardsTest : public TableTest {
protected:
    void DealOut() {
        sim::DealFixedHands(device, kHandSize);
        world.Advance(1.5);
    }

    engine::TaskHandle<Card> AskForCard(const CardsCollection& allowed = FixedHand(SOUTH)) const {
        return shell.Run(shell.PlayCard(allowed));
    }

    void IgnoreTurn() {
        const auto turn = AskForCard();
        world.WaitUntil("the time to run out", [&] { return turn.IsFinished(); });
    }

    bool ShowsIdleNotice() const { return bool(device.FindText(device.Text(MessageText::Idle))); }
};

TEST_F(TableCardsTest, AHandIsFannedWeakestFirstWithTheTrumpsLast) {
    const CardsCollection hand{Card().Jack().OfDiamonds(), Card().Ten().OfSpades(),
                               Card().Ace().OfDiamonds(), Card().King().OfSpades(),
                               Card().Seven().OfClubs()};
    shell.Run(shell.DealCardsToPlayers(SOUTH, hand, true));
    world.Advance(1.1);
    EXPECT_EQ(table.UserCards().ToString(), "7♣ J♦ A♦ K♠ 10♠");
    EXPECT_THAT(table.Hand(SOUTH).front().LocalPosition(), IsAt(-216, 150));
    EXPECT_NEAR(table.Hand(SOUTH).front().LocalRotation().Degrees(), 5, 0.01);
    EXPECT_THAT(table.Hand(SOUTH)[2].LocalPosition(), IsAt(0, 162));
    EXPECT_THAT(PoseInFan(screen.Grid(), WEST, 0, 5).position, IsAt(72, -84));
    EXPECT_EQ(PoseInFan(screen.Grid(), WEST, 0, 1).angle, 0);

    // The sixth card is the revealed one.
    const Card revealed = Card().Nine().OfDiamonds();
    shell.RevealedCard(revealed);
    EXPECT_EQ(table.FaceOf(table.Named("PublicCard")), revealed);
    shell.ShowContract(Contract::BidBy(SOUTH, ContractType::DIAMONDS));
    shell.Run(shell.DealCardsToPlayers(SOUTH, {revealed}, true));
    EXPECT_EQ(table.UserCards().ToString(), "7♣ K♠ 10♠ A♦ 9♦ J♦");
    EXPECT_EQ(table.Named("PublicCard").GetSprite(), skin.DECK_BACKGROUND);
    EXPECT_EQ(TimesPlayed(Audio::Card_Distribute), 2);
}

TEST_F(TableCardsTest, TheDeckLeavesAndTheHandDimsOnceAllIsDealt) {
    for (const PlayerPosition seat : kSeats) {
        shell.Run(shell.DealCardsToPlayers(seat, FixedHand(seat), true));
    }
    world.Advance(0.6);
    EXPECT_TRUE(table.Named("MainDeck").IsShown());
    EXPECT_TRUE(std::ranges::none_of(table.Hand(SOUTH), TableReader::IsDimmed));
    world.Advance(0.2);
    EXPECT_FALSE(table.Named("MainDeck").IsShown());
    EXPECT_TRUE(std::ranges::all_of(table.Hand(SOUTH), TableReader::IsDimmed));
}

TEST_F(TableCardsTest, AResumedGameHidesTheDeckEvenWhileTheTableOpens) {
    shell.GetGamePlayScreen();
    sim::DealFixedHands(device, 4);
    world.Advance(1);
    EXPECT_FALSE(table.Named("MainDeck").IsShown());
}

TEST_F(TableCardsTest, OneTapLiftsACardAndASecondPlaysIt) {
    DealOut();
    const std::vector<ui::Widget> hand = table.Hand(SOUTH);
    const auto turn = AskForCard({table.FaceOf(hand[1]), table.FaceOf(hand[6])});
    const ui::Vec2 first = hand[1].LocalPosition();
    const ui::Vec2 second = hand[6].LocalPosition();
    EXPECT_EQ(device.Hardware().vibrations, 1);
    EXPECT_FALSE(device.TryTap(hand[0]));

    // The second card is tapped while the first still rises.
    device.Tap(hand[1]);
    EXPECT_FALSE(device.TryTap(hand[1]));
    device.Tap(hand[6]);
    world.Advance(0.3);
    EXPECT_THAT(hand[1].LocalPosition(), IsAt(first.x, first.y));
    EXPECT_THAT(hand[6].LocalPosition(), IsAt(second.x, second.y + 60));
    EXPECT_FALSE(turn.Answer());

    device.Tap(hand[6]);
    EXPECT_EQ(turn.Answer(), table.FaceOf(hand[6]));
    EXPECT_TRUE(std::ranges::none_of(hand, &ui::Widget::IsClickEnabled));
}

TEST_F(TableCardsTest, ATapAtTheLastMomentLeavesNoCardTappable) {
    DealOut();
    const auto turn = AskForCard();
    world.Advance(14.94);
    ASSERT_TRUE(device.TryTap(table.Hand(SOUTH)[0]));
    world.Advance(0.5);
    EXPECT_TRUE(turn.Answer());
    EXPECT_TRUE(std::ranges::none_of(table.Hand(SOUTH), &ui::Widget::IsClickEnabled));
}

TEST_F(TableCardsTest, NobodyIsAskedForTheLastCardOrAtATableThatIsOff) {
    sim::DealFixedHands(device, 1);
    EXPECT_EQ(AskForCard(FixedHand(SOUTH, 1)).Answer(), FixedHand(SOUTH).front());

    DealOut();
    shell.SetUpdateUI(false);
    EXPECT_TRUE(FixedHand(SOUTH).Contains(AskForCard().Answer().value()));
    EXPECT_EQ(shell.Run(shell.AskForBid({}, {BidType::SUN}, true)).Answer(), BidType::SUN);
    EXPECT_TRUE(shell.Run(shell.AskForProjects()).IsFinished());

    shell.SetUpdateUI(true);
    shell.HideScreen(Screens::GAME);
    EXPECT_TRUE(FixedHand(SOUTH).Contains(AskForCard().Answer().value()));
}

TEST_F(TableCardsTest, TwoIgnoredTurnsInARowMakeTheUserIdle) {
    DealOut();
    IgnoreTurn();
    AskForCard();
    device.Tap(table.Hand(SOUTH)[0]);
    device.Tap(table.Hand(SOUTH)[0]);
    IgnoreTurn();
    EXPECT_EQ(shell.playerStatus, PlayerStatus::ACTIVE);

    IgnoreTurn();
    EXPECT_TRUE(ShowsIdleNotice());
    EXPECT_TRUE(AskForCard().IsFinished());
    device.TapText(device.Text(UiText::Ok));
    EXPECT_FALSE(AskForCard().IsFinished());
}

TEST_F(TableCardsTest, EveryPromptBringsBackAnIdleNoticeThatWasClosed) {
    DealOut();
    shell.SetPlayerStatus(PlayerStatus::IDLE);
    const std::function<engine::RoutineHandle()> prompts[] = {
        [&] {
            return shell.Run(shell.AskForBid({}, {BidType::SUN, BidType::PASS}, true));
        },
        [&] { return shell.Run(shell.AskForProjects()); },
        [&] { return AskForCard(); },
    };
    for (const auto& prompt : prompts) {
        device.PressBack();
        device.WaitUntilHidden(Screens::MESSAGE);
        EXPECT_TRUE(prompt().IsFinished());
        world.Advance(1);
        EXPECT_TRUE(ShowsIdleNotice());
    }
}

TEST_F(TableCardsTest, ATrickIsThrownToTheMiddleAndEndsInTheLastTrickBox) {
    DealOut();
    const std::size_t objects = CountObjects();
    CardsCollection thrown;
    for (const PlayerPosition seat : kSeats) {
        thrown.Add(FixedHand(seat).front());
        shell.OnCardPlayed(seat, EAST, thrown.back());
        world.Advance(1);
    }
    EXPECT_EQ(table.TrickCards(), thrown);
    // Each later card pushed the first one further out.
    const ui::Widget middle = table.Named("tableCenter");
    EXPECT_THAT(middle.Child(0).LocalPosition(), IsAt(0, -96));
    EXPECT_THAT(middle.Child(3).LocalPosition(), IsAt(-60, 0));
    EXPECT_FLOAT_EQ(middle.Child(3).LocalScale().x, 0.7F);
    EXPECT_FALSE(TableReader::IsDimmed(middle.Child(0)));

    shell.TrickOver(EAST);
    world.Advance(0.6);
    EXPECT_EQ(table.LastTrickCards(), thrown);
    EXPECT_EQ(table.LastTrickWinner(), EAST);
    EXPECT_FALSE(table.Named("lastTrickTxt").IsShown());
    EXPECT_EQ(CountObjects(), objects - 2 * thrown.size());
}

TEST_F(TableCardsTest, ClearingNeverTouchesTheCardsOfTheNextDeal) {
    sim::DealFixedHands(device, 5);
    const auto clearing = shell.Run(shell.ClearHandUI());
    world.Advance(0.1);
    sim::DealFixedHands(device, 3);
    world.Advance(1.8);
    EXPECT_FALSE(clearing.IsFinished());
    world.Advance(0.2);
    EXPECT_TRUE(clearing.IsFinished());
    EXPECT_EQ(table.Named("PublicCard").ChildCount(), 0);
    EXPECT_EQ(table.Hand(WEST).size(), 3U);

    const auto turn = AskForCard(FixedHand(SOUTH, 3));
    const ui::Widget card = table.Hand(SOUTH).at(0);
    device.Tap(card);
    device.Tap(card);
    EXPECT_EQ(turn.Answer(), table.FaceOf(card));
}

}  // namespace
}  // namespace baloot
