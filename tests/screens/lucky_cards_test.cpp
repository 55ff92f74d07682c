/*
 * Checks the lucky card game, first the rules of a hand alone and then the whole game between
 * simulated friends. A gift from a friend lets the player reveal one card, three cards make a hand
 * with a prize, and claiming it starts a waiting time. The cards live in the player's record, so
 * the tests restart or kill the app between steps to show that nothing is lost or paid twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "screens/lobby/lucky/lucky_hand.h"
#include "services/player/player_data.h"
#include "shell/catalogue/skin_manager.h"
#include "sim/social_steps.h"
#include "sim/world.h"

namespace baloot {
namespace {

using CardSuit::Clubs, CardSuit::Diamonds, CardSuit::Hearts, CardSuit::Spades;
using enum CardType;
using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::IsEmpty;
using testing::Ne;

// Ten, jack and queen of mixed suits pay 2,500 in rising order but 750 in falling order. Likewise
// queen, king and ace of clubs fall from 4,500 to 1,500, the prize of any three of one suit that
// do not rise in sequence.
TEST(LuckyHand, PaysByTheOrderOfRevealing) {
    const std::pair<LuckyTriple, int> cases[] = {
        {{{{Ace, Diamonds}, {Ace, Clubs}, {Ace, Hearts}}}, 16'500},
        {{{{Nine, Spades}, {Nine, Hearts}, {Nine, Diamonds}}}, 8'500},
        {{{{Queen, Clubs}, {King, Clubs}, {Ace, Clubs}}}, 4'500},
        {{{{Ten, Clubs}, {Jack, Diamonds}, {Queen, Spades}}}, 2'500},
        {{{{Ace, Clubs}, {King, Clubs}, {Queen, Clubs}}}, 1'500},
        {{{{King, Hearts}, {Ace, Hearts}, {Seven, Hearts}}}, 1'500},
        {{{{Eight, Clubs}, {Nine, Clubs}, {Eight, Diamonds}}}, 1'000},
        {{{{Queen, Spades}, {Jack, Diamonds}, {Ten, Clubs}}}, 750},
    };
    for (const auto& [cards, prize] : cases) {
        EXPECT_EQ(GetReward(CombinationType(cards)), prize) << cards[0].ToString();
    }
}

TEST(LuckyHand, GoesOnFromTheStoredCardsAndNeverDealsOneTwice) {
    // A fixed seed makes every run deal the same cards.
    engine::Random random(1);
    std::set<int> thirds;
    for (int deal = 0; deal < 500; ++deal) {
        // Stored cards are numbers: 5 is the eight of clubs, 32 the ace of spades, and 0 a place
        // not yet revealed.
        LuckyHand hand({5, 32, 0}, random);
        ASSERT_EQ(hand.Cards()[0], (Card{Eight, Clubs}));
        ASSERT_EQ(hand.Cards()[1], (Card{Ace, Spades}));
        ASSERT_EQ(hand.Reveal(), 2);
        ASSERT_TRUE(hand.IsComplete());
        thirds.insert(hand.Revealed()[2]);
    }
    // Of 32 cards two are taken, and 500 deals bring up each of the other 30.
    EXPECT_EQ(thirds.size(), 30);
    EXPECT_FALSE(thirds.contains(5) || thirds.contains(32));
}

class LuckyCardGame : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(world.Failures(), IsEmpty()); }

    void OpenCards() {
        player.Tap("luckyCards");
        world.Advance(1);
    }

    void RestartToCards() {
        player.Restart();
        player.SignIn();
        OpenCards();
    }

    // Starts and ends on home, so it can be repeated. The single gift is spent by the tap, after
    // which no further card can be revealed.
    void RevealWithNewGift() {
        sim::SendGiftCard(sender, "Layla");
        OpenCards();
        EXPECT_TRUE(player.FindText(SenderLine("Omar")));
        player.Tap("LuckyCard");
        EXPECT_FALSE(CanReveal());
        player.Tap("BACK_ICON");
    }

    std::string SenderLine(const std::string& name) const {
        return player.Get<SkinManager>().Text(UiText::SentLuckyCard, name);
    }
    bool CanReveal() const { return player.CanTap(player.Find("LuckyCard")); }
    // Home has a gift box too.
    ui::Widget GiftBox() const { return player.Find("LuckyCardScreen").FindShown("GiftBox"); }

    // Valid only while three cards are stored. Nothing is revealed here, so the random source does
    // not affect the prize.
    int Prize() const {
        engine::Random unused(1);
        return GetReward(
            CombinationType(LuckyHand(player.Record().GetLuckyCards(), unused).Cards()));
    }

    sim::World world;
    sim::Device& player = sim::AddFriend(world, "Layla");
    sim::Device& sender = sim::AddFriend(world, "Omar");
};

TEST_F(LuckyCardGame, ThreeGiftsRevealThreeCardsAcrossARestartAndPayOnce) {
    const int balance = player.Record().GetBalance();
    RevealWithNewGift();
    RevealWithNewGift();
    // A copy, because the record changes with the third card and the first two must stay as they
    // were.
    const LuckyCards two = player.Record().GetLuckyCards();
    EXPECT_THAT(two, ElementsAre(Gt(0), AllOf(Gt(0), Ne(two[0])), 0));

    RestartToCards();
    EXPECT_TRUE(player.Find("Card_1") && player.Find("Card_2") && !player.Find("Card_3"));
    // Both gifts are spent, and a restart must not bring them back.
    EXPECT_FALSE(CanReveal());
    player.PressBack();
    RevealWithNewGift();
    EXPECT_THAT(player.Record().GetLuckyCards(),
                ElementsAre(two[0], two[1], AllOf(Gt(0), Ne(two[0]), Ne(two[1]))));
    // Worked out before the claim, while the record still holds the hand.
    const int prize = Prize();

    RestartToCards();
    player.Tap(GiftBox());
    world.Advance(2);
    EXPECT_EQ(player.Record().GetBalance(), balance + prize);

    // After the claim neither the box nor the cards return, so the prize cannot be taken again.
    RestartToCards();
    EXPECT_FALSE(GiftBox() || player.Find("Card_1"));
    EXPECT_EQ(player.Record().GetBalance(), balance + prize);
}

TEST_F(LuckyCardGame, AGiftIsSpentEvenIfTheServerNeverHeardOfIt) {
    sim::SendGiftCard(sender, "Layla");
    sim::SendGiftCard(sim::AddFriend(world, "Sara"), "Layla");
    OpenCards();
    EXPECT_EQ(player.Find("giftCards").Text(), "2");
    // The card is revealed offline and the app killed before it reconnects, so only the device
    // knows that a gift was spent.
    player.Port().SetOffline(true);
    player.Tap("LuckyCard");
    player.Kill();
    player.Port().SetOffline(false);

    RestartToCards();
    EXPECT_TRUE(player.Find("Card_1"));
    EXPECT_EQ(player.Find("giftCards").Text(), "1");
    // Omar sent the first gift and it was the one spent, so Sara's is left.
    EXPECT_TRUE(player.FindText(SenderLine("Sara")));
    // Back online, the app has no spent gift left to report.
    EXPECT_THAT(player.Record().GetDeletedRequests(), IsEmpty());
}

TEST_F(LuckyCardGame, AfterAClaimNewCardsWaitForTheInterval) {
    // Stores a full hand directly, so the box can be claimed without three gifts.
    player.Record().SetLuckyCards(LuckyCards{29, 30, 31});
    // With a gift waiting, only the interval can be what blocks the next card.
    sim::SendGiftCard(sender, "Layla");
    OpenCards();
    player.Tap(GiftBox());
    world.Advance(2);
    player.Tap("Base");
    EXPECT_FALSE(CanReveal());
    EXPECT_THAT(player.Find("Sender info").Text(), testing::StartsWith("23:59:5"));

    player.PressBack();
    // Less than ten seconds remain, so the cards are still locked when the screen opens, and the
    // tap below succeeds only once they have passed.
    world.SkipDate(PlayerData::kDefaultRewardInterval - 10);
    OpenCards();
    EXPECT_FALSE(CanReveal());
    player.Tap("LuckyCard");
    // The claimed hand is replaced, with its second and third places back at 0.
    EXPECT_THAT(player.Record().GetLuckyCards(), ElementsAre(testing::Not(29), 0, 0));
}

}  // namespace
}  // namespace baloot
