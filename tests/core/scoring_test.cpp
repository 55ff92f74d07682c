/*
 * Checks the scoring of a finished deal, from card points to game points. A Deal row describes the
 * outcome as if SOUTH had bid, and ScoreAsSeenWith turns it into a contract and a tally for any
 * bidder and calls PrepareDealResult. The same rows serve twice, once against the expected scores
 * and once to show that turning the table only swaps the teams. Two further tests cover the
 * breakdown on the score sheet and the rounding.
 */
#include "core/rules/scoring.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace baloot {
namespace {

using enum ContractType;
using support::Cards;

// Under Hearts and under Sun.
constexpr const char* kWorth92 = "J♥ 9♥ A♥ 10♥ K♥ Q♥ A♠ 10♠ K♠ Q♠ J♠";  // 60 under Sun
// All Hearts give 62, and K♠, Q♠ and J♠ add 9. With 10 for the last trick this makes 81 of 162, an
// exact tie.
constexpr const char* kWorth71 = "J♥ 9♥ A♥ 10♥ K♥ Q♥ K♠ Q♠ J♠";
// With the last trick this is 83 against 79. The two differ in points, but both round to 8.
constexpr const char* kWorth73 = "J♥ 9♥ A♥ 10♥ K♥ Q♥ A♠";
// Under Sun three aces, two tens and a jack give 33 + 20 + 2. The last trick lifts this to 65 of
// 130, a tie.
constexpr const char* kWorth55 = "A♥ A♠ A♦ 10♥ 10♠ J♠";
constexpr const char* kNothing = "";

// SOUTH bids, and its team takes the given cards.
struct Deal {
    const char* what;
    ContractType type;
    // Points to the flag of the raise to set in the contract, or is null for a contract that was
    // not raised.
    bool Contract::*raise;
    const char* taken;
    Team lastTrick;
    PerTeam<int> baloots;
    PerTeam<const char*> projects;

