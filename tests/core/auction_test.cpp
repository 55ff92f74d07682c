/*
 * Replays written-out bid sequences on an Auction and checks who speaks next, what that seat is
 * offered and which contract results. After places the bids in order and fills in NOBID for seats
 * that have nothing to decide, so the tables list only real decisions. One table stops in
 * mid-auction, a second runs to the final contract, and the last test varies the game score, on
 * which doubling a Sun depends. Seats speak in the order SOUTH, EAST, NORTH, WEST.
 */
#include "core/rules/auction.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace baloot {
namespace {

using namespace support::seats;
using enum BidType;

// SOUTH speaks first. Seats with nothing but PASS are skipped, as the deal flow skips them.
Auction After(const BidList& bids, const char* revealed = "7♥", PerTeam<int> score = {}) {
    Auction auction{
        .firstPlayer = SOUTH, .trumpCard = support::CardOf(revealed), .gameScore = score};
    for (const BidType bid : bids) {
        // isBiddingOver is tested first, so a bid listed after the end of the auction is reported
        // by name. The expectation does not stop the replay, so later mismatches may simply follow
        // from the first one.
        EXPECT_TRUE(!auction.isBiddingOver && auction.Accepts(bid)) << ToString(bid);
        auction.Place(bid);
        while (!auction.isBiddingOver && auction.Accepts(NOBID)) auction.Place(NOBID);
    }
    return auction;
}

BidList operator+(BidList first, const BidList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const BidList kFirstRoundPassed = {PASS, PASS, PASS, PASS};
// With the default revealed 7♥, SOUTH's confirmed HOKOM makes Hearts trumps, and EAST is the first
// opponent who may double.
const BidList kHearts = {HOKOM, PASS, PASS, PASS, CONFIRM};

TEST(Auction, OffersTheBidsOfTheLadder) {
    // A row holds the bids so far, the seat now due and its offer in order. After NORTH's ASHKAL
    // the turn goes to EAST and passes over the partner SOUTH. CHOOSE in the second round leaves
    // out HEARTS, the suit of the revealed 7♥.
    const std::tuple<BidList, PlayerPosition, BidList> cases[] = {
        {{}, SOUTH, {HOKOM, SUN, PASS}},
        {{PASS, PASS}, NORTH, {HOKOM, SUN, PASS, ASHKAL}},
        {{HOKOM}, EAST, {SUN, PASS}},
        {{HOKOM, PASS}, NORTH, {SUN, PASS, ASHKAL}},
        {{HOKOM, PASS, PASS, PASS}, SOUTH, {CONFIRM, SUN}},
        {{PASS, PASS, SUN}, SOUTH, {PASS, SUN}},
        {{PASS, PASS, ASHKAL}, EAST, {PASS, SUN}},
        {{HOKOM, SUN}, SOUTH, {PASS, SUN}},
        {kFirstRoundPassed + BidList{PASS, PASS}, NORTH, {SHOKOM, SUN, PASS}},
        {kFirstRoundPassed + BidList{SHOKOM, PASS, PASS, PASS}, SOUTH, {CHOOSE, SUN}},
        {kFirstRoundPassed + BidList{SHOKOM, PASS, PASS, PASS, CHOOSE},
         SOUTH,
         {CLUBS, DIAMONDS, SPADES}},
        {kHearts, EAST, {PASS, DOUBLE}},
        {kHearts + BidList{PASS}, WEST, {PASS, DOUBLE}},
        {kHearts + BidList{DOUBLE}, EAST, {LOCKED, OPEN}},
        {kHearts + BidList{DOUBLE, OPEN}, SOUTH, {PASS, THREE}},
        {kHearts + BidList{DOUBLE, OPEN, THREE}, EAST, {PASS, FOUR}},
        {kHearts + BidList{DOUBLE, OPEN, THREE, FOUR, LOCKED}, SOUTH, {PASS, GAHWA}},
    };
    for (const auto& [bids, seat, offered] : cases) {
        SCOPED_TRACE(testing::PrintToString(bids));
        const Auction auction = After(bids);
        EXPECT_FALSE(auction.isBiddingOver);
        EXPECT_EQ(auction.currentPlayer, seat);
        EXPECT_EQ(auction.AllowedBids(), offered);
    }
    // An ace as the revealed card rules out ASHKAL for a seat that would be offered it over the
    // 7♥.
    EXPECT_FALSE(After({PASS, PASS}, "A♥").Accepts(ASHKAL));
    // Once the others have passed on a HOKOM, its bidder must confirm it or turn to SUN.
    EXPECT_FALSE(After({HOKOM, PASS, PASS, PASS}).Accepts(PASS));
}

TEST(Auction, EndsInAContract) {
    // SOUTH's SUN ends the bidding at once, while EAST's must first wait for SOUTH, who spoke
    // earlier and may take it over. A THREE after DOUBLE and LOCKED leaves the contract unlocked
    // again.
    const std::tuple<BidList, const char*, PlayerPosition, bool> cases[] = {
        {kFirstRoundPassed + kFirstRoundPassed, "No contract", PlayerPosition::NONE, false},
        {{SUN}, "No trumps", SOUTH, false},
        {{HOKOM, SUN, PASS}, "No trumps", EAST, false},
        {{HOKOM, SUN, SUN}, "No trumps", SOUTH, false},
        {{PASS, PASS, ASHKAL, PASS}, "Ashkal", NORTH, false},
        {kHearts + BidList{PASS, PASS}, "Hearts", SOUTH, false},
        {kHearts + BidList{DOUBLE, LOCKED, PASS}, "Hearts (doubled)", SOUTH, true},
        {kHearts + BidList{DOUBLE, LOCKED, THREE, PASS}, "Hearts (re-doubled)", SOUTH, false},
        {kHearts + BidList{DOUBLE, OPEN, THREE, FOUR, LOCKED, GAHWA}, "Hearts (gahwa)", SOUTH,
         false},
    };
    for (const auto& [bids, text, bidder, locked] : cases) {
        SCOPED_TRACE(testing::PrintToString(bids));
        const Auction auction = After(bids);
        EXPECT_TRUE(auction.isBiddingOver);
        EXPECT_EQ(auction.FinalContract().ToString(), text);
        EXPECT_EQ(auction.FinalContract().OriginalBidder, bidder);
        EXPECT_EQ(auction.FinalContract().IsLocked, locked);
    }
}

TEST(Auction, SunIsDoubledOnlyAgainstATeamThatAloneHasAHundred) {
    // SOUTH bids, so the first score is that of the bidding team. 99 is one short, at 100 each the
    // teams are level, and at 0 to 100 it is the wrong team that is ahead. EAST gets no chance to
    // double in these cases.
    EXPECT_TRUE(After({SUN}, "7♥", {99, 0}).isBiddingOver);
    EXPECT_TRUE(After({SUN}, "7♥", {100, 100}).isBiddingOver);
    EXPECT_TRUE(After({SUN}, "7♥", {0, 100}).isBiddingOver);

    // At 100 to 99 EAST may double, and that ends the auction: a doubled Sun has no lock question
    // and no further raise.
    const Auction doubled = After({SUN, DOUBLE}, "7♥", {100, 99});
    EXPECT_TRUE(doubled.isBiddingOver);
    EXPECT_EQ(doubled.FinalContract().ToString(), "No trumps (doubled)");
    EXPECT_EQ(doubled.FinalContract().OriginalBidder, SOUTH);
    EXPECT_EQ(doubled.FinalContract().BidChallenger, EAST);
}

}  // namespace
}  // namespace baloot
