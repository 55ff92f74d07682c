/*
 * Checks the rules that work on cards alone: point values, display order, which cards may be
 * played, who wins a trick, and how projects and the baloot are found and compared. Hands are
 * written as text and parsed by Cards, and Under supplies a contract bid by SOUTH in which usually
 * only the type matters. Most tests are tables whose expected results are text too, so the order
 * of the cards in a result is checked along with its content.
 */
#include "support/cards.h"

#include <gtest/gtest.h>

#include "core/rules/deal_play.h"

namespace baloot {
namespace {

using namespace support::seats;
using enum ContractType;
using support::CardOf;
using support::Cards;

Contract Under(ContractType type) {
    return Contract::BidBy(SOUTH, type);
}

ProjectList ProjectsIn(const char* hand, ContractType type = HEARTS) {
    return Cards(hand).FindAvailableProjects(Under(type));
}

TEST(Cards, OnlyTrumpsHaveTrumpValues) {
    const CardsCollection& deck = CardsCollection::FullDeckOfCards();
    // The deck runs rank by rank and, within a rank, Clubs, Diamonds, Hearts, Spades. Index 17 is
    // 4 * 4 + 1, the second suit of the fifth rank, counting from the 7.
    EXPECT_EQ(deck[17], CardOf("J♦"));
    // As trumps the suit gives J 20, 9 14, A 11, 10 10, K 4 and Q 3, which is 62. A plain suit
    // gives the J only 2 and the 9 nothing, which is 30. Four suits of either kind make 248 and
    // 120.
    EXPECT_EQ(deck.OfSuit(CardSuit::Hearts).Points(HEARTS), 62);
    EXPECT_EQ(deck.OfSuit(CardSuit::Spades).Points(HEARTS), 30);
    EXPECT_EQ(deck.Points(ALLTRUMP), 248);
    EXPECT_EQ(deck.Points(ASHKAL), 120);
    EXPECT_THROW(Card().GetValue(SUN), std::invalid_argument);
}

TEST(Cards, SortForDisplay) {
    // The trump suit comes first and is ordered J, 9, A, whereas a plain suit has the A before the
    // J. Under HOKOM the suit is not chosen yet, and the hand keeps the order it was given in.
    const std::pair<ContractType, const char*> cases[] = {
        {SPADES, "J♠ 9♠ A♠ 10♥ 7♣"},   {CLUBS, "7♣ A♠ J♠ 9♠ 10♥"}, {SUN, "A♠ J♠ 9♠ 10♥ 7♣"},
        {ALLTRUMP, "J♠ 9♠ A♠ 10♥ 7♣"}, {HOKOM, "7♣ J♠ A♠ 9♠ 10♥"},
    };
    for (const auto& [type, sorted] : cases) {
        Hand hand = Cards("7♣ J♠ A♠ 9♠ 10♥");
        hand.Sort(type);
        EXPECT_EQ(hand.ToString(), sorted);
    }
}

TEST(Hand, AllowedCards) {
    // The trick holds the cards played before this hand's turn, so its length tells which one is
    // the partner's: the first of two, the second of three. In "A♠ 10♥" the partner led but an
    // opponent trumped, so a higher trump is due. With only 8♥ to offer, the hand is free to play
    // anything.
    const struct {
        const char* rule;
        ContractType type;
        const char* trick;
        const char* hand;
        const char* allowed;
    } cases[] = {
        {"any lead", HEARTS, "", "A♥ 7♣", "A♥ 7♣"},
        {"follow without beating", SUN, "10♠", "A♠ K♥ 7♠", "A♠ 7♠"},
        {"discard", ASHKAL, "10♠", "K♥ Q♦", "K♥ Q♦"},
        {"follow rather than trump", HEARTS, "10♠ 7♥", "A♠ J♥ 7♠", "A♠ 7♠"},
        {"beat a trump lead", HEARTS, "9♥", "J♥ 8♥ A♠", "J♥"},
        {"follow a trump lead", HEARTS, "9♥", "10♥ 8♥ A♠", "10♥ 8♥"},
        {"no need to beat the partner", HEARTS, "A♥ 8♥", "J♥ 7♥ A♠", "J♥ 7♥"},
        {"no need to trump the partner", HEARTS, "A♠ 7♠", "8♥ K♣", "8♥ K♣"},
        {"nor a partner who trumped", HEARTS, "A♠ 7♥ 10♠", "8♥ K♣", "8♥ K♣"},
        {"trump the opponents", HEARTS, "K♠", "8♥ Q♣", "8♥"},
        {"overtrump", HEARTS, "A♠ 10♥", "J♥ 8♥ K♣", "J♥"},
        {"no need to undertrump", HEARTS, "A♠ 10♥", "8♥ K♣", "8♥ K♣"},
    };
    for (const auto& [rule, type, trick, hand, allowed] : cases) {
        EXPECT_EQ(Cards(hand).GetAllowedCards(Under(type), Cards(trick)).ToString(), allowed)
            << rule;
    }

    // A locked contract forbids leading a trump while the hand holds another suit. A hand of
    // nothing but trumps keeps its full choice, as otherwise it could not lead at all.
    Contract locked = Under(HEARTS);
    locked.IsLocked = true;
    EXPECT_EQ(Cards("A♥ 10♥ 7♣").GetAllowedCards(locked, {}).ToString(), "7♣");
    EXPECT_EQ(Cards("A♥ 10♥").GetAllowedCards(locked, {}).ToString(), "A♥ 10♥");
}

TEST(Trick, Winner) {
    // The second column is the leader, and the cards follow in seat order from there. An empty
    // trick counts as its leader's. Under ALLTRUMP the J♦ cannot win a trick led in Clubs, so the
    // J♣ takes it for WEST.
    const std::tuple<ContractType, PlayerPosition, const char*, PlayerPosition> cases[] = {
        {HEARTS, WEST, "", WEST},
        {HEARTS, SOUTH, "A♠ 10♠ 7♥", NORTH},
        {HEARTS, SOUTH, "A♠ 10♠ 7♥ 8♥", WEST},
        {HEARTS, SOUTH, "9♥ J♥ A♥ 7♠", EAST},
        {HEARTS, WEST, "7♣ A♣ 10♣ K♦", SOUTH},
        {SUN, SOUTH, "K♠ A♦ 10♠ J♠", NORTH},
        {ALLTRUMP, SOUTH, "10♣ 9♣ J♦ J♣", WEST},
    };
    for (const auto& [type, leader, cards, winner] : cases) {
        Trick trick(Under(type), leader);
        trick.Add(Cards(cards));
        EXPECT_EQ(trick.WinnerPlayer(), winner) << cards;
    }
}

TEST(Projects, AreFound) {
    // A card serves one project: four kings take the K♠, and the run 10♠ to K♠ shrinks to a 20.
    // Four nines score nothing yet break the run 7♥ to J♥, while four sevens leave the 7♠ to its
    // run. Of a run of six only the top five count.
    const std::tuple<const char*, ContractType, const char*> cases[] = {
        {"7♥ 8♥ 9♥ J♠ Q♠ K♠ A♠ 10♦", SUN, "20: 7♥ 8♥ 9♥; 50: J♠ Q♠ K♠ A♠; "},
        {"K♣ K♦ K♥ K♠ Q♠ J♠ 10♠ 7♦", SUN, "100: K♣ K♦ K♥ K♠; 20: 10♠ J♠ Q♠; "},
        {"9♣ 9♦ 9♥ 9♠ 7♥ 8♥ 10♥ J♥", SUN, ""},
        {"7♣ 7♦ 7♥ 7♠ 8♠ 9♠ 8♥ 10♦", SUN, "20: 7♠ 8♠ 9♠; "},
        {"A♣ A♦ A♥ A♠", SUN, "400: A♣ A♦ A♥ A♠; "},
        {"A♣ A♦ A♥ A♠", ASHKAL, "100: A♣ A♦ A♥ A♠; "},
        {"A♦ 9♦ 10♦ J♦ Q♦ K♦ 7♣ 8♥", CLUBS, "100: 10♦ J♦ Q♦ K♦ A♦; "},
        {"J♣ Q♣ K♣ 7♣ 8♣ 9♣ A♥ 10♠", CLUBS, "20: 7♣ 8♣ 9♣; 20: J♣ Q♣ K♣; "},
        {"7♣ 8♣ 9♦", CLUBS, ""},
    };
    for (const auto& [hand, type, expected] : cases) {
        std::string found;
        for (const Project& project : ProjectsIn(hand, type)) {
            // The enumerators have their point values as numbers, which is why the cast yields
            // "20" or "400".
            found += std::to_string(static_cast<int>(project.ProjectType)) + ": " +
                     project.Cards.ToString() + "; ";
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(Projects, HashByWhatMakesThemEqual) {
    const Project found = ProjectsIn("7♥ 8♥ 9♥").at(0);
    // This one has no cards, unlike the one found in the hand. Type, highest card and suit decide
    // equality, and the hash must agree with it or lookups in hashed containers would miss.
    const Project named{ProjectType::Project_20, CardType::Nine, CardSuit::Hearts};
    ASSERT_EQ(found, named);
    EXPECT_EQ(std::hash<Project>()(found), std::hash<Project>()(named));
    EXPECT_NE(std::hash<Project>()(found), std::hash<Project>()(ProjectsIn("7♠ 8♠ 9♠").at(0)));
}

TEST(Projects, TheBestOneDecidesForItsTeam) {
    // Only the best project of a side is compared, and the winner then keeps its smaller ones too.
    // A 50 beats two 20s, a higher top card beats a lower one, a run of five beats four kings, and
    // between equal runs Spades beat Hearts even with Hearts as trumps.
    const std::pair<const char*, const char*> strongerAndWeaker[] = {
        {"7♣ 8♣ 9♣ 10♣", "Q♠ K♠ A♠ Q♥ K♥ A♥"},
        {"8♣ 9♣ 10♣ J♣", "7♦ 8♦ 9♦ 10♦ Q♠ K♠ A♠"},
        {"7♣ 8♣ 9♣ 10♣ J♣", "K♣ K♦ K♥ K♠"},
        {"7♣ 8♣ 9♣ Q♣ K♣ A♣", "8♠ 9♠ 10♠"},
        {"7♠ 8♠ 9♠", "7♥ 8♥ 9♥"},
    };
    for (const auto& [stronger, weaker] : strongerAndWeaker) {
        // Both assignments are tried so that the outcome cannot hang on which team is examined
        // first.
        for (const Team winners : kTeams) {
            PerTeam<ProjectList> projects;
            projects[winners] = ProjectsIn(stronger);
            projects[Opponents(winners)] = ProjectsIn(weaker);
            RemoveInvalidProjects(projects);
            EXPECT_EQ(projects[winners], ProjectsIn(stronger)) << stronger;
            EXPECT_TRUE(projects[Opponents(winners)].empty()) << stronger;
        }
    }
}

TEST(Baloot, NeedsBothCardsInOneHandAndFreeOfOtherProjects) {
    // The columns are contract, EAST's hand, the declared project and the expected baloots. A
    // declared 20 may share the K♥ and Q♥ with the baloot, but a project worth 100 swallows it.
    const std::tuple<ContractType, const char*, const char*, int> cases[] = {
        {HEARTS, "Q♥ K♥", "", 1},
        {HEARTS, "K♥ Q♥", "J♥ Q♥ K♥", 1},
        {HEARTS, "K♥ Q♥", "K♣ K♦ K♥ K♠", 0},
        {HEARTS, "K♥ Q♥", "10♥ J♥ Q♥ K♥ A♥", 0},
        {HEARTS, "Q♠ K♠", "", 0},
        {HEARTS, "K♥ A♥", "", 0},
        {SUN, "Q♥ K♥", "", 0},
    };
    for (const auto& [type, hand, declared, baloots] : cases) {
        DealPlay play{.trick = Trick(Under(type), EAST)};
        play.playerCards[EAST] = Cards(hand);
        play.Declare(ProjectsIn(declared));
        int announced = 0;
        for (const Card card : Cards(hand)) {
            const PlayAction action{.Card = card, .AnnounceBeloteIfAvailable = true};
            // This has to be asked before Play, while the card is still in the hand. Only the
            // second card of the pair completes the baloot.
            announced += play.CompletesBaloot(action) ? 1 : 0;
            play.Play(action);
            // With the trick emptied, EAST is the leader again and can play its next card.
            play.trick.Clear();
        }
        EXPECT_EQ(play.tally.baloots, (PerTeam<int>{0, baloots})) << hand << " / " << declared;
        EXPECT_EQ(announced, baloots);
    }
}

}  // namespace
}  // namespace baloot