    PerTeam<int> score;
    // Points that neither team gets from this deal, such as the bidder's 8 in a tie.
    int hanging;
    bool kept;
};

constexpr Team kUs = Team::SouthNorth;
constexpr Team kThem = Team::EastWest;
constexpr PerTeam<const char*> kNone{"", ""};
constexpr auto kDouble = &Contract::IsDoubled;
constexpr auto kGahwa = &Contract::IsGahwa;

// A plain Hearts deal is worth 16: 102 against 60 gives 10 and 6, and a bidder who fails loses all
// 16. Raises multiply this to 32, 48 and 64. A baloot adds 2 that are not multiplied, so the
// doubled deal gives 32 + 2 = 34, although the losers held the baloot.
constexpr Deal kDeals[] = {
    {"kept", HEARTS, nullptr, kWorth92, kUs, {}, kNone, {10, 6}, 0, true},
    {"lost", HEARTS, nullptr, kWorth71, kThem, {}, kNone, {0, 16}, 0, false},
    {"tied", HEARTS, nullptr, kWorth71, kUs, {}, kNone, {0, 8}, 8, false},
    {"a baloot breaks the tie", HEARTS, nullptr, kWorth71, kUs, {1, 0}, kNone, {10, 8}, 0, true},
    {"a lost baloot", HEARTS, nullptr, "K♥ Q♥", kThem, {1, 0}, kNone, {0, 18}, 0, false},
    {"Sun counts twice", SUN, nullptr, kWorth92, kUs, {}, kNone, {14, 12}, 0, true},
    {"Sun tied", ASHKAL, nullptr, kWorth55, kUs, {}, kNone, {0, 13}, 13, false},
    {"a 400", SUN, nullptr, kWorth55, kThem, {}, {"A♣ A♦ A♥ A♠", ""}, {51, 15}, 0, true},
    {"doubled", HEARTS, kDouble, kWorth92, kUs, {0, 1}, kNone, {34, 0}, 0, true},
    {"three", HEARTS, &Contract::IsThree, kWorth71, kThem, {}, kNone, {0, 48}, 0, false},
    {"four", HEARTS, &Contract::IsFour, kWorth92, kUs, {}, kNone, {64, 0}, 0, true},
    {"doubled, equal when rounded", HEARTS, kDouble, kWorth73, kUs, {}, kNone, {0, 0}, 32, true},
    {"and with a baloot", HEARTS, kDouble, kWorth73, kUs, {1, 0}, kNone, {2, 0}, 32, true},
    {"no tricks", HEARTS, kDouble, kNothing, kThem, {}, {"7♣ 8♣ 9♣", ""}, {0, 27}, 0, false},
    {"gahwa", HEARTS, kGahwa, kWorth92, kUs, {}, kNone, {152, 0}, 0, true},
    {"gahwa, equal when rounded", HEARTS, kGahwa, kWorth73, kUs, {}, kNone, {0, 0}, 0, true},
};

DealResult ScoreAsSeenWith(PlayerPosition bidder, const Deal& deal) {
    Contract contract = Contract::BidBy(bidder, deal.type);
    if (deal.raise != nullptr) contract.*deal.raise = true;
    // Swaps the teams when the bidder sits in EastWest, so that "us" in a row means the bidding
    // team whoever bids.
    const auto seen = [&](Team team) { return TeamOf(bidder) == kUs ? team : Opponents(team); };

    DealTally tally{.lastTrickWinner = seen(deal.lastTrick)};
    const Hand taken = Cards(deal.taken);
    // Goes through the full deck so that each card lands with exactly one team. Whatever the row
    // does not list was taken by the opponents.
    for (const Card card : CardsCollection::FullDeckOfCards()) {
        tally.cardsTaken[seen(taken.Contains(card) ? kUs : kThem)].Add(card);
    }
    for (const Team team : kTeams) {
        tally.baloots[seen(team)] = deal.baloots[team];
        tally.projects[seen(team)] = Cards(deal.projects[team]).FindAvailableProjects(contract);
    }
    return PrepareDealResult(contract, tally);
}

TEST(Scoring, GamePoints) {
    for (const Deal& deal : kDeals) {
        SCOPED_TRACE(deal.what);
        const DealResult result = ScoreAsSeenWith(PlayerPosition::SOUTH, deal);
        EXPECT_EQ(result.SouthNorthScore, deal.score.southNorth);
        EXPECT_EQ(result.EastWestScore, deal.score.eastWest);
        EXPECT_EQ(result.HangingPoints, deal.hanging);
        EXPECT_EQ(result.ContractNotKept, !deal.kept);
    }
}

TEST(Scoring, TheNextSeatSeesTheMirroredResult) {
    for (const Deal& deal : kDeals) {
        // WEST is the seat before SOUTH, so the result seen there must equal SOUTH's turned back
        // by one seat.
        EXPECT_TRUE(ScoreAsSeenWith(PlayerPosition::WEST, deal) ==
                    ScoreAsSeenWith(PlayerPosition::SOUTH, deal).Turned(-1))
            << deal.what;
    }
}

TEST(Scoring, TheSheetShowsWherePointsCameFrom) {
    const DealResult result =
        ScoreAsSeenWith(PlayerPosition::SOUTH, {.type = SUN,
                                                .taken = kNothing,
                                                .lastTrick = kThem,
                                                .projects = {"7♣ 8♣ 9♣ K♣ K♦ K♥ K♠", ""}});
    // The team with all the tricks gets 120 for the cards, 10 for the last trick and 90 for the
    // sweep. It also gets the 20 and the 100 declared by the other team, which makes 340. The text
    // still lists the projects under the team that declared them.
    EXPECT_EQ(result.EastWestRoundPoints, 120);
    EXPECT_EQ(result.EastWestFloorPoints, 10);
    EXPECT_EQ(result.EastWestAllHandsPoints, 90);
    EXPECT_EQ(result.EastWestProjectPoints, 120);
    EXPECT_EQ(result.EastWestPoints, 340);
    EXPECT_EQ(result.SouthNorthPoints, 0);
    EXPECT_EQ(result.SouthNorthProjectTexts, "1X SIRA 1X 100");
    EXPECT_TRUE(result.NoTricksForOneOfTheTeams);
}

TEST(Scoring, Rounding) {
    // Rounding differs by role under Hearts so that the sum stays 16: 86 against 76 gives 8 and 8,
    // and 87 against 75 gives 9 and 7. Under Sun the role makes no difference, and the halves 65
    // and 75 go to 6 and 8.
    const std::tuple<ContractType, int, int, int> pointsForWinnerAndLoser[] = {
        {HEARTS, 85, 8, 8}, {HEARTS, 86, 8, 9}, {HEARTS, 87, 9, 9},   {SUN, 65, 6, 6},
        {SUN, 66, 7, 7},    {SUN, 75, 8, 8},    {ALLTRUMP, 64, 6, 7},
    };
    for (const auto& [type, points, winner, loser] : pointsForWinnerAndLoser) {
        EXPECT_EQ(Contract{.Type = type}.RoundPoints(points, true), winner) << points;
        EXPECT_EQ(Contract{.Type = type}.RoundPoints(points, false), loser) << points;
    }
}

}  // namespace
}  // namespace baloot
