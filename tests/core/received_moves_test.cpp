/*
 * Checks how moves received from other devices are made fit for the local rules. AcceptedDeck,
 * AcceptedBid and AcceptedPlay keep a lawful move and replace or trim any other, so the game can
 * go on with something valid. The replacement must not depend on the device, or the tables would
 * drift apart. FirstTrick provides a small hand for the tests of plays.
 */
#include "core/flow/received_moves.h"

#include <gtest/gtest.h>

namespace baloot {
namespace {

using enum CardType;

// Hearts are trumps. SOUTH leads, and holds a run of three that ends in the baloot pair.
DealPlay FirstTrick() {
    // Only SOUTH gets cards, as the checks concern the hand of the seat that is due.
    DealPlay play{.trick = Trick(Contract::BidBy(PlayerPosition::SOUTH, ContractType::HEARTS),
                                 PlayerPosition::SOUTH)};
    play.playerCards[PlayerPosition::SOUTH] = {{King, CardSuit::Hearts},
                                               {Queen, CardSuit::Hearts},
                                               {Jack, CardSuit::Hearts},
                                               {Eight, CardSuit::Spades}};
    return play;
}

TEST(ReceivedMovesTest, ADeckThatIsNotWholeGivesWayToOneThatAllDevicesShuffleAlike) {
    const CardsCollection whole = CardsCollection::FullDeckOfCards();
    EXPECT_EQ(AcceptedDeck(whole, 1), whole);
    EXPECT_TRUE(AcceptedDeck(CardsCollection{}, 1).IsWholeDeck());
    // Neither an empty deck nor a move of the wrong kind influences the substitute. It follows
    // from the number alone: 1 gives the same deck twice, and 2 gives a different one.
    EXPECT_EQ(AcceptedDeck(CardsCollection{}, 1), AcceptedDeck(BidType::SUN, 1));
    EXPECT_NE(AcceptedDeck({}, 1), AcceptedDeck({}, 2));
}

TEST(ReceivedMovesTest, ABidThatIsNotOfferedGivesWayToOneThatIs) {
    Auction auction{.trumpCard = {Ace, CardSuit::Clubs}};
    EXPECT_EQ(AcceptedBid(BidType::HOKOM, auction), BidType::HOKOM);
    for (const TableMove& move :
         {TableMove(BidType::GAHWA), TableMove(BidType::NOBID), TableMove()}) {
        EXPECT_EQ(AcceptedBid(move, auction), BidType::PASS);
    }

    // While the bidder has to choose a suit, PASS is not on offer, so the substitute has to be a
    // suit bid.
    auction.contract = Contract::BidBy(PlayerPosition::SOUTH, ContractType::CHOOSE);
    EXPECT_TRUE(IsSuitBid(AcceptedBid({}, auction)));
}

TEST(ReceivedMovesTest, APlayKeepsOnlyWhatTheHandBearsOut) {
    DealPlay play = FirstTrick();
    const Project run = play.AvailableProjects().at(0);
    const Project aces{.ProjectType = ProjectType::Project_100, .ToCardType = Ace};
    // The aces are not in the hand, the run is claimed twice, and the baloot is claimed with the
    // first card of the pair while the Q♥ is still held. One run is all that remains of these
    // claims.
    PlayAction claimed{.Projects = {aces, run, run},
                       .Card = {King, CardSuit::Hearts},
                       .AnnounceBeloteIfAvailable = true,
                       .Baloot = true};

    const PlayAction accepted = AcceptedPlay(claimed, play);
    EXPECT_EQ(accepted.Card, claimed.Card);
    EXPECT_EQ(accepted.Projects, ProjectList{run});
    EXPECT_FALSE(accepted.Baloot);

    // Projects can no longer be declared in this trick, so even the genuine run is dropped.
    play.trickNumber = 2;
    EXPECT_TRUE(AcceptedPlay(claimed, play).Projects.empty());
    // SOUTH does not hold the A♥, so a card from its hand, the 8♠, is played in its place.
    claimed.Card = {Ace, CardSuit::Hearts};
    EXPECT_EQ(AcceptedPlay(claimed, play).Card, (Card{Eight, CardSuit::Spades}));
}

TEST(ReceivedMovesTest, TheBalootCountsWhicheverDevicesPlayItsTwoCards) {
    DealPlay play = FirstTrick();
    // Baloot is left unset on purpose. The second play must come back with it set, worked out from
    // the cards SOUTH has played and not from what the sender claims.
    PlayAction action{.Card = {Queen, CardSuit::Hearts}, .AnnounceBeloteIfAvailable = true};
    play.Play(AcceptedPlay(action, play));
    play.trick.Clear();

    action.Card = {King, CardSuit::Hearts};
    EXPECT_TRUE(AcceptedPlay(action, play).Baloot);
}

}  // namespace
}  // namespace baloot
